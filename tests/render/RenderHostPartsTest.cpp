// Parts of the sample render program: the walls walked as the design walks them, POV-Ray's pixel
// counts read from its console text in whatever pieces it arrives, and the ceiling mesh file
// refused when it does not hold together.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include "CeilingObj.h"
#include "PovScene.h"
#include "RenderProgress.h"
#include "RenderTestSupport.h"

namespace {

struct SWallCase {
    const char* outline;
    int corner;
    bool exists;
    SPlanPoint start, end;
};

class WallLineTest : public ::testing::TestWithParam<SWallCase> {};

TEST_P(WallLineTest, RunsRoundTheRoomWithTheRoomOnItsRight)
{
    SRoomJob job;
    double x = 0, y = 0;
    int used = 0;
    for (const char* p = GetParam().outline; std::sscanf(p, "%lf,%lf%n", &x, &y, &used) == 2; p += used)
        job.outline.push_back({x, y});
    SWallLine line;
    ASSERT_EQ(WallLine(job, GetParam().corner, line), GetParam().exists);
    if (!GetParam().exists)
        return;
    EXPECT_EQ(line.start.x, GetParam().start.x);
    EXPECT_EQ(line.start.y, GetParam().start.y);
    EXPECT_EQ(line.end.x, GetParam().end.x);
    EXPECT_EQ(line.end.y, GetParam().end.y);
}

// The sample rooms list their corners so that the plan's area (y downwards) is negative: their
// walls go to the previous corner. Listed the other way round, to the next one.
INSTANTIATE_TEST_SUITE_P(
    Outlines, WallLineTest,
    ::testing::Values(SWallCase{"0,0 4400,0 4400,3800 0,3800", 0, true, {0, 0}, {0, 3800}},
                      SWallCase{"0,0 4400,0 4400,3800 0,3800", 1, true, {4400, 0}, {0, 0}},
                      SWallCase{"0,0 4400,0 4400,3800 0,3800", 2, true, {4400, 3800}, {4400, 0}},
                      SWallCase{"0,0 0,3800 4400,3800 4400,0", 0, true, {0, 0}, {0, 3800}},
                      SWallCase{"0,0 0,3800 4400,3800 4400,0", 3, true, {4400, 0}, {0, 0}},
                      SWallCase{"0,0 4400,0 4400,3800 0,3800", 4, false, {}, {}},
                      SWallCase{"0,0 4400,0 4400,3800 0,3800", -1, false, {}, {}}));

TEST(PovrayProgressReaderTest, FindsTheLastWholeCountAcrossPieces)
{
    CPovrayProgressReader reader;
    long done = 0, total = 0;
    const std::string a = "==== [Rendering...] ====\nRendered 12 of 480000 pixels (0%)Rendered 24 of 48";
    EXPECT_TRUE(reader.Feed(a.data(), a.size(), done, total));
    EXPECT_EQ(done, 12);
    EXPECT_EQ(total, 480000);
    const std::string b = "0000 pixels (0%)Rende";
    EXPECT_TRUE(reader.Feed(b.data(), b.size(), done, total));
    EXPECT_EQ(done, 24);
    const std::string c = "red 480000 of 480000 pixels (100%)\nPOV-Ray finished\n";
    EXPECT_TRUE(reader.Feed(c.data(), c.size(), done, total));
    EXPECT_EQ(done, 480000);
    const std::string d = "Render Time: 1 second\nRendered nothing of it pixels\n";
    EXPECT_FALSE(reader.Feed(d.data(), d.size(), done, total));
}

TEST(CeilingObjSceneTest, RefusesAMissingFileAndVerticesWithoutNormals)
{
    CTempHome home;
    std::string scene, error;
    EXPECT_FALSE(CeilingObjScene(home / "none.obj", "SvMatte", scene, error));
    EXPECT_NE(error.find("none.obj"), std::string::npos);
    WriteWhole(home / "short.obj", "v 0 2400 0\nv 1 2400 0\nv 0 2400 1\nvt 0 0\nvn 0 -1 0\nf 1/1/1 2/2/2 3/3/3\n");
    EXPECT_FALSE(CeilingObjScene(home / "short.obj", "SvMatte", scene, error));
}

TEST(CeilingObjSceneTest, EachMaterialIsAMeshWithItsPictureInMetres)
{
    CTempHome home;
    WriteWhole(home / "c.mtl", "newmtl ceiling0\nmap_Kd 9_roof.tif\n\nnewmtl ceiling1\nmap_Kd 9_ceiling-1.tif\n");
    WriteWhole(home / "c.obj", "mtllib c.mtl\ng ceiling0\nusemtl ceiling0\n"
                               "v 0 2400 0\nvt 0 1\nvn 0 -1 0\nv 1000 2400 0\nvt 1 1\nvn 0 -1 0\n"
                               "v 0 2400 1000\nvt 0 0\nvn 0 -1 0\nf 1/1/1 2/2/2 3/3/3\n"
                               "g ceiling1\nusemtl ceiling1\nv 0 2600 0\nvt 0 1\nvn 0 -1 0\n"
                               "f 4/4/4 2/2/2 3/3/3\n");
    std::string scene, error;
    ASSERT_TRUE(CeilingObjScene(home / "c.obj", "SvMatte", scene, error)) << error;
    EXPECT_NE(scene.find("tiff \"9_roof.tif\""), std::string::npos);
    EXPECT_NE(scene.find("tiff \"9_ceiling-1.tif\""), std::string::npos);
    EXPECT_NE(scene.find("<0,2.6,0>"), std::string::npos);
    EXPECT_NE(scene.find("<1,2.4,0>"), std::string::npos);
    EXPECT_EQ(scene.find("mesh2", scene.find("mesh2", scene.find("mesh2") + 1) + 1), std::string::npos);
}

}  // namespace
