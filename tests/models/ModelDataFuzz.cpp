// Host model buffers through the whole loading path: the embedded block, the body checks, the
// plug-in's decoder for the embedded pictures and the engine's stock 3DS and X loaders. The
// first input byte picks the format word (odd: 3DS, even: X), the rest is the model data.
#include <cstdint>
#include <vector>
#include "ModelTestSupport.h"

// The engine's JPEG reader leaks its pixel buffer when libjpeg gives up on a damaged file in the
// middle of the picture (the buffer is allocated before the error jumps out). That is bounded to
// one picture per model load and not ours to fix; every other leak still stops the fuzzer.
extern "C" const char* __lsan_default_suppressions() { return "leak:irr::video::CImageLoaderJPG::loadImage\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static irr::IrrlichtDevice* device = CreateQuietDevice();
    static CFakeModelHost host;
    if (!device || size < 1)
        return 0;
    const bool threeDs = data[0] & 1;
    LoadFuzzModel(*device, host, threeDs ? 1 : 2, std::vector<std::uint8_t>(data + 1, data + size),
                  threeDs ? "fuzz.3ds" : "fuzz.x");
    return 0;
}
