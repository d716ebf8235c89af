#include "BuiltInPictures.h"

#include "CCatalog.h"
#include "CFacilityType.h"
#include "SavePictureAsTiff.h"

bool WriteBuiltInPicture(int key, const std::string& folder, const std::string& name, int& width, int& height)
{
    if (key >= 0)
        return false;
    CCatalog& catalog = TheCatalog();
    if (catalog.facilityModels.empty())
        catalog.FacilityBegin();  // the built-in rows only
    for (const auto& model : catalog.facilityModels) {
        if (model->key != key)
            continue;
        const CatalogImage& picture = model->TexturePicture();
        width = model->width;
        height = model->height;
        // The renderer stretches a picture over its tile whatever its pixels' shape, so the
        // square the TIFF writer makes shows the same.
        return !picture.IsEmpty() && SavePictureAsTiff(picture.bitmap, folder + "/" + name);
    }
    return false;
}
