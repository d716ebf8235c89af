/*
 * Splits a model buffer into the texture files packed at its front and the offset of the model
 * body, and builds such a buffer again. Parsing walks the entries with one position that advances
 * by each entry's stated length, and gathers names and bytes in a local result that replaces the
 * caller's only on success. Composing collects the entries in a buffer of their own first, because
 * the block header in front of them carries their total length.
 */
#include "EmbeddedTextureBlock.h"
#include <cstring>

namespace {

const std::size_t HEADER_SIZE = 6;

std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened before its shift: as a promoted int, a top byte of 0x80 or more would
    // not fit when shifted by 24.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

}  // namespace

bool ParseModelData(const std::uint8_t* data, std::size_t size, SModelData& out) {
    SModelData result;
    if (size < HEADER_SIZE || ReadU16(data) != EMBEDDED_BLOCK_ID) {
        out = std::move(result);
        return true;
    }
    const std::uint32_t blockLength = ReadU32(data + 2);
    if (blockLength < HEADER_SIZE || blockLength > size)
        return false;
    std::size_t pos = HEADER_SIZE;
    while (pos < blockLength) {
        // An accepted entry fits what is left, so pos never passes blockLength and this unsigned
        // subtraction cannot wrap.
        if (blockLength - pos < HEADER_SIZE)
            return false;
        const std::uint32_t entryLength = ReadU32(data + pos + 2);
        // The header and at least the name's terminating zero.
        if (entryLength < HEADER_SIZE + 1 || entryLength > blockLength - pos)
            return false;
        const std::uint8_t* name = data + pos + HEADER_SIZE;
        const std::size_t room = entryLength - HEADER_SIZE;
        const void* zero = std::memchr(name, 0, room);
        if (!zero)
            return false;
        const std::size_t nameLength = static_cast<const std::uint8_t*>(zero) - name;
        MaterialFile file;
        file.name.assign(reinterpret_cast<const char*>(name), nameLength);
        // When the name's zero is the entry's last byte, this range is empty and the file has no
        // data.
        file.data.assign(name + nameLength + 1, data + pos + entryLength);
        result.files.push_back(std::move(file));
        pos += entryLength;
    }
    result.bodyOffset = blockLength;
    out = std::move(result);
    return true;
}

std::vector<std::uint8_t> ComposeModelData(const std::vector<MaterialFile>& files,
                                           const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> out;
    if (!files.empty()) {
        std::vector<std::uint8_t> entries;
        for (const MaterialFile& f : files) {
            PutU16(entries, 1);
            // The 1 counts the name's zero: "a.png" with 3 data bytes gives 6 + 5 + 1 + 3 = 15,
            // and a block holding just that entry is 21 long.
            PutU32(entries, std::uint32_t(HEADER_SIZE + f.name.size() + 1 + f.data.size()));
            entries.insert(entries.end(), f.name.begin(), f.name.end());
            entries.push_back(0);
            entries.insert(entries.end(), f.data.begin(), f.data.end());
        }
        PutU16(out, EMBEDDED_BLOCK_ID);
        PutU32(out, std::uint32_t(HEADER_SIZE + entries.size()));
        out.insert(out.end(), entries.begin(), entries.end());
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
