#pragma once
// The optional block of embedded texture files at the start of a facility model's data
// (little-endian):
//
//   0  u16  0xE001            block identifier
//   2  u32  block length      bytes of the whole block, this 6-byte header included
//   6  ...  entries until the block length is reached, each:
//        0  u16  entry identifier (any value)
//        2  u32  entry length  bytes of the whole entry, its 6-byte header included
//        6  name, zero-terminated
//        .  the file's bytes, up to the entry length
//
// The model file (3DS or X) follows the block. The host's bytes are checked here before any of
// them reaches the engine: every length must stay inside the buffer and inside its parent, an
// entry must hold at least its header and its name's terminating zero, and the entries must fill
// the block exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One texture file carried with a model.
struct MaterialFile {
    std::string name;
    std::vector<std::uint8_t> data;
};

enum { EMBEDDED_BLOCK_ID = 0xE001 };

struct SModelData {
    std::vector<MaterialFile> files;  // in block order
    std::size_t bodyOffset = 0;       // where the model file starts
};

// Splits a model buffer into its embedded files and the offset of the model file. A buffer
// without the block (fewer than 6 bytes, or another identifier) is all model file. Returns
// false, with out unchanged, when the block is malformed.
bool ParseModelData(const std::uint8_t* data, std::size_t size, SModelData& out);

// The inverse, for tools and tests: the block for files followed by body.
std::vector<std::uint8_t> ComposeModelData(const std::vector<MaterialFile>& files,
                                           const std::vector<std::uint8_t>& body);
