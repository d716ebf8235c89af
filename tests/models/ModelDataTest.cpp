// The embedded texture block and the checks that keep hostile model bytes away from the
// engine's stock loaders.
#include <gtest/gtest.h>
#include <cstring>
#include "FacilityMesh.h"
#include "ThreeDsCheck.h"
#include "XFileCheck.h"
#include "ModelTestSupport.h"
#include "PictureFileCheck.h"

using namespace irr;

namespace {

// Takes ints so that characters and hex values can stand in one list without narrowing errors;
// each is cut to its low byte.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(std::uint8_t(v));
    return out;
}

// Overwrites four bytes, lowest first, as both the block and the 3DS chunks store lengths: 0x0102
// becomes 02 01 00 00. The vector must already reach to at + 3.
void PutU32At(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + i] = std::uint8_t(x >> (8 * i));
}

TEST(ModelData, BlockSplitsIntoFilesAndBody) {
    // The body starts with 3DS bytes of its own and must come back unchanged from bodyOffset to
    // the end. The second file is empty, which is a valid entry.
    const std::vector<std::uint8_t> body = Bytes({0x4D, 0x4D, 1, 2, 3});
    const std::vector<std::uint8_t> data =
        ComposeModelData({{"a.jpg", Bytes({1, 2, 3})}, {"b.png", {}}}, body);
    SModelData out;
    ASSERT_TRUE(ParseModelData(data.data(), data.size(), out));
    ASSERT_EQ(out.files.size(), 2u);
    EXPECT_EQ(out.files[0].name, "a.jpg");
    EXPECT_EQ(out.files[0].data, Bytes({1, 2, 3}));
    EXPECT_EQ(out.files[1].name, "b.png");
    EXPECT_TRUE(out.files[1].data.empty());
    EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + out.bodyOffset, data.end()), body);
}

TEST(ModelData, DataWithoutBlockIsAllBody) {
    for (const auto& data : {Bytes({}), Bytes({0x01, 0xE0}), Bytes({'x', 'o', 'f', ' ', '0', '3', '0', '2'})}) {
        SModelData out;
        // A value that cannot be right, so the test sees that the parser itself sets the offset to
        // 0. The three inputs are nothing at all, the two marker bytes alone and the start of an X
        // file.
        out.bodyOffset = 99;
        ASSERT_TRUE(ParseModelData(data.data(), data.size(), out));
        EXPECT_EQ(out.bodyOffset, 0u);
        EXPECT_TRUE(out.files.empty());
    }
}

TEST(ModelData, MalformedBlocksAreRefused) {
    // Layout the patches rely on: marker in bytes 0 and 1, block length at 2, entry type at 6,
    // entry length at 8, name with its zero from 12, then the data. Both lengths count their own
    // six header bytes. Here the entry takes 6 + 6 + 2 = 14, the block 20, and the whole buffer 22
    // with the body.
    const std::vector<std::uint8_t> good = ComposeModelData({{"t.jpg", Bytes({7, 7})}}, Bytes({0x4D, 0x4D}));
    // Every case breaks one rule of that layout. With an entry length of 6 and a block length of
    // 12 the two lengths agree, but no byte is left for the name's zero; the cut to 10 bytes ends
    // in the middle of the entry length.
    struct {
        const char* what;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"block length past the end", [&] { auto d = good; PutU32At(d, 2, std::uint32_t(d.size() + 1)); return d; }()},
        {"block length below its header", [&] { auto d = good; PutU32At(d, 2, 5); return d; }()},
        {"entry length below its header", [&] { auto d = good; PutU32At(d, 8, 5); return d; }()},
        {"entry length past the block", [&] { auto d = good; PutU32At(d, 8, 100); return d; }()},
        {"entry without room for its name's zero", [&] { auto d = good; PutU32At(d, 8, 6); PutU32At(d, 2, 12); return d; }()},
        {"name without its terminating zero", Bytes({0x01, 0xE0, 15, 0, 0, 0, 1, 0, 9, 0, 0, 0, 'a', 'b', 'c'})},
        {"truncated entry header", Bytes({0x01, 0xE0, 9, 0, 0, 0, 1, 0, 9})},
        {"truncated buffer", std::vector<std::uint8_t>(good.begin(), good.begin() + 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SModelData out;
        // A refused buffer must leave the result as it was, so the 42 has to survive.
        out.bodyOffset = 42;
        EXPECT_FALSE(ParseModelData(c.data.data(), c.data.size(), out));
        EXPECT_EQ(out.bodyOffset, 42u) << "nothing changed";
    }
}

// Chunks of a 3DS file for the hostile cases.
std::vector<std::uint8_t> Chunk(std::uint16_t id, std::int32_t length, const std::vector<std::uint8_t>& content) {
    // Writes the id and the length in front of the content, lowest byte first. The length is
    // written as given and not checked against the content, which lets a case lie about it; -20
    // goes out as 0xFFFFFFEC.
    std::vector<std::uint8_t> out{std::uint8_t(id), std::uint8_t(id >> 8), 0, 0, 0, 0};
    PutU32At(out, 2, std::uint32_t(length));
    out.insert(out.end(), content.begin(), content.end());
    return out;
}
std::vector<std::uint8_t> Chunk(std::uint16_t id, const std::vector<std::uint8_t>& content) {
    // The honest form: the length counts the six header bytes as well as the content, so an empty
    // chunk says 6.
    return Chunk(id, std::int32_t(6 + content.size()), content);
}
// Wraps content in a main chunk with a correct length, so that a fault inside is the only one in
// the file.
std::vector<std::uint8_t> Main(const std::vector<std::uint8_t>& content) { return Chunk(0x4D4D, content); }
// Joins parts in order with nothing between them, as sibling chunks stand in a file.
std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(ModelData, Hostile3dsBodiesAreRefused) {
    const std::vector<std::uint8_t> good = Make3dsBox(1, 1, 1, "M", "t.jpg");
    std::vector<std::uint8_t> scratch;
    // The undamaged box has to pass first; otherwise the refusals below could have another cause.
    ASSERT_TRUE(Clean3dsFile(good.data(), good.size(), scratch));
    // Builds from the inside out: each pass wraps the last chunk in another, all with correct
    // lengths, so the innermost says 6 and the outermost 1200. Only the depth is wrong with this
    // file.
    std::vector<std::uint8_t> deep = Bytes({});
    for (int i = 0; i < 200; ++i)
        deep = Chunk(0x4100, deep);
    deep = Main(Chunk(0x4000, Cat({Bytes({'o', 0}), deep})));
    // Each object after a new material makes the loader make a buffer for every material again.
    std::vector<std::uint8_t> interleaved;
    // A hundred materials, each followed by an object: the first object asks for one buffer, the
    // last for a hundred, and 1 + 2 + ... + 100 = 5050. The file itself stays small.
    for (int i = 0; i < 100; ++i)
        interleaved = Cat({interleaved, Chunk(0xAFFF, Chunk(0xA000, Bytes({'m', 0}))), Chunk(0x4000, Bytes({'o', 0}))});
    interleaved = Main(Chunk(0x3D3D, interleaved));
    // Some cases are wrong only by their context. The keyframer claims 30 bytes, and with the 24
    // zeros behind it the file has them, but the main chunk ends at byte 12. The material group is
    // well formed and names face 5 where one face exists.
    struct {
        const char* what;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"negative chunk length", Main(Chunk(0xAFFF, -20, Bytes({0, 0, 0, 0})))},
        {"chunk length below its header", Main(Chunk(0x1234, 3, Bytes({})))},
        {"chunk past the end", Main(Chunk(0x1234, 1000, Bytes({1, 2, 3})))},
        {"main chunk past the end", Chunk(0x4D4D, 1000, Bytes({}))},
        {"material name without zero", Main(Chunk(0xAFFF, Chunk(0xA000, Bytes({'a', 'b'}))))},
        {"empty material name", Main(Chunk(0xAFFF, Chunk(0xA000, Bytes({}))))},
        {"object name without zero", Main(Chunk(0x4000, Bytes({'a', 'b', 'c'})))},
        {"vertex count larger than its chunk", Main(Chunk(0x4000, Cat({Bytes({'o', 0}), Chunk(0x4110, Bytes({9, 0, 0, 0}))})))},
        {"face list past its chunk", Main(Chunk(0x4000, Cat({Bytes({'o', 0}), Chunk(0x4120, Bytes({200, 0}))})))},
        {"material group naming a face that does not exist",
         Main(Chunk(0x4000, Cat({Bytes({'o', 0}), Chunk(0x4120, Cat({Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                                                                      Chunk(0x4130, Bytes({'m', 0, 1, 0, 5, 0}))}))})))},
        {"two vertex arrays in one object",
         Main(Chunk(0x4000, Cat({Bytes({'o', 0}), Chunk(0x4110, Bytes({0, 0})), Chunk(0x4110, Bytes({0, 0}))})))},
        {"keyframer past the main chunk", Cat({Chunk(0x4D4D, 12, Chunk(0xB000, 30, Bytes({}))), std::vector<std::uint8_t>(24, 0)})},
        {"nesting deeper than the stack allows", deep},
        {"objects between materials asking for 5050 mesh buffers", interleaved},
        {"not a 3DS file", Bytes({'x', 'o', 'f', ' ', '0', '3', '0', '2'})},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Clean3dsFile(c.data.data(), c.data.size(), scratch));
    }
}

TEST(ModelData, XHeaderIsChecked) {
    const std::string good = "xof 0302txt 0032\n";
    EXPECT_TRUE(CheckXHeader(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()));
    // In order: cut before the float size, the compressed form, a letter in the version number, a
    // float size of 16, and the magic word in capitals.
    for (const char* bad : {"xof 0302txt ", "xof 0302tzip0032", "xof 03a2txt 0032", "xof 0302bin 0016", "XOF 0302txt 0032"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CheckXHeader(reinterpret_cast<const std::uint8_t*>(bad), std::strlen(bad)));
    }
}

// The box as text, so that cases can be made by replacing pieces of it. It has 8 vertices, 12
// faces and one material.
std::string XBox() {
    const std::vector<std::uint8_t> x = MakeXBox(1, 2, 3, {"t.jpg"});
    return std::string(x.begin(), x.end());
}

// Changes the first match only and returns the text as it was when there is none; the callers
// compare with the original to notice that.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const std::size_t at = s.find(from);
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return s;
}

TEST(ModelData, HostileXTextIsRefused) {
    const std::string good = XBox();
    std::string scratch;
    ASSERT_TRUE(CleanXFile(reinterpret_cast<const std::uint8_t*>(good.data()), good.size(), scratch));
    // The edits sit right at the limits: with 8 vertices index 8 is the first bad one, and with 12
    // faces a count of 13 is one too many. The optional blocks are put in before the texture
    // coordinates, inside the mesh.
    struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"face index past the vertices", Replace(good, "3;0,2,1;", "3;0,2,8;")},
        {"face of two corners", Replace(good, "3;0,2,1;", "2;0,2;")},
        {"negative count", Replace(good, " 12;\n", " -12;\n")},
        {"texture coordinates for fewer vertices", Replace(good, "MeshTextureCoords {\n 8;", "MeshTextureCoords {\n 7;")},
        {"material index past the materials", Replace(good, " 0;\n  Material", " 1;\n  Material")},
        {"more material indices than faces", Replace(good, "MeshMaterialList {\n 1;\n 12;", "MeshMaterialList {\n 1;\n 13;")},
        {"texture coordinates for more vertices", Replace(good, "MeshTextureCoords {\n 8;", "MeshTextureCoords {\n 9;")},
        {"normals for more faces than there are",
         Replace(good, " MeshTextureCoords", " MeshNormals { 1; 0;0;1;; 13; 3;0,0,0;; }\n MeshTextureCoords")},
        {"normal index past the normals",
         Replace(good, " MeshTextureCoords", " MeshNormals { 1; 0;0;1;; 1; 3;0,0,1;; }\n MeshTextureCoords")},
        {"vertex declaration shorter than the vertices",
         Replace(good, " MeshTextureCoords", " DeclData { 1; 2;0;3;0;; 3; 0,0,0;; }\n MeshTextureCoords")},
        {"vertex declaration of too many elements",
         Replace(good, " MeshTextureCoords", " DeclData { 65; 0; 0; 0; 0; }\n MeshTextureCoords")},
        {"vertex colour for a vertex that does not exist",
         Replace(good, " MeshTextureCoords", " MeshVertexColors { 1; 8;1;1;1;1;;; }\n MeshTextureCoords")},
        {"missing closing brace", good.substr(0, good.rfind('}'))},
        {"a vertex with two components", Replace(good, " 1;0;0;,", " 1;0;,")},
        {"huge count", Replace(good, " 8;\n", " 4294967295;\n")},
        {"more materials than the loader can number", [&] {
             // The count is raised to 5000 and as many material blocks are added, so the refusal
             // cannot come from missing data.
             std::string m = Replace(good, "MeshMaterialList {\n 1;", "MeshMaterialList {\n 5000;");
             std::string materials;
             for (int i = 0; i < 5000; ++i)
                 materials += "  Material {\n 1;1;1;1;;\n 1;\n 0;0;0;;\n 0;0;0;;\n }\n";
             return Replace(m, "  Material {", materials + "  Material {");
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // If the box writer's layout changed, a replacement would find nothing and the case would
        // test the good file; this stops that.
        ASSERT_NE(c.text, good);
        EXPECT_FALSE(CleanXFile(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size(), scratch));
    }
}

// Found by the fuzzer: text X files that made the stock X loader write outside its arrays (a
// vertex list that lost a number; a number with two dots, which the engine reads as two; an
// object name with zero bytes in it, which the engine reads as the name before them).
TEST(ModelData, XFilesFoundByTheFuzzerGiveNoMesh) {
    IrrlichtDevice* device = CreateQuietDevice();
    ASSERT_NE(device, nullptr);
    for (const char* name : {"x-shifted-vertex.fuzz", "x-split-number.fuzz", "x-token-with-zero.fuzz", "x-normals-run-into-materials.fuzz"}) {
        SCOPED_TRACE(name);
        // The saved inputs are in the fuzz target's form: the first byte picks the format and the
        // model starts after it.
        const std::vector<std::uint8_t> input = ReadFileBytes(std::string(SV_SOURCE_DIR "/tests/models/data/") + name);
        ASSERT_GT(input.size(), 1u);
        CFakeModelHost host;
        // The key must match the id given to MakeModel below, and 2 is the format word for X
        // files.
        host.Set(1, 2, std::vector<std::uint8_t>(input.begin() + 1, input.end()));
        auto model = MakeModel(1, "found.x");
        EXPECT_EQ(FacilityEngineMesh(*model, device->getSceneManager()), nullptr);
        // The host's buffer must go back exactly once, also when the model is refused.
        EXPECT_EQ(host.frees, 1);
    }
    device->drop();
}

TEST(ModelData, EmbeddedPictureStructureIsChecked) {
    const std::vector<std::uint8_t> jpeg = SampleJpeg();
    ASSERT_TRUE(CheckJpegFile(jpeg.data(), jpeg.size()));
    // Bytes 4 and 5: the length of the first marker segment after SOI.
    struct {
        const char* what;
        std::vector<std::uint8_t> data;
    } bad[] = {
        {"truncated inside the scan", std::vector<std::uint8_t>(jpeg.begin(), jpeg.end() - 40)},
        {"no EOI at the end", [&] { auto d = jpeg; d.back() = 0; return d; }()},
        {"segment longer than the file", [&] { auto d = jpeg; d[4] = 0xFF; d[5] = 0xF0; return d; }()},
        {"segment length below its own field", [&] { auto d = jpeg; d[4] = 0; d[5] = 1; return d; }()},
        {"only SOI and EOI", Bytes({0xFF, 0xD8, 0xFF, 0xD9})},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CheckJpegFile(c.data.data(), c.data.size()));
    }
    // Signature and header chunk only: 64 x 32 pixels, 8 bits a channel, and a checksum left at
    // zero. The buffer ends there and is still accepted, so this check does not ask for picture
    // data.
    std::vector<std::uint8_t> png = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                           0, 0, 0, 64, 0, 0, 0, 32, 8, 2, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(CheckPngFile(png.data(), png.size()));
    // Byte 16 is the highest byte of the width, which is stored high byte first.
    png[16] = 0x7F;  // a width of two thousand million pixels
    EXPECT_FALSE(CheckPngFile(png.data(), png.size()));
}

// Found by the fuzzer: 3DS models carrying damaged JPEGs. The plug-in's picture decoder read
// past the buffer on the first; the engine's JPEG reader skipped past the end of the file on a
// marker segment longer than the file. Both now give a mesh without that texture.
TEST(ModelData, DamagedEmbeddedJpegsLoadSafely) {
    IrrlichtDevice* device = CreateQuietDevice();
    ASSERT_NE(device, nullptr);
    for (const char* name : {"3ds-damaged-jpeg.fuzz", "3ds-jpeg-segment-past-end.fuzz"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> input = ReadFileBytes(std::string(SV_SOURCE_DIR "/tests/models/data/") + name);
        ASSERT_GT(input.size(), 1u);
        CFakeModelHost host;
        host.Set(1, 1, std::vector<std::uint8_t>(input.begin() + 1, input.end()));
        auto model = MakeModel(1, "damaged.3ds");
        // The result is not looked at: the test is that the load returns and gives its buffer
        // back.
        FacilityEngineMesh(*model, device->getSceneManager());
        EXPECT_EQ(host.frees, 1);
    }
    device->drop();
}

// Binary X tokens for the hostile cases.
struct SBin {
    // Starts with a full 16-byte header; its last four digits, bytes 12 to 15, give the float
    // size. The methods append tokens behind it and return the object, so a file can be written as
    // one chain.
    std::vector<std::uint8_t> bytes{'x', 'o', 'f', ' ', '0', '3', '0', '3', 'b', 'i', 'n', ' ', '0', '0', '3', '2'};
    // Low byte first, as everything after the header is stored.
    SBin& Word(std::uint16_t w) {
        bytes.push_back(std::uint8_t(w));
        bytes.push_back(std::uint8_t(w >> 8));
        return *this;
    }
    // The low half goes first, so the four bytes come out lowest first: 0x00010002 is written 02
    // 00 01 00.
    SBin& DWord(std::uint32_t d) { return Word(std::uint16_t(d)).Word(std::uint16_t(d >> 16)); }
    // A name token: its number, the length, then the characters with no zero at the end. The
    // length comes from the string, so a name with a zero byte inside is written whole.
    SBin& Name(const std::string& n) {
        Word(1).DWord(std::uint32_t(n.size()));
        bytes.insert(bytes.end(), n.begin(), n.end());
        return *this;
    }
    // A list token with its count in front. One list may run over several fields of the mesh,
    // since the reader takes the numbers in turn.
    SBin& Ints(std::initializer_list<std::uint32_t> v) {
        Word(6).DWord(std::uint32_t(v.size()));
        for (std::uint32_t x : v)
            DWord(x);
        return *this;
    }
    SBin& Floats(std::initializer_list<float> v) {
        Word(7).DWord(std::uint32_t(v.size()));
        for (float f : v) {
            std::uint32_t x;
            // Copies the bits and not the value: 1.0f goes out as 0x3F800000.
            std::memcpy(&x, &f, 4);
            DWord(x);
        }
        return *this;
    }
    SBin& Open() { return Word(0x0a); }
    SBin& Close() { return Word(0x0b); }
};

// A binary triangle: three vertices, one face.
SBin BinaryTriangle() {
    // The last list reads as one face with 3 corners: 0, 1 and 2. The mesh is left open so that
    // callers can add tokens inside it; a valid file still needs Close.
    SBin b;
    b.Name("Mesh").Open().Ints({3}).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).Ints({1, 3, 0, 1, 2});
    return b;
}

TEST(ModelData, BinaryXIsReadIntoTheCleanCopy) {
    SBin good = BinaryTriangle();
    good.Close();
    std::string out;
    ASSERT_TRUE(CleanXFile(good.bytes.data(), good.bytes.size(), out));
    // Binary input comes out as text: the clean copy has one form, whichever form was read.
    EXPECT_NE(out.find("Mesh {\n3;\n0;0;0;,\n1;0;0;,\n0;1;0;;\n1;\n3;0,1,2;;\n"), std::string::npos) << out;

    auto truncated = good;
    // The closing brace takes two of the five bytes, so the cut ends three bytes into the last
    // corner index.
    truncated.bytes.resize(truncated.bytes.size() - 5);
    // The count 0x40000000 is chosen for its product: times four bytes it is 2^32, which is 0 in
    // 32 bits, so a careless size check would let it through. The name with a zero byte gives its
    // length of 6 explicitly, or the string would end at the zero.
    struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"truncated inside a list", truncated.bytes},
        {"name longer than the file", SBin().Word(1).DWord(1000).bytes},
        {"list longer than the file", SBin().Name("Mesh").Open().Word(6).DWord(0x40000000).DWord(3).bytes},
        {"numbers left over where a token follows", BinaryTriangle().Ints({7}).Close().bytes},
        {"floats where counts belong", SBin().Name("Mesh").Open().Floats({3}).bytes},
        {"an empty list", SBin().Name("Mesh").Open().Word(6).DWord(0).Close().bytes},
        {"face index past the vertices", SBin().Name("Mesh").Open().Ints({3}).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0})
                                             .Ints({1, 3, 0, 1, 3}).Close().bytes},
        {"name with a zero byte", SBin().Name(std::string("Mesh\0x", 6)).Open().Close().bytes},
        {"unclosed mesh", BinaryTriangle().bytes},
        {"float size 16", [] { auto b = SBin(); b.bytes[13] = '1'; b.bytes[14] = '2'; b.bytes[15] = '8'; return b.bytes; }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CleanXFile(c.bytes.data(), c.bytes.size(), out));
    }
}

// The same model in text and in binary form gives the same clean copy.
TEST(ModelData, BinaryAndTextFormsAreOneMesh) {
    const std::string dir = SV_SOURCE_DIR "/tests/models/data/assimp/";
    struct {
        const char* text;
        const char* binary;
        bool roundedMaterials;  // the exporter's text form has six digits only
    } pairs[] = {
        {"test_cube_text.x", "test_cube_binary.x", true},
        {"kwxport_test_cubewithvcolors.x", "kwxport_test_cubewithvcolors.bin.x", false},
        {"anim_test.x", "anim_test.bin.x", false},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.binary);
        const std::vector<std::uint8_t> text = ReadFileBytes(dir + p.text);
        const std::vector<std::uint8_t> binary = ReadFileBytes(dir + p.binary);
        std::string a, b;
        ASSERT_TRUE(CleanXFile(text.data(), text.size(), a));
        ASSERT_TRUE(CleanXFile(binary.data(), binary.size(), b));
        if (p.roundedMaterials) {
            // Only the part before the first material can be equal here, because the text form has
            // rounded the colours.
            EXPECT_EQ(a.substr(0, a.find("Material {")), b.substr(0, b.find("Material {")));
            // The same colour read from both files: the text has 0.639216, which as a float prints
            // as 0.639216006, while the binary file holds a neighbouring value.
            EXPECT_NE(a.find("Material {\n0.639216006;"), std::string::npos);
            EXPECT_NE(b.find("Material {\n0.639215708;"), std::string::npos);
        } else {
            EXPECT_EQ(a, b);
        }
    }
}

// What real exporters write and the stock loader reads correctly.
TEST(ModelData, WellFormedXVariantsAreKept) {
    const std::string good = XBox();
    std::string out;
    // The clean copy fills in what the file leaves out. One material index is repeated for all 12
    // faces, and two texture coordinates are followed by 0;0 for the other six vertices. A frame's
    // matrix is worked into the vertices: moved by 10,20,30 the corner 1;0;0 becomes 11;20;30.
    struct {
        const char* what;
        std::string text;
        const char* expected;  // in the clean copy
    } cases[] = {
        {"one material index for all faces", Replace(good, "MeshMaterialList {\n 1;\n 12;\n 0,", "MeshMaterialList {\n 1;\n 1;\n 0;;\n 0,"),
         "12;\n0,\n0,\n"},
        {"texture coordinates for some vertices",
         good.substr(0, good.find(" MeshTextureCoords")) + " MeshTextureCoords { 2; 0.5;0.5;, 1;0.25;; }\n" +
             good.substr(good.find(" MeshMaterialList")),
         "MeshTextureCoords {\n8;\n0.5;0.5;,\n1;0.25;,\n0;0;,\n"},
        {"normals from a vertex declaration",
         Replace(good, " MeshTextureCoords", " DeclData { 1; 2;0;3;0;; 24; " + [] {
             // Eight normals of three numbers make the 24 values announced before them. They are
             // float bits written as integers: 1065353216 is 1.0, so each normal is 0;0;1.
             std::string w;
             for (int i = 0; i < 8; ++i)
                 w += std::string(i ? "," : "") + "0,0,1065353216";
             return w + ";;";
         }() + " }\n MeshTextureCoords"),
         "MeshNormals {\n8;\n0;0;1;,\n"},
        {"a frame moving its mesh", "xof 0303txt 0032\nFrame F {\nFrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,20,30,1;; }\n" +
                                        good.substr(good.find("Mesh")) + "}\n",
         "Mesh {\n8;\n10;20;30;,\n11;20;30;,\n"},
        {"texture and normal map names", Replace(good, "   TextureFilename {\n    \"t.jpg\";\n   }\n",
                                                 "   textureFileName { \"a.png\"; }\n   NormalmapFilename { \"n.png\"; }\n"),
         "TextureFilename {\n\"a.png\";\n}\nNormalmapFilename {\n\"n.png\";\n}\n"},
        {"old line ends", Replace(good, "\n", "\r"), "Mesh {\n8;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, good);
        ASSERT_TRUE(CleanXFile(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size(), out));
        // Looks for the expected piece anywhere in the copy; the rest of the copy is not compared.
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
}

// 3DS files with keyframers (3ds Max writes one into every file) load as without them.
TEST(ModelData, ThreeDsKeyframersAreLeftOut) {
    const std::vector<std::uint8_t> box = Make3dsBox(1, 2, 3, "M", "");
    // Skips the main chunk's six header bytes. Main writes them again below, with a length that
    // includes the keyframer.
    std::vector<std::uint8_t> content(box.begin() + 6, box.end());
    // A keyframer with its header, a segment and an object node, as exporters write it.
    const std::vector<std::uint8_t> keyframer = Chunk(
        0xB000, Cat({Chunk(0xB00A, Bytes({5, 0, 'M', 'A', 'X', 'S', 'C', 'E', 'N', 'E', 0, 100, 0, 0, 0})),
                     Chunk(0xB008, Bytes({0, 0, 0, 0, 100, 0, 0, 0})),
                     Chunk(0xB002, Cat({Chunk(0xB030, Bytes({0, 0})),
                                        Chunk(0xB010, Bytes({'B', 'o', 'x', 0, 0, 0, 0, 0, 0xFF, 0xFF}))}))}));
    std::vector<std::uint8_t> scratch;
    // The plain box has to be acceptable by itself before the copy without keyframer can be
    // compared with it.
    ASSERT_TRUE(Clean3dsFile(box.data(), box.size(), scratch));
    // The keyframer can stand on either side of the editor chunk, so leaving it out must not
    // depend on its being last.
    for (bool before : {false, true}) {
        SCOPED_TRACE(before ? "keyframer before the editor" : "keyframer last");
        const std::vector<std::uint8_t> file = Main(before ? Cat({keyframer, content}) : Cat({content, keyframer}));
        std::vector<std::uint8_t> clean;
        ASSERT_TRUE(Clean3dsFile(file.data(), file.size(), clean));
        // Byte for byte, so the main chunk's length must have been written anew as well: left as
        // it was, it would still count the keyframer.
        EXPECT_EQ(clean, box) << "the same file as without the keyframer";
    }
}

// Found by the fuzzer: binary X files (their first byte picks the float size, as in the fuzz
// target): skin weights that move vertices past the float range, whose "inf" the loader would
// have read as three tokens.
TEST(ModelData, BinaryXFilesFoundByTheFuzzerLoadSafely) {
    IrrlichtDevice* device = CreateQuietDevice();
    ASSERT_NE(device, nullptr);
    for (const char* name : {"xbin-skin-past-float-range.fuzz"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> input = ReadFileBytes(std::string(SV_SOURCE_DIR "/tests/models/data/") + name);
        ASSERT_GT(input.size(), 1u);
        // These inputs hold only what follows the header, so a full header is put in front; an odd
        // first byte means 64-bit floats, an even one 32-bit.
        const std::string header = (input[0] & 1) ? "xof 0303bin 0064" : "xof 0303bin 0032";
        std::vector<std::uint8_t> file(header.begin(), header.end());
        file.insert(file.end(), input.begin() + 1, input.end());
        std::string clean;
        ASSERT_TRUE(CleanXFile(file.data(), file.size(), clean));
        // The clean copy is text, so a coordinate out of range would show up there as a word
        // instead of a number.
        EXPECT_EQ(clean.find("inf"), std::string::npos);
        CFakeModelHost host;
        host.Set(1, 2, file);
        auto model = MakeModel(1, "found.x");
        scene::IAnimatedMesh* mesh = FacilityEngineMesh(*model, device->getSceneManager());
        ASSERT_NE(mesh, nullptr);
        // The file is repaired and not refused: the mesh must still have all its vertices.
        EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 24u);
        EXPECT_EQ(host.frees, 1);
    }
    device->drop();
}

// Found by the fuzzer: a 3DS object name that ends after the main chunk (the loader reads it
// there). The loader's copy reaches as far as the loader reads.
TEST(ModelData, ThreeDsFilesFoundByTheFuzzerLoadSafely) {
    IrrlichtDevice* device = CreateQuietDevice();
    ASSERT_NE(device, nullptr);
    const std::vector<std::uint8_t> input =
        ReadFileBytes(SV_SOURCE_DIR "/tests/models/data/3ds-name-past-the-main-chunk.fuzz");
    ASSERT_GT(input.size(), 1u);
    CFakeModelHost host;
    // Format word 1 is 3DS; the first byte of the saved input is again left out.
    host.Set(1, 1, std::vector<std::uint8_t>(input.begin() + 1, input.end()));
    auto model = MakeModel(1, "found.3ds");
    scene::IAnimatedMesh* mesh = FacilityEngineMesh(*model, device->getSceneManager());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshBufferCount(), 4u);
    EXPECT_EQ(host.frees, 1);
    // The model goes before the device, because its mesh was made by that device's scene manager.
    model.reset();
    device->drop();
}

// Whatever the host hands out, the load ends with no mesh and the buffer handed back.
TEST(ModelData, BadHostBuffersGiveNoMeshAndAreFreed) {
    IrrlichtDevice* device = CreateQuietDevice();
    ASSERT_NE(device, nullptr);
    const std::vector<std::uint8_t> box = Make3dsBox(1, 1, 1, "M", "t.jpg");
    // A correct file with a picture block in front, as the starting point for the damaged ones:
    // each case below changes a copy of it or brings its own bytes.
    const std::vector<std::uint8_t> withBlock = ComposeModelData({{"t.jpg", SampleJpeg()}}, box);
    // A raw case is the host's whole buffer, its own format word included; the others are model
    // data only and get their format through Set.
    struct {
        const char* what;
        std::vector<std::uint8_t> buffer;
        bool raw;
    } cases[] = {
        {"shorter than the format word", Bytes({1, 0}), true},
        {"format word only", Bytes({1, 0, 0, 0}), true},
        {"block length past the end", [&] { auto d = withBlock; PutU32At(d, 2, 1u << 30); return d; }(), false},
        {"entry length below its header", [&] { auto d = withBlock; PutU32At(d, 8, 3); return d; }(), false},
        {"name without zero", Bytes({0x01, 0xE0, 12, 0, 0, 0, 1, 0, 6, 0, 0, 0}), false},
        {"truncated 3DS after a good block",
         [&] { auto d = withBlock; d.resize(d.size() - 40); return d; }(), false},
        {"corrupt 3DS body", Main(Chunk(0xAFFF, -100, Bytes({}))), false},
        {"12-byte X file", Bytes({'x', 'o', 'f', ' ', '0', '3', '0', '2', 't', 'x', 't', ' '}), false},
        {"X header only", Bytes({'x', 'o', 'f', ' ', '0', '3', '0', '2', 't', 'x', 't', ' ', '0', '0', '3', '2'}), false},
        {"garbage texture bytes in a good block",
         ComposeModelData({{"t.jpg", Bytes({0xFF, 0xD8, 0xFF, 0, 1, 2, 3})}}, Bytes({'x'})), false},
    };
    // Every case has its own id, so no model is mistaken for an earlier one.
    int key = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeModelHost host;
        // The format follows from the case's title: a capital X anywhere in it means an X file,
        // otherwise 3DS. Mind this when naming new cases.
        const std::uint32_t format = std::string(c.what).find('X') != std::string::npos ? 2 : 1;
        if (c.raw)
            host.SetRaw(key, c.buffer);
        else
            host.Set(key, format, c.buffer);
        auto model = MakeModel(key, "bad.3ds");
        EXPECT_EQ(FacilityEngineMesh(*model, device->getSceneManager()), nullptr);
        // The failed load must not leave a mesh on the model either.
        EXPECT_EQ(model->engineMesh, nullptr);
        EXPECT_EQ(host.requests, 1);
        EXPECT_EQ(host.frees, 1);
        // Nothing may stay behind in the engine: no half-read mesh in the cache and no archive in
        // the file system, or the next load could find it.
        EXPECT_EQ(device->getSceneManager()->getMeshCache()->getMeshCount(), 0u);
        EXPECT_EQ(device->getFileSystem()->getFileArchiveCount(), 0u);
        ++key;
    }
    device->drop();
}

TEST(ModelData, AGoodTextureNextToAnUndecodableOneStillLoads) {
    IrrlichtDevice* device = CreateQuietDevice();
    ASSERT_NE(device, nullptr);
    CFakeModelHost host;
    // The undecodable picture comes first and must neither stop the load nor keep the one after it
    // from being found. The box names only t.jpg, so its texture has to come from the second
    // entry.
    host.Set(1, 1, ComposeModelData({{"junk.jpg", Bytes({1, 2, 3})}, {"t.jpg", SampleJpeg()}},
                                    Make3dsBox(1, 1, 1, "M", "t.jpg")));
    auto model = MakeModel(1, "mixed.3ds");
    scene::IAnimatedMesh* mesh = FacilityEngineMesh(*model, device->getSceneManager());
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->getMeshBuffer(0)->getMaterial().getTexture(0), nullptr);
    // Released while the device still exists, since the mesh and its texture belong to it.
    model.reset();
    device->drop();
}

}  // namespace
