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

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(std::uint8_t(v));
    return out;
}

void PutU32At(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + i] = std::uint8_t(x >> (8 * i));
}

TEST(ModelData, BlockSplitsIntoFilesAndBody) {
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
        out.bodyOffset = 99;
        ASSERT_TRUE(ParseModelData(data.data(), data.size(), out));
        EXPECT_EQ(out.bodyOffset, 0u);
        EXPECT_TRUE(out.files.empty());
    }
}

TEST(ModelData, MalformedBlocksAreRefused) {
    const std::vector<std::uint8_t> good = ComposeModelData({{"t.jpg", Bytes({7, 7})}}, Bytes({0x4D, 0x4D}));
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
        out.bodyOffset = 42;
        EXPECT_FALSE(ParseModelData(c.data.data(), c.data.size(), out));
        EXPECT_EQ(out.bodyOffset, 42u) << "nothing changed";
    }
}

// Chunks of a 3DS file for the hostile cases.
std::vector<std::uint8_t> Chunk(std::uint16_t id, std::int32_t length, const std::vector<std::uint8_t>& content) {
    std::vector<std::uint8_t> out{std::uint8_t(id), std::uint8_t(id >> 8), 0, 0, 0, 0};
    PutU32At(out, 2, std::uint32_t(length));
    out.insert(out.end(), content.begin(), content.end());
    return out;
}
std::vector<std::uint8_t> Chunk(std::uint16_t id, const std::vector<std::uint8_t>& content) {
    return Chunk(id, std::int32_t(6 + content.size()), content);
}
std::vector<std::uint8_t> Main(const std::vector<std::uint8_t>& content) { return Chunk(0x4D4D, content); }
std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(ModelData, Hostile3dsBodiesAreRefused) {
    const std::vector<std::uint8_t> good = Make3dsBox(1, 1, 1, "M", "t.jpg");
    std::vector<std::uint8_t> scratch;
    ASSERT_TRUE(Clean3dsFile(good.data(), good.size(), scratch));
    std::vector<std::uint8_t> deep = Bytes({});
    for (int i = 0; i < 200; ++i)
        deep = Chunk(0x4100, deep);
    deep = Main(Chunk(0x4000, Cat({Bytes({'o', 0}), deep})));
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
    for (const char* bad : {"xof 0302txt ", "xof 0302tzip0032", "xof 03a2txt 0032", "xof 0302bin 0016", "XOF 0302txt 0032"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CheckXHeader(reinterpret_cast<const std::uint8_t*>(bad), std::strlen(bad)));
    }
}

std::string XBox() {
    const std::vector<std::uint8_t> x = MakeXBox(1, 2, 3, {"t.jpg"});
    return std::string(x.begin(), x.end());
}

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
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
        const std::vector<std::uint8_t> input = ReadFileBytes(std::string(SV_SOURCE_DIR "/tests/models/data/") + name);
        ASSERT_GT(input.size(), 1u);
        CFakeModelHost host;
        host.Set(1, 2, std::vector<std::uint8_t>(input.begin() + 1, input.end()));
        auto model = MakeModel(1, "found.x");
        EXPECT_EQ(FacilityEngineMesh(*model, device->getSceneManager()), nullptr);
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
    std::vector<std::uint8_t> png = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                           0, 0, 0, 64, 0, 0, 0, 32, 8, 2, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(CheckPngFile(png.data(), png.size()));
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
        FacilityEngineMesh(*model, device->getSceneManager());
        EXPECT_EQ(host.frees, 1);
    }
    device->drop();
}

TEST(ModelData, BinaryXIsRefused) {
    IrrlichtDevice* device = CreateQuietDevice();
    ASSERT_NE(device, nullptr);
    const std::string bin = "xof 0302bin 0032" + std::string(64, '\0');
    CFakeModelHost host;
    host.Set(1, 2, std::vector<std::uint8_t>(bin.begin(), bin.end()));
    auto model = MakeModel(1, "binary.x");
    EXPECT_EQ(FacilityEngineMesh(*model, device->getSceneManager()), nullptr);
    EXPECT_EQ(host.frees, 1);
    device->drop();
}

// Whatever the host hands out, the load ends with no mesh and the buffer handed back.
TEST(ModelData, BadHostBuffersGiveNoMeshAndAreFreed) {
    IrrlichtDevice* device = CreateQuietDevice();
    ASSERT_NE(device, nullptr);
    const std::vector<std::uint8_t> box = Make3dsBox(1, 1, 1, "M", "t.jpg");
    const std::vector<std::uint8_t> withBlock = ComposeModelData({{"t.jpg", SampleJpeg()}}, box);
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
    int key = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeModelHost host;
        const std::uint32_t format = std::string(c.what).find('X') != std::string::npos ? 2 : 1;
        if (c.raw)
            host.SetRaw(key, c.buffer);
        else
            host.Set(key, format, c.buffer);
        auto model = MakeModel(key, "bad.3ds");
        EXPECT_EQ(FacilityEngineMesh(*model, device->getSceneManager()), nullptr);
        EXPECT_EQ(model->engineMesh, nullptr);
        EXPECT_EQ(host.requests, 1);
        EXPECT_EQ(host.frees, 1);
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
    host.Set(1, 1, ComposeModelData({{"junk.jpg", Bytes({1, 2, 3})}, {"t.jpg", SampleJpeg()}},
                                    Make3dsBox(1, 1, 1, "M", "t.jpg")));
    auto model = MakeModel(1, "mixed.3ds");
    scene::IAnimatedMesh* mesh = FacilityEngineMesh(*model, device->getSceneManager());
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->getMeshBuffer(0)->getMaterial().getTexture(0), nullptr);
    model.reset();
    device->drop();
}

}  // namespace
