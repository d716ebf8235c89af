// Binary X files through the whole loading path: the input after its first byte is the body of a
// binary X file (the first byte picks the float size: odd 64 bits, even 32), read into the clean
// text copy and from there by the engine's stock X loader.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "FacilityMesh.h"
#include "ModelTestSupport.h"

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static IrrlichtDevice* device = CreateQuietDevice();
    static CFakeModelHost host;
    if (!device || size < 1)
        return 0;
    const char* header = (data[0] & 1) ? "xof 0303bin 0064" : "xof 0303bin 0032";
    std::vector<std::uint8_t> file(header, header + 16);
    file.insert(file.end(), data + 1, data + size);
    host.Set(1, 2, file);
    auto model = MakeModel(1, "fuzz.x");
    scene::IAnimatedMesh* mesh = FacilityEngineMesh(*model, device->getSceneManager());
    if (mesh) {
        model->engineMesh = nullptr;
        mesh->drop();
    }
    if (host.outstanding != 0)
        std::abort();  // a host buffer that never went back
    device->getVideoDriver()->removeAllTextures();
    return 0;
}
