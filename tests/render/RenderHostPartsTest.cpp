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

// One outline, the corner where the wall starts and the line expected. The start and end points
// count only when exists is true; the cases without a wall leave them empty.
struct SWallCase {
    const char* outline;
    int corner;
    bool exists;
    SPlanPoint start, end;
};

class WallLineTest : public ::testing::TestWithParam<SWallCase> {};

// The same wall must come out whichever way the corners are listed. For corner 0 at 0,0 both
// listings give the line to 0,3800: in one that is the previous corner, in the other the next.
TEST_P(WallLineTest, RunsRoundTheRoomWithTheRoomOnItsRight)
{
    SRoomJob job;
    double x = 0, y = 0;
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, so 2 means a whole
    // pair. For "0,0 4400,0" the first step moves on by 3 and the second by 7, including the
    // space, which %lf skips. At the end of the text the result is no longer 2 and the loop stops.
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
    // This piece ends in the middle of a number. Taking "24 of 48" as a count would give a total
    // of 48, so the reader has to hold it back and report 12 of 480000.
    const std::string a = "==== [Rendering...] ====\nRendered 12 of 480000 pixels (0%)Rendered 24 of 48";
    EXPECT_TRUE(reader.Feed(a.data(), a.size(), done, total));
    EXPECT_EQ(done, 12);
    EXPECT_EQ(total, 480000);
    // Completes the held count to 24 of 480000 and breaks off again, this time inside the word
    // "Rendered".
    const std::string b = "0000 pixels (0%)Rende";
    EXPECT_TRUE(reader.Feed(b.data(), b.size(), done, total));
    EXPECT_EQ(done, 24);
    const std::string c = "red 480000 of 480000 pixels (100%)\nPOV-Ray finished\n";
    EXPECT_TRUE(reader.Feed(c.data(), c.size(), done, total));
    EXPECT_EQ(done, 480000);
    // Has the words "Rendered", "of" and "pixels" but no numbers, so there is no new count and
    // Feed returns false.
    const std::string d = "Render Time: 1 second\nRendered nothing of it pixels\n";
    EXPECT_FALSE(reader.Feed(d.data(), d.size(), done, total));
}

TEST(CeilingObjSceneTest, RefusesAMissingFileAndVerticesWithoutNormals)
{
    CTempHome home;
    std::string scene, error;
    std::vector<SWallLine> walls;
    EXPECT_FALSE(CeilingObjScene(home / "none.obj", "SvMatte", scene, walls, error));
    EXPECT_NE(error.find("none.obj"), std::string::npos);
    // Three vertices and only one normal: the face asks for normals 2 and 3, which do not exist.
    WriteWhole(home / "short.obj", "v 0 2400 0\nv 1 2400 0\nv 0 2400 1\nvt 0 0\nvn 0 -1 0\nf 1/1/1 2/2/2 3/3/3\n");
    EXPECT_FALSE(CeilingObjScene(home / "short.obj", "SvMatte", scene, walls, error));
    // The same rule for a wall line: it names vertex 7 in a file that has one.
    WriteWhole(home / "wall.obj", "v 0 0 0\nvt 0 0\nvn 0 1 0\ng walls\nl 1/1/1 7/7/7\n");
    EXPECT_FALSE(CeilingObjScene(home / "wall.obj", "SvMatte", scene, walls, error));
}

TEST(CeilingObjSceneTest, EachMaterialIsAMeshWithItsPictureInMetres)
{
    CTempHome home;
    WriteWhole(home / "c.mtl", "newmtl ceiling0\nmap_Kd 9_roof.tif\n\nnewmtl ceiling1\nmap_Kd 9_ceiling-1.tif\n");
    // Indices in an OBJ file run on through all groups. The second group adds only vertex 4, and
    // its face takes vertices 2 and 3 from the first group, so a reader that counted afresh for
    // each group would fail here.
    WriteWhole(home / "c.obj", "mtllib c.mtl\ng ceiling0\nusemtl ceiling0\n"
                               "v 0 2400 0\nvt 0 1\nvn 0 -1 0\nv 1000 2400 0\nvt 1 1\nvn 0 -1 0\n"
                               "v 0 2400 1000\nvt 0 0\nvn 0 -1 0\nf 1/1/1 2/2/2 3/3/3\n"
                               "g ceiling1\nusemtl ceiling1\nv 0 2600 0\nvt 0 1\nvn 0 -1 0\n"
                               "f 4/4/4 2/2/2 3/3/3\n");
    std::string scene, error;
    std::vector<SWallLine> walls;
    ASSERT_TRUE(CeilingObjScene(home / "c.obj", "SvMatte", scene, walls, error)) << error;
    EXPECT_TRUE(walls.empty());
    EXPECT_NE(scene.find("tiff \"9_roof.tif\""), std::string::npos);
    EXPECT_NE(scene.find("tiff \"9_ceiling-1.tif\""), std::string::npos);
    // Millimetres become metres: the height 2600 of vertex 4 is written as 2.6.
    EXPECT_NE(scene.find("<0,2.6,0>"), std::string::npos);
    EXPECT_NE(scene.find("<1,2.4,0>"), std::string::npos);
    // Each search starts just behind the last find, so this looks for a third "mesh2" and must not
    // find one: two materials, two meshes.
    EXPECT_EQ(scene.find("mesh2", scene.find("mesh2", scene.find("mesh2") + 1) + 1), std::string::npos);
}

TEST(CeilingObjSceneTest, ALampGlowsAndTheWallsLinesComeInTheirOrder)
{
    CTempHome home;
    WriteWhole(home / "c.mtl", "newmtl ceiling0\nmap_Kd 9_roof.tif\n\nnewmtl lamp0\nKe 1 1 1\nmap_Kd 9_roof.tif\n");
    // The lamp reuses the ceiling's face, so the two meshes differ in material alone. Vertices 4
    // to 6 belong to the walls group, whose "l" entries are the wall lines.
    WriteWhole(home / "c.obj", "mtllib c.mtl\ng ceiling0\nusemtl ceiling0\n"
                               "v -10 2400 -10\nvt 0 1\nvn 0 -1 0\nv 4410 2400 -10\nvt 1 1\nvn 0 -1 0\n"
                               "v -10 2400 3810\nvt 0 0\nvn 0 -1 0\nf 1/1/1 2/2/2 3/3/3\n"
                               "g lamp0\nusemtl lamp0\nf 1/1/1 2/2/2 3/3/3\n"
                               "g walls\nv -10 0 -10\nvt 0 0\nvn 0 1 0\nv -10 0 3810\nvt 0 0\nvn 0 1 0\n"
                               "v 4410 0 -10\nvt 0 0\nvn 0 1 0\nl 4/4/4 5/5/5\nl 6/6/6 4/4/4\n");
    std::string scene, error;
    std::vector<SWallLine> walls;
    ASSERT_TRUE(CeilingObjScene(home / "c.obj", "SvMatte", scene, walls, error)) << error;
    // The ceiling keeps its plain finish; the lamp glows.
    const size_t lamp = scene.find("emission 1");
    ASSERT_NE(lamp, std::string::npos);
    // The first "emission" of any strength is the lamp's, so the ceiling's material has none.
    EXPECT_EQ(scene.find("emission"), lamp);
    // The position lies behind the start of the second mesh, which places the glow in the lamp's
    // mesh.
    EXPECT_GT(lamp, scene.find("mesh2", scene.find("mesh2") + 1));
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].start.x, -10);
    // The file's third coordinate becomes the plan's y, and wall lines stay in millimetres: vertex
    // 5 at -10 0 3810 gives y 3810.
    EXPECT_EQ(walls[0].end.y, 3810);
    EXPECT_EQ(walls[1].start.x, 4410);
    EXPECT_EQ(walls[1].end.y, -10);
}

TEST(PlacedWallLineTest, TheMeshFilesLinesWinOverTheOutlineWhenThereIsOnePerWall)
{
    SRoomJob job;
    job.outline = {{0, 0}, {4400, 0}, {4400, 3800}, {0, 3800}};
    // Two walls in a room of four corners: the number of lines is compared with the walls, not
    // with the corners.
    job.walls.resize(2);
    job.walls[1].corner = 1;
    SWallLine line;
    ASSERT_TRUE(PlacedWallLine(job, 1, line));
    // No lines from the mesh file yet, so the outline decides: wall 1 starts at corner 1 and runs
    // from 4400,0 to 0,0.
    EXPECT_EQ(line.start.x, 4400);
    EXPECT_EQ(line.end.x, 0);
    job.wallLines = {{{-10, -10}, {-10, 3810}}, {{4410, -10}, {-10, -10}}};
    ASSERT_TRUE(PlacedWallLine(job, 1, line));
    EXPECT_EQ(line.start.x, 4410);
    EXPECT_EQ(line.end.y, -10);
    // Index 2 is one past the last wall, so there is no line to give.
    EXPECT_FALSE(PlacedWallLine(job, 2, line));
    job.wallLines.pop_back();  // not one per wall: the outline's
    ASSERT_TRUE(PlacedWallLine(job, 1, line));
    EXPECT_EQ(line.start.x, 4400);
}

}  // namespace
