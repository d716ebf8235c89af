// Binary X files through the whole loading path: the input after its first byte is the body of a
// binary X file (the first byte picks the float size: odd 64 bits, even 32), read into the clean
// text copy and from there by the engine's stock X loader.
#include <cstdint>
#include <vector>
#include "ModelTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static irr::IrrlichtDevice* device = CreateQuietDevice();
    static CFakeModelHost host;
    if (!device || size < 1)
        return 0;
    const char* header = (data[0] & 1) ? "xof 0303bin 0064" : "xof 0303bin 0032";
    std::vector<std::uint8_t> file(header, header + 16);
    file.insert(file.end(), data + 1, data + size);
    LoadFuzzModel(*device, host, 2, file, "fuzz.x");
    return 0;
}
