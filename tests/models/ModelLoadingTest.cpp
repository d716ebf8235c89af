// Facility meshes from host buffers: both formats, the embedded textures and their name rules,
// the format word, the host buffer's way back, the engine's caches left as found.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include "CCatalog.h"
#include "CMy3DSMeshFileLoader.h"
#include "CMyXMeshFileLoader.h"
#include "FacilityEngine.h"
#include "FacilityMesh.h"
#include "ModelTestSupport.h"

using namespace irr;

namespace {

// Loads facility meshes from buffers that a fake host hands out and checks the mesh, its textures
// and the traffic with the host. A test registers a buffer under a key, makes a model record with
// that key and asks for its mesh; the load fetches the buffer, builds the mesh, gives the buffer
// back and keeps the mesh in the record. The fixture notes the engine's mesh and archive counts
// before a test, so that a test can check they are unchanged afterwards. Records held by the
// fixture have to go before the device does.
class ModelLoading : public ::testing::Test {
protected:
    // The counts are taken before anything is loaded, as they are the reference for
    // ExpectCachesAsFound.
    void SetUp() override {
        device = CreateQuietDevice();
        ASSERT_NE(device, nullptr);
        smgr = device->getSceneManager();
        meshesBefore = smgr->getMeshCache()->getMeshCount();
        archivesBefore = device->getFileSystem()->getFileArchiveCount();
    }
    // The order matters: the models let go of their meshes while the engine still exists. Left to
    // the destructor of the fixture, that would happen after the device was dropped.
    void TearDown() override {
        models.clear();  // the models release their meshes
        EXPECT_EQ(host.outstanding, 0) << "every buffer goes back through FreeModelData";
        // TearDown also runs when the assertion in SetUp failed, and then there is no device to
        // drop.
        if (device)
            device->drop();
    }

    // The record lives on the heap, so the returned reference stays valid when later calls make
    // the vector grow.
    CFacilityModel& Model(int key, const std::string& name, bool flip = false, const float* fixedSize = nullptr) {
        models.push_back(MakeModel(key, name, flip, fixedSize));
        return *models.back();
    }

    // The texture of material layer 0 of every buffer, in order.
    static std::vector<video::ITexture*> Textures(scene::IAnimatedMesh* mesh) {
        std::vector<video::ITexture*> out;
        for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
            out.push_back(mesh->getMeshBuffer(i)->getMaterial().getTexture(0));
        return out;
    }

    // A load must leave neither its mesh in the engine's cache nor an archive in the file system.
    void ExpectCachesAsFound() {
        EXPECT_EQ(smgr->getMeshCache()->getMeshCount(), meshesBefore);
        EXPECT_EQ(device->getFileSystem()->getFileArchiveCount(), archivesBefore);
    }

    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    u32 meshesBefore = 0;
    u32 archivesBefore = 0;
    CFakeModelHost host;
    std::vector<std::unique_ptr<CFacilityModel>> models;
};

TEST_F(ModelLoading, EverySampleMeshLoadsWithItsTextures) {
    struct {
        const char* file;
        std::uint32_t format;
        bool textured;
    } samples[] = {
        {"table.3ds", 1, true},      {"chair.3ds", 1, true},       {"sofa.x", 2, true},
        {"cabinet.x", 2, true},      {"ceilinglamp.3ds", 1, false}, {"ceilingfan.3ds", 1, true},
        {"television.x", 2, false},  {"fridge.3ds", 1, true},      {"wallcabinet.3ds", 1, true},
        {"walllamp.x", 2, false},
    };
    int key = 1001;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.file);
        const std::vector<std::uint8_t> bytes = ReadFileBytes(SamplePath(std::string("catalog/meshes/") + s.file));
        ASSERT_FALSE(bytes.empty());
        host.Set(key, s.format, bytes);
        CFacilityModel& model = Model(key, s.file);
        scene::IAnimatedMesh* mesh = FacilityEngineMesh(model, smgr);
        ASSERT_NE(mesh, nullptr);
        // The record keeps the mesh it returned, which is what later requests for the same model
        // are answered from.
        EXPECT_EQ(model.engineMesh, mesh);
        EXPECT_GT(mesh->getMeshBufferCount(), 0u);
        // One textured buffer is enough for a sample marked as textured, while the others must
        // have none at all.
        bool anyTexture = false;
        for (video::ITexture* t : Textures(mesh))
            anyTexture |= t != nullptr;
        EXPECT_EQ(anyTexture, s.textured);
        ++key;
    }
    // Checked while the models are still alive: the buffers go back after loading, not together
    // with the meshes.
    EXPECT_EQ(host.requests, host.frees);
    ExpectCachesAsFound();
}

TEST_F(ModelLoading, TifNamedTextureOf3dsComesFromTheEmbeddedJpg) {
    // A 3DS material naming "WOOD.TIF", carried as "WOOD.jpg"; a second material names "PIC.gif",
    // carried as "PIC.jpg" (the 3DS rule rewrites both).
    std::vector<std::uint8_t> body = Make3dsBox(100, 100, 100, "M", "WOOD.TIF");
    host.Set(1, 1, ComposeModelData({{"WOOD.jpg", SampleJpeg()}}, body));
    scene::IAnimatedMesh* mesh = FacilityEngineMesh(Model(1, "tif.3ds"), smgr);
    ASSERT_NE(mesh, nullptr);
    video::ITexture* texture = Textures(mesh).at(0);
    ASSERT_NE(texture, nullptr);
    // The texture's name joins the model's name, a bar and the embedded name, with another ".jpg"
    // at the end. The model's part keeps equal embedded names of two models apart.
    EXPECT_EQ(std::string(texture->getName().getPath().c_str()), "tif.3ds|WOOD.jpg.jpg");

    host.Set(2, 1, ComposeModelData({{"PIC.jpg", SampleJpeg()}}, Make3dsBox(1, 1, 1, "M", "PIC.gif")));
    mesh = FacilityEngineMesh(Model(2, "gif.3ds"), smgr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(Textures(mesh).at(0), nullptr);
    ExpectCachesAsFound();
}

TEST_F(ModelLoading, XRewritesTifButKeepsGif) {
    const std::vector<std::uint8_t> jpeg = SampleJpeg();
    struct {
        const char* materialName;
        const char* embeddedName;
        bool textured;
    } cases[] = {
        {"oak.tif", "oak.jpg", true},     // rewritten
        {"OAK.TIF", "OAK.jpg", true},     // case of the extension ignored
        {"pic.gif", "pic.jpg", false},    // the X loader keeps ".gif"...
        {"pic.gif", "pic.gif", true},     // ...and finds the file under that name
        {"a.jpg", "A.jpg", false},        // names match exactly, case included
        {".tif", ".jpg", false},          // too short to rewrite
    };
    int key = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.materialName);
        // Each row has its own key, 10 to 15, and so its own buffer and model record.
        host.Set(key, 2, ComposeModelData({{c.embeddedName, jpeg}}, MakeXBox(1, 2, 3, {c.materialName})));
        scene::IAnimatedMesh* mesh = FacilityEngineMesh(Model(key, "m" + std::to_string(key) + ".x"), smgr);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(Textures(mesh).at(0) != nullptr, c.textured);
        ++key;
    }
    ExpectCachesAsFound();
}

TEST_F(ModelLoading, TwoMaterialsNamingOneEmbeddedFileShareItsTexture) {
    std::vector<std::uint8_t> body = MakeXBox(1, 1, 1, {"same.jpg", "same.jpg"});
    host.Set(1, 2, ComposeModelData({{"same.jpg", SampleJpeg()}}, body));
    scene::IAnimatedMesh* mesh = FacilityEngineMesh(Model(1, "shared.x"), smgr);
    ASSERT_NE(mesh, nullptr);
    std::vector<video::ITexture*> textures = Textures(mesh);
    // How many buffers the two materials end up in is left open; whatever their number, all must
    // point to one texture object.
    ASSERT_GE(textures.size(), 1u);
    for (video::ITexture* t : textures) {
        EXPECT_NE(t, nullptr);
        EXPECT_EQ(t, textures[0]);
    }
}

// Both models carry the same picture bytes, so the check is on the texture objects: sharing one by
// its embedded name alone would make the pointers equal.
TEST_F(ModelLoading, TwoModelsEmbeddingDifferentFilesUnderOneNameKeepTheirOwn) {
    host.Set(1, 1, ComposeModelData({{"skin.jpg", SampleJpeg()}}, Make3dsBox(1, 1, 1, "M", "skin.jpg")));
    host.Set(2, 1, ComposeModelData({{"skin.jpg", SampleJpeg()}}, Make3dsBox(1, 1, 1, "M", "skin.jpg")));
    scene::IAnimatedMesh* red = FacilityEngineMesh(Model(1, "red.3ds"), smgr);
    scene::IAnimatedMesh* blue = FacilityEngineMesh(Model(2, "blue.3ds"), smgr);
    ASSERT_TRUE(red && blue);
    ASSERT_TRUE(Textures(red)[0] && Textures(blue)[0]);
    EXPECT_NE(Textures(red)[0], Textures(blue)[0]);
}

TEST_F(ModelLoading, TifNamedTextureFallsBackToTheJpgOnDisk) {
    // The process number in the name keeps test runs going on at the same time out of each other's
    // directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sv-models-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        const std::vector<std::uint8_t> jpeg = SampleJpeg();
        FILE* f = std::fopen((dir / "ondisk.jpg").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(jpeg.data(), 1, jpeg.size(), f);
        // Closing writes out what is still buffered, so the loader finds the complete picture.
        std::fclose(f);
    }
    const io::path before = device->getFileSystem()->getWorkingDirectory();
    // The material holds a bare file name, which is looked up from the working directory.
    ASSERT_TRUE(device->getFileSystem()->changeWorkingDirectoryTo(dir.c_str()));
    // Neither body has an embedded block, so only the disk can supply the picture. "ONDISK.TIF" is
    // looked up as "ONDISK.jpg", which is not the file written above, while "ondisk.TIF" becomes
    // "ondisk.jpg" and matches.
    host.Set(1, 1, Make3dsBox(1, 1, 1, "M", "ONDISK.TIF"));
    host.Set(2, 1, Make3dsBox(1, 1, 1, "M", "ondisk.TIF"));
    scene::IAnimatedMesh* upper = FacilityEngineMesh(Model(1, "upper.3ds"), smgr);
    scene::IAnimatedMesh* lower = FacilityEngineMesh(Model(2, "lower.3ds"), smgr);
    // The directory is restored and the files are removed ahead of the checks, because a failed
    // assertion leaves the test at once.
    device->getFileSystem()->changeWorkingDirectoryTo(before);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(Textures(upper)[0], nullptr) << "the name is matched with its case";
    EXPECT_NE(Textures(lower)[0], nullptr);
}

TEST_F(ModelLoading, ModelWithoutBlockParsesAsWithTheStockLoader) {
    const std::vector<std::uint8_t> file = ReadFileBytes(SamplePath("catalog/meshes/ceilinglamp.3ds"));
    // The last argument tells the engine not to free the memory, which stays with the vector; the
    // vector must therefore outlive the read file.
    io::IReadFile* read = device->getFileSystem()->createMemoryReadFile(
        const_cast<std::uint8_t*>(file.data()), s32(file.size()), "stock-reference.3ds", false);
    scene::IAnimatedMesh* stock = smgr->getMesh(read);
    // The file came from a create call, so the test owns a reference and gives it up once the mesh
    // is parsed.
    read->drop();
    ASSERT_NE(stock, nullptr);
    host.Set(1, 1, file);
    scene::IAnimatedMesh* ours = FacilityEngineMesh(Model(1, "lamp.3ds"), smgr);
    ASSERT_NE(ours, nullptr);
    ASSERT_EQ(ours->getMeshBufferCount(), stock->getMeshBufferCount());
    for (u32 i = 0; i < ours->getMeshBufferCount(); ++i) {
        EXPECT_EQ(ours->getMeshBuffer(i)->getVertexCount(), stock->getMeshBuffer(i)->getVertexCount());
        EXPECT_EQ(ours->getMeshBuffer(i)->getIndexCount(), stock->getMeshBuffer(i)->getIndexCount());
    }
    EXPECT_EQ(ours->getBoundingBox(), stock->getBoundingBox());
    // The scene manager put the reference mesh into its cache, which owns it, so it is taken out
    // there and not dropped.
    smgr->getMeshCache()->removeMesh(stock);
}

// A refused mesh (format word 3, no buffer, a file that does not read) is asked for once until
// the engine caches are reset at the end of the dialog, not on every drag-preview move.
TEST_F(ModelLoading, ARefusedMeshIsAskedForOncePerDialog) {
    host.Set(1, 3, Make3dsBox(1, 1, 1, "M", ""));
    // Key 2: the host has no buffer for it.
    host.Set(3, 1, std::vector<std::uint8_t>{'n', 'o', 't', ' ', '3', 'D', 'S'});
    // These records go into the shared catalog and not into the fixture, because the reset below
    // works on the catalog's models.
    CCatalog& catalog = TheCatalog();
    for (int key = 1; key <= 3; ++key)
        catalog.facilityModels.push_back(MakeModel(key, "refused" + std::to_string(key) + ".3ds"));
    // Both calls need the mesh, so 29 moves over three models make 174 attempts, yet each model
    // may reach the host only once.
    for (int move = 0; move < 29; ++move)
        for (auto& model : catalog.facilityModels) {
            EXPECT_EQ(FacilityEngineMesh(*model, smgr), nullptr);
            EXPECT_EQ(ModelSize3D(*model, smgr).x, 0.0f);
        }
    EXPECT_EQ(host.requests, 3);
    // Key 2 got no buffer, so only the buffers with the unknown format and the unreadable file
    // have to come back.
    EXPECT_EQ(host.frees, 2) << "every buffer handed out goes back";
    catalog.ResetEngineCaches();
    EXPECT_EQ(FacilityEngineMesh(*catalog.facilityModels[0], smgr), nullptr);
    EXPECT_EQ(host.requests, 4) << "the next dialog asks again";
    // TearDown does not know the catalog, so its models are removed here, before the device goes
    // and before another test sees them.
    catalog.facilityModels.clear();
}

TEST_F(ModelLoading, CachedMeshIsNotAskedForAgain) {
    host.Set(1, 1, Make3dsBox(1, 1, 1, "M", ""));
    CFacilityModel& model = Model(1, "once.3ds");
    scene::IAnimatedMesh* first = FacilityEngineMesh(model, smgr);
    ASSERT_NE(first, nullptr);
    // The same pointer must come back, without a second request to the host.
    EXPECT_EQ(FacilityEngineMesh(model, smgr), first);
    EXPECT_EQ(host.requests, 1);
    EXPECT_EQ(host.frees, 1);
}

TEST_F(ModelLoading, FlipAxesReversesEveryTriangle) {
    host.Set(1, 1, Make3dsBox(1, 2, 3, "M", ""));
    host.Set(2, 1, Make3dsBox(1, 2, 3, "M", ""));
    scene::IAnimatedMesh* plain = FacilityEngineMesh(Model(1, "plain.3ds"), smgr);
    scene::IAnimatedMesh* flipped = FacilityEngineMesh(Model(2, "flipped.3ds", true), smgr);
    ASSERT_TRUE(plain && flipped);
    scene::IMeshBuffer* a = plain->getMeshBuffer(0);
    scene::IMeshBuffer* b = flipped->getMeshBuffer(0);
    ASSERT_EQ(a->getIndexCount(), b->getIndexCount());
    // Swapping the last two indices turns the winding round: a triangle 0, 1, 2 becomes 0, 2, 1.
    // The first index stays, so the triangles can be compared one by one.
    for (u32 i = 0; i + 2 < a->getIndexCount(); i += 3) {
        EXPECT_EQ(b->getIndices()[i], a->getIndices()[i]);
        EXPECT_EQ(b->getIndices()[i + 1], a->getIndices()[i + 2]);
        EXPECT_EQ(b->getIndices()[i + 2], a->getIndices()[i + 1]);
    }
}

TEST_F(ModelLoading, TranslucentVerticesGetTheVertexAlphaMaterial) {
    // The 40 percent transparency is the only difference between the two boxes, so it alone
    // decides the material type.
    host.Set(1, 1, Make3dsBox(1, 1, 1, "M", "", 40));
    host.Set(2, 1, Make3dsBox(1, 1, 1, "M", ""));
    scene::IAnimatedMesh* glass = FacilityEngineMesh(Model(1, "glass.3ds"), smgr);
    scene::IAnimatedMesh* solid = FacilityEngineMesh(Model(2, "solid.3ds"), smgr);
    ASSERT_TRUE(glass && solid);
    EXPECT_EQ(glass->getMeshBuffer(0)->getMaterial().MaterialType, video::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(solid->getMeshBuffer(0)->getMaterial().MaterialType, video::EMT_SOLID);
}

TEST_F(ModelLoading, SizeIsMeasuredWhenTheFixedSizeIsNearZero) {
    host.Set(1, 1, Make3dsBox(400, 800, 600, "M", ""));
    // No component is exactly what a fixed size would be, and the negative one shows that the
    // distance from zero counts, not the sign.
    const float nearZero[3] = {1e-7f, 0, -5e-7f};
    const float fixed[3] = {10, 20, 30};
    CFacilityModel& measured = Model(1, "near.3ds", false, nearZero);
    const SVec3f s = ModelSize3D(measured, smgr);
    EXPECT_FLOAT_EQ(s.x, 400);
    EXPECT_FLOAT_EQ(s.y, 800);
    EXPECT_FLOAT_EQ(s.z, 600);
    EXPECT_EQ(host.requests, 1);

    CFacilityModel& given = Model(1, "fixed.3ds", false, fixed);
    const SVec3f f = ModelSize3D(given, smgr);
    EXPECT_FLOAT_EQ(f.x, 10);
    EXPECT_FLOAT_EQ(f.z, 30);
    // The count is still the one from the measured model above, although this record uses the same
    // key.
    EXPECT_EQ(host.requests, 1) << "a fixed size needs no mesh";

    CFacilityModel& flipped = Model(1, "flip.3ds", true, nearZero);
    const SVec3f g = ModelSize3D(flipped, smgr);
    // Flipping the axes exchanges height and depth, so the measured 800 and 600 change places.
    EXPECT_FLOAT_EQ(g.y, 600);
    EXPECT_FLOAT_EQ(g.z, 800);
}

TEST_F(ModelLoading, LoadersAcceptTheirExtensions) {
    // A new loader starts with one reference held by the test, so the drop calls at the end
    // destroy both.
    CMy3DSMeshFileLoader* tds = new CMy3DSMeshFileLoader(smgr);
    CMyXMeshFileLoader* x = new CMyXMeshFileLoader(smgr);
    EXPECT_TRUE(tds->isALoadableFileExtension("a.3ds"));
    EXPECT_TRUE(tds->isALoadableFileExtension("A.3DS"));
    EXPECT_FALSE(tds->isALoadableFileExtension("a.x"));
    EXPECT_TRUE(x->isALoadableFileExtension("a.x"));
    EXPECT_FALSE(x->isALoadableFileExtension("a.3ds"));
    tds->drop();
    x->drop();
}

}  // namespace
