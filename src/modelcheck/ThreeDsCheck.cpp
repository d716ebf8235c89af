#include "ThreeDsCheck.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Thrown when a read of the stock loader would leave the buffer or go wrong.
struct SBad {};

// Chunk identifiers as the stock 3DS loader knows them.
enum : std::uint16_t {
    MAIN3DS = 0x4D4D, EDIT3DS = 0x3D3D, KEYF3DS = 0xB000, VERSION = 0x0002, MESHVERSION = 0x3D3E,
    EDIT_MATERIAL = 0xAFFF, EDIT_OBJECT = 0x4000,
    MATNAME = 0xA000, MATAMBIENT = 0xA010, MATDIFFUSE = 0xA020, MATSPECULAR = 0xA030,
    MATSHININESS = 0xA040, TRANSPARENCY = 0xA050, TWO_SIDE = 0xA081, WIRE = 0xA085,
    SHADING = 0xA100, MATTEXMAP = 0xA200, MATSPECMAP = 0xA204, MATOPACMAP = 0xA210,
    MATREFLMAP = 0xA220, MATBUMPMAP = 0xA230, MATMAPFILE = 0xA300, MAT_TEXTILING = 0xA351,
    MAT_USCALE = 0xA354, MAT_VSCALE = 0xA356, MAT_UOFFSET = 0xA358, MAT_VOFFSET = 0xA35A,
    OBJTRIMESH = 0x4100, TRIVERT = 0x4110, POINTFLAGARRAY = 0x4111, TRIFACE = 0x4120,
    TRIFACEMAT = 0x4130, TRIUV = 0x4140, TRISMOOTH = 0x4150, TRIMATRIX = 0x4160, MESHCOLOR = 0x4165,
    COL_RGB = 0x0010, COL_TRU = 0x0011, COL_LIN_24 = 0x0012, COL_LIN_F = 0x0013,
    PERCENTAGE_I = 0x0030, PERCENTAGE_F = 0x0031,
};

const int MAX_NESTING = 64;
// Far beyond the materials of any furniture model.
const std::uint64_t MAX_BUFFERS = 4096;

// One chunk as the stock loader tracks it: its header and the bytes it counts as read (which
// need not be where the file position is).
struct SChunk {
    std::uint16_t id = 0;
    std::int64_t length = 0;
    std::int64_t read = 0;
};

// A byte range of the file and the length fields that count it.
struct SRange {
    std::size_t start = 0;
    std::size_t length = 0;
};

class C3dsWalk {
public:
    C3dsWalk(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    void Run() {
        SChunk main = Header();
        if (main.id != MAIN3DS)
            throw SBad();
        Main.length = std::size_t(main.length);
        ReadChunk(main);
    }

    // The main chunk, the editor chunks inside it and the keyframer chunks to leave out; the end
    // of the furthest byte the loader reads.
    SRange Main;
    std::size_t Furthest = 0;
    std::vector<SRange> Editors;
    std::vector<SRange> Keyframers;

private:
    void Need(std::size_t count) {
        if (count > Size - Pos)
            throw SBad();
        if (Pos + count > Furthest)
            Furthest = Pos + count;
    }
    void Skip(std::int64_t count) {
        if (count < 0)
            throw SBad();
        Need(static_cast<std::size_t>(count));
        Pos += static_cast<std::size_t>(count);
    }
    std::uint16_t U16() {
        Need(2);
        std::uint16_t v = std::uint16_t(Data[Pos] | (Data[Pos + 1] << 8));
        Pos += 2;
        return v;
    }
    std::int32_t S32() {
        Need(4);
        std::uint32_t v = std::uint32_t(Data[Pos]) | (std::uint32_t(Data[Pos + 1]) << 8) |
                          (std::uint32_t(Data[Pos + 2]) << 16) | (std::uint32_t(Data[Pos + 3]) << 24);
        Pos += 4;
        return static_cast<std::int32_t>(v);
    }
    // A chunk header; its length must cover the header and end inside the buffer.
    SChunk Header() {
        const std::size_t start = Pos;
        SChunk c;
        c.id = U16();
        c.length = S32();
        c.read = 6;
        if (c.length < 6 || static_cast<std::uint64_t>(c.length) > Size - start)
            throw SBad();
        return c;
    }
    // The loader keeps its counts in 32-bit integers.
    static void Add(SChunk& c, std::int64_t count) {
        c.read += count;
        if (c.read > 0x7FFFFFFF)
            throw SBad();
    }
    // A zero-terminated string read byte by byte (the stock loader reads on at the end of the
    // file, appending the last byte forever).
    void String(SChunk& c) {
        const void* zero = std::memchr(Data + Pos, 0, Size - Pos);
        if (!zero)
            throw SBad();
        const std::size_t n = static_cast<const std::uint8_t*>(zero) - (Data + Pos);
        Need(n + 1);
        Pos += n + 1;
        Add(c, std::int64_t(n) + 1);
    }
    // A block of count bytes copied into a new array and used as a C string.
    void CString(std::int64_t count) {
        if (count < 1)
            throw SBad();
        Need(static_cast<std::size_t>(count));
        if (!std::memchr(Data + Pos, 0, static_cast<std::size_t>(count)))
            throw SBad();
        Pos += static_cast<std::size_t>(count);
    }
    // count bytes of the chunk's content that the check need not look at.
    void Pass(SChunk& c, std::int64_t count) {
        Skip(count);
        Add(c, count);
    }
    void Rest(SChunk& c) {
        Skip(c.length - c.read);
        c.read = c.length;
    }
    void Enter() {
        if (++Depth > MAX_NESTING)
            throw SBad();
    }
    // A counted array of records of recordSize bytes, the object's only one of its kind, filling
    // its chunk exactly: a second array would be leaked, a size mismatch leaves the count without
    // the array the loader then indexes.
    void OnlyArray(SChunk& c, std::int64_t recordSize, bool& seen) {
        if (seen)
            throw SBad();
        const std::uint16_t count = U16();
        Add(c, 2);
        if (c.length - c.read != std::int64_t(count) * recordSize)
            throw SBad();
        Pass(c, std::int64_t(count) * recordSize);
        seen = true;
    }

    void ReadChunk(SChunk& parent) {
        Enter();
        while (parent.read < parent.length) {
            SChunk c = Header();
            switch (c.id) {
            case VERSION:
                Skip(2);
                Skip(c.length - c.read - 2);
                c.read = c.length;
                break;
            case EDIT_MATERIAL:
                ReadMaterial(c);
                ++Materials;
                break;
            case KEYF3DS:
                // The keyframer only positions the loader's file pointer (its transforms are
                // never applied to the mesh), and the stock loader miscounts its header by two
                // bytes and then reads past the chunk. It is left out of the copy the loader gets.
                if (Pos - 6 + std::size_t(c.length) > Main.length)
                    throw SBad();
                Keyframers.push_back(SRange{Pos - 6, std::size_t(c.length)});
                Rest(c);
                break;
            case EDIT3DS:
                // Its length is never read: the loader goes on with the chunks inside it.
                Editors.push_back(SRange{Pos - 6, std::size_t(c.length)});
                break;
            case MESHVERSION:
            case 0x01:
                Pass(c, 4);
                break;
            case EDIT_OBJECT:
                String(c);
                ReadObject(c);
                ComposeObject();
                break;
            default:
                Rest(c);
            }
            Add(parent, c.read);
        }
        --Depth;
    }

    void ReadColor(SChunk& outer) {
        SChunk c = Header();
        switch (c.id) {
        case COL_TRU:
        case COL_LIN_24:
            Pass(c, 3);
            break;
        case COL_RGB:
        case COL_LIN_F:
            Pass(c, 12);
            break;
        default:
            Rest(c);
        }
        Add(outer, c.read);
    }

    void ReadPercentage(SChunk& outer) {
        SChunk c = Header();
        switch (c.id) {
        case PERCENTAGE_I:
            Pass(c, 2);
            break;
        case PERCENTAGE_F:
            Pass(c, 4);
            break;
        default:
            Rest(c);
        }
        Add(outer, c.read);
    }

    void ReadMaterial(SChunk& parent) {
        std::uint16_t section = 0;
        while (parent.read < parent.length) {
            SChunk c = Header();
            switch (c.id) {
            case MATNAME:
            case MATMAPFILE:
                CString(c.length - c.read);
                c.read = c.length;
                break;
            case MATAMBIENT:
            case MATDIFFUSE:
            case MATSPECULAR:
                ReadColor(c);
                break;
            case MATSHININESS:
            case TRANSPARENCY:
                ReadPercentage(c);
                break;
            case WIRE:
            case TWO_SIDE:
                break;
            case SHADING:
                Skip(2);
                c.read = c.length;
                break;
            case MATTEXMAP:
            case MATSPECMAP:
            case MATOPACMAP:
            case MATREFLMAP:
            case MATBUMPMAP: {
                section = c.id;
                Need(2);
                const std::uint16_t test = std::uint16_t(Data[Pos] | (Data[Pos + 1] << 8));
                if ((test == PERCENTAGE_I || test == PERCENTAGE_F) && section != MATREFLMAP)
                    ReadPercentage(c);
                break;
            }
            case MAT_TEXTILING:
                Pass(c, 2);
                break;
            case MAT_USCALE:
            case MAT_VSCALE:
            case MAT_UOFFSET:
            case MAT_VOFFSET:
                Pass(c, 4);
                break;
            default:
                Rest(c);
            }
            Add(parent, c.read);
        }
    }

    void ReadObject(SChunk& parent) {
        Enter();
        while (parent.read < parent.length) {
            SChunk c = Header();
            switch (c.id) {
            case OBJTRIMESH:
                ReadObject(c);
                break;
            case TRIVERT:
                OnlyArray(c, 12, HasVertices);
                break;
            case POINTFLAGARRAY: {
                const std::uint16_t count = U16();
                Skip(std::int64_t(count) * 2);
                Add(c, (std::int64_t(count) + 1) * 2);
                break;
            }
            case TRIFACE: {
                if (HasFaces)
                    throw SBad();
                CountFaces = U16();
                Add(c, 2);
                Pass(c, std::int64_t(CountFaces) * 8);
                HasFaces = true;
                ReadObject(c);
                break;
            }
            case TRIFACEMAT: {
                String(c);
                const std::uint16_t count = U16();
                Add(c, 2);
                Need(std::size_t(count) * 2);
                ++Groups;
                for (std::uint16_t i = 0; i < count; ++i) {
                    const std::uint16_t face = U16();
                    if (face > MaxGroupFace || GroupFaces == 0)
                        MaxGroupFace = face;
                    ++GroupFaces;
                }
                Add(c, std::int64_t(count) * 2);
                break;
            }
            case TRIUV:
                OnlyArray(c, 8, HasTCoords);
                break;
            case TRIMATRIX:
                Pass(c, 48);
                break;
            case MESHCOLOR:
                Pass(c, 1);
                break;
            case TRISMOOTH:
                if (HasSmoothing)
                    throw SBad();
                Pass(c, std::int64_t(CountFaces) * 4);
                HasSmoothing = true;
                break;
            default:
                Rest(c);
            }
            Add(parent, c.read);
        }
        --Depth;
    }

    // The loader builds triangles from the material groups' face numbers. Whenever an object
    // meets more materials than it has mesh buffers, it makes a new buffer for every material
    // (so objects between materials multiply them); a file that would have it make more than
    // MAX_BUFFERS is refused.
    void ComposeObject() {
        if (GroupFaces > 0 && MaxGroupFace >= CountFaces)
            throw SBad();
        if (Buffers != Materials)
            Buffers += Materials;
        if (Groups == 0 && Materials == 0) {
            Materials = 1;  // a default material and its buffer
            Buffers += 1;
        }
        if (Buffers > MAX_BUFFERS)
            throw SBad();
        Groups = 0;
        HasVertices = HasFaces = HasTCoords = HasSmoothing = false;
        CountFaces = 0;
        GroupFaces = 0;
        MaxGroupFace = 0;
    }

    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
    int Depth = 0;
    bool HasVertices = false;
    bool HasFaces = false;
    bool HasTCoords = false;
    bool HasSmoothing = false;
    std::uint32_t CountFaces = 0;
    std::size_t GroupFaces = 0;
    std::uint16_t MaxGroupFace = 0;
    std::size_t Groups = 0;
    std::uint64_t Materials = 0;
    std::uint64_t Buffers = 0;
};

}  // namespace

bool Clean3dsFile(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
    if (!data || size < 6)
        return false;
    C3dsWalk walk(data, size);
    try {
        walk.Run();
    } catch (const SBad&) {
        return false;
    }
    // What follows the main chunk and the loader's last read is never read.
    std::vector<std::uint8_t> copy(data, data + std::max(walk.Main.length, walk.Furthest));
    auto shorten = [&](const SRange& chunk, std::size_t by) {
        std::uint32_t length = std::uint32_t(copy[chunk.start + 2]) | (std::uint32_t(copy[chunk.start + 3]) << 8) |
                               (std::uint32_t(copy[chunk.start + 4]) << 16) |
                               (std::uint32_t(copy[chunk.start + 5]) << 24);
        length -= std::uint32_t(by);
        for (int i = 0; i < 4; ++i)
            copy[chunk.start + 2 + i] = std::uint8_t(length >> (8 * i));
    };
    auto inside = [](const SRange& outer, const SRange& inner) {
        return inner.start >= outer.start && inner.start + inner.length <= outer.start + outer.length;
    };
    for (const SRange& cut : walk.Keyframers) {
        shorten(walk.Main, cut.length);
        for (const SRange& editor : walk.Editors)
            if (inside(editor, cut))
                shorten(editor, cut.length);
    }
    // Keyframers do not nest (their content is not walked), so they are cut from the back.
    for (auto it = walk.Keyframers.rbegin(); it != walk.Keyframers.rend(); ++it)
        copy.erase(copy.begin() + std::ptrdiff_t(it->start), copy.begin() + std::ptrdiff_t(it->start + it->length));
    out = std::move(copy);
    return true;
}
