// Model files from other people's exporters (tests/models/data/assimp), handed out as a host
// would: each one loads, and the mesh is the one the engine's stock loader makes of the file,
// vertex for vertex, with every frame transform applied (the rest pose).
#include <gtest/gtest.h>
#include <ISkinnedMesh.h>
#include <SSkinMeshBuffer.h>
#include <algorithm>
#include <cmath>
#include "FacilityMesh.h"
#include "ModelTestSupport.h"

using namespace irr;

namespace {

const std::string DIR = SV_SOURCE_DIR "/tests/models/data/assimp/";

struct SSharedModel {
    const char* file;
    std::uint32_t format;
    u32 buffers;
    std::vector<std::string> bonesWithoutFrame;  // skin weights name them, no frame has them
};

const SSharedModel MODELS[] = {
    {"test1.3ds", 1, 3, {}},
    {"cubes_with_alpha.3DS", 1, 5, {}},
    {"cube_with_diffuse_texture.3DS", 1, 1, {}},
    {"test_cube_text.x", 2, 1, {}},
    {"test_cube_binary.x", 2, 1, {}},
    {"kwxport_test_cubewithvcolors.x", 2, 3, {}},
    {"anim_test.x", 2, 1, {"joint3", "joint4"}},
};

// A vertex of a buffer as it shows: the stock X loader keeps a frame's transform beside the
// buffer, the plug-in's copy has it applied already.
video::S3DVertex Shown(scene::IMeshBuffer* mb, u32 i, bool skinned) {
    const u32 size = mb->getVertexType() == video::EVT_2TCOORDS ? sizeof(video::S3DVertex2TCoords)
                                                                 : sizeof(video::S3DVertex);
    video::S3DVertex v = *reinterpret_cast<const video::S3DVertex*>(static_cast<const u8*>(mb->getVertices()) + i * size);
    if (skinned) {
        const core::matrix4& m = static_cast<scene::SSkinMeshBuffer*>(mb)->Transformation;
        m.transformVect(v.Pos);
        m.rotateVect(v.Normal);
    }
    return v;
}

class SharedModels : public ::testing::Test {
protected:
    void SetUp() override {
        device = CreateQuietDevice();
        ASSERT_NE(device, nullptr);
        smgr = device->getSceneManager();
    }
    void TearDown() override {
        models.clear();
        EXPECT_EQ(host.outstanding, 0);
        if (device)
            device->drop();
    }
    CFacilityModel& Model(int key, const std::string& name) {
        models.push_back(MakeModel(key, name));
        return *models.back();
    }

    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    CFakeModelHost host;
    std::vector<std::unique_ptr<CFacilityModel>> models;
};

TEST_F(SharedModels, EachLoadsAsTheStockLoaderReadsIt) {
    int key = 1;
    for (const SSharedModel& s : MODELS) {
        SCOPED_TRACE(s.file);
        const std::vector<std::uint8_t> bytes = ReadFileBytes(DIR + s.file);
        ASSERT_FALSE(bytes.empty());
        host.Set(key, s.format, bytes);
        scene::IAnimatedMesh* ours = FacilityEngineMesh(Model(key, s.file), smgr);
        ++key;
        ASSERT_NE(ours, nullptr) << "the model shows";
        // The stock loader on the original file (these files are known to be safe for it).
        scene::IAnimatedMesh* stock = smgr->getMesh((DIR + s.file).c_str());
        ASSERT_NE(stock, nullptr);
        const bool skinned = stock->getMeshType() == scene::EAMT_SKINNED;
        if (skinned) {
            // The rest pose with the engine's own skinning: the bones where their frames put them,
            // and those without a frame where they were bound (the stock loader would leave
            // them at the origin).
            scene::ISkinnedMesh* skin = static_cast<scene::ISkinnedMesh*>(stock);
            for (scene::ISkinnedMesh::SJoint* joint : std::vector<scene::ISkinnedMesh::SJoint*>(
                     skin->getAllJoints().pointer(), skin->getAllJoints().pointer() + skin->getAllJoints().size()))
                for (const std::string& bone : s.bonesWithoutFrame)
                    if (joint->Name == bone.c_str())
                        joint->GlobalInversedMatrix.getInverse(joint->LocalAnimatedMatrix);
            skin->skinMesh();
        }
        ASSERT_EQ(ours->getMeshBufferCount(), s.buffers);
        ASSERT_EQ(stock->getMeshBufferCount(), s.buffers);
        // Float round trips: a ten-thousandth of the model's size.
        const f32 near = 1e-4f * std::max(1.0f, stock->getBoundingBox().getExtent().getLength());
        for (u32 b = 0; b < s.buffers; ++b) {
            SCOPED_TRACE(b);
            scene::IMeshBuffer* o = ours->getMeshBuffer(b);
            scene::IMeshBuffer* r = stock->getMeshBuffer(b);
            ASSERT_EQ(o->getVertexCount(), r->getVertexCount());
            ASSERT_EQ(o->getIndexCount(), r->getIndexCount());
            EXPECT_EQ(o->getVertexType(), r->getVertexType());
            for (u32 i = 0; i < o->getIndexCount(); ++i)
                ASSERT_EQ(o->getIndices()[i], r->getIndices()[i]);
            for (u32 i = 0; i < o->getVertexCount(); ++i) {
                const video::S3DVertex a = Shown(o, i, false), e = Shown(r, i, skinned);
                ASSERT_TRUE(a.Pos.equals(e.Pos, near)) << i << " " << a.Pos.X << "," << a.Pos.Y << "," << a.Pos.Z << " vs " << e.Pos.X << "," << e.Pos.Y << "," << e.Pos.Z;
                ASSERT_TRUE(a.Normal.equals(e.Normal, 1e-4f)) << i;
                ASSERT_TRUE(std::abs(a.TCoords.X - e.TCoords.X) < 1e-5f && std::abs(a.TCoords.Y - e.TCoords.Y) < 1e-5f) << i;
                ASSERT_EQ(a.Color, e.Color) << i;
            }
            const video::SMaterial& om = o->getMaterial();
            const video::SMaterial& rm = r->getMaterial();
            EXPECT_EQ(om.DiffuseColor, rm.DiffuseColor);
            EXPECT_EQ(om.SpecularColor, rm.SpecularColor);
            EXPECT_EQ(om.EmissiveColor, rm.EmissiveColor);
            EXPECT_FLOAT_EQ(om.Shininess, rm.Shininess);
            EXPECT_EQ(om.BackfaceCulling, rm.BackfaceCulling);
        }
        smgr->getMeshCache()->removeMesh(stock);
    }
    EXPECT_EQ(host.requests, host.frees);
}

}  // namespace
