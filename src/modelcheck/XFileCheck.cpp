/*
 * Turns an X file of either format into a freshly written text copy. The header picks the token
 * reader, both readers feed the same walk, and the meshes it returns are written out anew, so none
 * of the input is passed on as it stands. An SXBad thrown on the way becomes a false result.
 */
#include "XFileCheck.h"
#include <cstring>
#include "XCleanText.h"
#include "XFileWalk.h"
#include "XTokenReader.h"

bool CheckXHeader(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 16)
        return false;
    if (std::memcmp(data, "xof ", 4) != 0)
        return false;
    for (int i = 4; i < 8; ++i)
        if (data[i] < '0' || data[i] > '9')
            return false;
    if (std::memcmp(data + 8, "txt ", 4) != 0 && std::memcmp(data + 8, "bin ", 4) != 0)
        return false;
    return std::memcmp(data + 12, "0032", 4) == 0 || std::memcmp(data + 12, "0064", 4) == 0;
}

bool CleanXFile(const std::uint8_t* data, std::size_t size, std::string& out) {
    if (!CheckXHeader(data, size))
        return false;
    // These reads at offsets 8 and 12 rely on CheckXHeader having established 16 bytes and known
    // format names.
    const bool binary = std::memcmp(data + 8, "bin ", 4) == 0;
    const int floatSize = std::memcmp(data + 12, "0064", 4) == 0 ? 8 : 4;
    // The engine compares text tokens as C strings, so "Mesh\0x" would count as "Mesh" there and
    // as something else here; text files have no zero bytes.
    if (!binary && std::memchr(data, 0, size))
        return false;
    try {
        std::vector<SXMesh> meshes;
        if (binary) {
            CXBinaryTokens tokens(data + 16, data + size, floatSize);
            meshes = WalkXFile(tokens);
        } else {
            const char* text = reinterpret_cast<const char*>(data);
            CXTextTokens tokens(text + 16, text + size);
            meshes = WalkXFile(tokens);
        }
        // Assigned only once the walk has succeeded, so a refused file leaves out as it was.
        out = WriteXText(meshes);
        return true;
    } catch (const SXBad&) {
        return false;
    }
}
