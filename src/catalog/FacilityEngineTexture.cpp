// The engine texture of a facility model. The picture bytes come from the host; they are decoded
// by the catalog's own picture decoder (the one every other catalog picture goes through, checked
// against malformed bytes) rather than by the engine's image loaders, and the decoded pixels are
// handed to the driver under the model's texture name.
#include <cstdio>
#include <irrlicht.h>
#include "FacilityEngine.h"

using namespace irr;

video::ITexture* FacilityEngineTexture(CFacilityModel& model, video::IVideoDriver* driver) {
    if (model.engineTexture)
        return model.engineTexture;
    if (!driver)
        return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "%d_", model.key);
    const io::path textureName = io::path(name) + model.name.c_str();
    // Another model of the same key and name, or a cache reset without a device change, left it.
    if (video::ITexture* existing = driver->findTexture(textureName))
        return model.engineTexture = existing;

    const CatalogImage& picture = model.TexturePicture();
    if (picture.IsEmpty())
        return nullptr;
    // The bitmap's B, G, R, A bytes are the engine's A8R8G8B8 in memory; the image only borrows
    // them while the driver copies them into its texture.
    video::IImage* image = driver->createImageFromData(
        video::ECF_A8R8G8B8,
        core::dimension2d<u32>(static_cast<u32>(picture.Width()), static_cast<u32>(picture.Height())),
        const_cast<uint8_t*>(picture.bitmap.Bits()), true, false);
    if (!image)
        return nullptr;
    model.engineTexture = driver->addTexture(textureName, image);
    image->drop();
    return model.engineTexture;
}
