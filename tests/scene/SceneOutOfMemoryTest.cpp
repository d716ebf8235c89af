// Memory that runs out while a design's scene is built: every allocation that the build asks for
// itself is made to fail in turn. Each build either ends with std::bad_alloc or completes; the scene it leaves can
// always be removed, the parent keeps no node that failed halfway (the sanitizer build catches a
// freed node left in the tree), and the next build works. The facility nodes, whose meshes come
// from the host at run time, are swept the same way on their own.
#include <gtest/gtest.h>
#include <fstream>
#include <new>
#include <sstream>
#include "AddSceneNode.h"
#include "CCubicCloakSceneNode.h"
#include "CCustomSceneNode.h"
#include "DesignScene.h"
#include "FailingAllocator.h"
#include "SceneFixture.h"

using namespace irr;

namespace {

std::string ReadSample(const char* name) {
    std::ifstream in(std::string(SV_SAMPLES_DIR) + "/designs/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sanitizer build is ten times slower: there every third allocation is enough to catch a
// freed node left in the tree or a leak; the plain build takes every one.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kStride = 3;
#else
constexpr long kStride = 1;
#endif

// Runs step with the n-th allocation failing, for n = 1, 1 + kStride, ... until a run completes
// without reaching its failure; check runs after every run. Returns the number of failed runs.
template <class Step, class Check>
long SweepAllocations(Step&& step, Check&& check) {
    // What fails inside the engine or the clipping library is theirs to clean up.
    SpareAllocationsOf("libIrrlicht");
    SpareAllocationsOf("libpolyclipping");
    long failures = 0;
    for (long n = 1;; n += kStride) {
        bool threw = false;
        FailNthAllocation(n);
        try {
            step();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const bool failed = AllocationFailed();
        AllowAllocations();
        EXPECT_EQ(threw, failed) << "allocation " << n << ": a failure must end the build";
        check(n);
        if (!failed) return failures;
        ++failures;
        if (testing::Test::HasFailure()) return failures;
    }
}

TEST(SceneOutOfMemory, EveryFailedAllocationOfTheDesignSceneLeavesARemovableScene) {
    for (const char* sample : {"furnished.xml", "gridmapping.xml"}) {
        SCOPED_TRACE(sample);
        CSceneFixture f;
        ASSERT_NE(f.smgr, nullptr);
        f.Read(ReadSample(sample));
        ASSERT_TRUE(f.design);
        scene::ISceneNode* root = f.smgr->getRootSceneNode();
        const long failures = SweepAllocations([&] { BuildDesignScene(*f.design, f.smgr); },
                                               [&](long n) {
                                                   RemoveDesignScene(*f.design);
                                                   EXPECT_TRUE(root->getChildren().empty()) << "allocation " << n;
                                                   EXPECT_EQ(f.design->roomNode, nullptr);
                                               });
        EXPECT_GT(failures, 100 / kStride) << "the build makes its nodes with allocations of their own";
        // A whole build and a frame after all of it.
        BuildDesignScene(*f.design, f.smgr);
        ASSERT_NE(f.design->roomNode, nullptr);
        EXPECT_FALSE(f.design->roomNode->getChildren().empty());
        f.driver->beginScene(true, true);
        f.smgr->drawAll();
        f.driver->endScene();
        RemoveDesignScene(*f.design);
    }
}

TEST(SceneOutOfMemory, FacilityNodesJoinTheirParentOnlyWhenWhole) {
    CSceneFixture f;
    ASSERT_NE(f.smgr, nullptr);
    scene::IMesh* mesh = f.smgr->getGeometryCreator()->createCubeMesh(core::vector3df(100, 200, 300));
    scene::ISceneNode* room = f.smgr->addEmptySceneNode();
    const long failures = SweepAllocations(
        [&] {
            CCustomSceneNode* node = AddSceneNode(room, new CCustomSceneNode(mesh, f.smgr));
            auto* cloak = AddSceneNode(node, new CCubicCloakSceneNode(f.smgr, core::vector3df(-50, -100, -150),
                                                                      core::vector3df(100, 200, 300)));
            cloak->BuildFaces(core::vector3df(100, 200, 300));
            node->RefreshModelNode();
        },
        [&](long n) {
            // What joined is whole: a frame draws it and removing it releases it.
            f.driver->beginScene(true, true);
            f.smgr->drawAll();
            f.driver->endScene();
            EXPECT_LE(room->getChildren().size(), 1u) << "allocation " << n;
            room->removeAll();
        });
    EXPECT_GT(failures, 20 / kStride);
    mesh->drop();
}

}  // namespace
