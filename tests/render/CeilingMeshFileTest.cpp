// The ceiling's geometry file of a render job: the ceiling designs as the ceiling nodes build
// them (a raised region at its height, its bent faces standing between the two levels), each
// with its roof image, and the job writing it beside its two files.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include "CCandyType.h"
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "CeilingMeshFile.h"
#include "DesignReader.h"
#include "RenderJob.h"
#include "RenderTestSupport.h"
#include "CWall.h"

namespace {

// One corner of a face with its values already looked up, so the tests need no indices. p[1] is
// the height, while p[0] and p[2] are the plan's x and y.
struct SObjVertex {
    float p[3], t[2], n[3];
};

// What follows one usemtl line. Groups keep the order of the text, and the tests rely on the first
// being the top ceiling.
struct SObjGroup {
    std::string material;
    std::vector<SObjVertex> corners;  // three per face
};

// The groups of an OBJ text as this writer makes them (v, vt, vn with equal indices).
std::vector<SObjGroup> ReadObj(const std::string& text, bool& indicesAgree)
{
    // Flat arrays: three floats for each position, two for each texture coordinate, three for each
    // normal. They run through the whole text, since OBJ indices do not restart at a new group.
    std::vector<float> v, t, n;
    // A usemtl line opens a group named by what follows the seven characters "usemtl ". Faces are
    // added to the newest group.
    std::vector<SObjGroup> groups;
    indicesAgree = true;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        float a = 0, b = 0, c = 0;
        if (tag == "v" && words >> a >> b >> c)
            v.insert(v.end(), {a, b, c});
        else if (tag == "vt" && words >> a >> b)
            t.insert(t.end(), {a, b});
        else if (tag == "vn" && words >> a >> b >> c)
            n.insert(n.end(), {a, b, c});
        else if (tag == "usemtl")
            groups.push_back({line.substr(7), {}});
        else if (tag == "f") {
            std::string corner;
            while (words >> corner) {
                unsigned iv = 0, it = 0, in = 0;
                // OBJ indices count from 1, so "2/2/2" needs at least 6 floats in v and reads v[3]
                // to v[5]. A face may use only vertices listed before it, and a face ahead of the
                // first usemtl has no group to go to.
                if (std::sscanf(corner.c_str(), "%u/%u/%u", &iv, &it, &in) != 3 || iv != it || iv != in ||
                    iv < 1 || 3 * iv > v.size() || 2 * iv > t.size() || 3 * iv > n.size() || groups.empty()) {
                    // The bad corner is left out, which shifts the grouping by threes, so the
                    // corners mean something only while this flag is still true.
                    indicesAgree = false;
                    continue;
                }
                const size_t i = iv - 1;
                groups.back().corners.push_back(
                    {{v[3 * i], v[3 * i + 1], v[3 * i + 2]}, {t[2 * i], t[2 * i + 1]}, {n[3 * i], n[3 * i + 1], n[3 * i + 2]}});
            }
        }
    }
    return groups;
}

// The "l" lines of the group "walls": start and end in the plan (x, z), in their order.
std::vector<std::array<float, 4>> ReadWallLines(const std::string& text)
{
    // Positions are gathered from the whole text and not just from the walls group, because the
    // line indices count from the start of the file.
    std::vector<float> v;
    std::vector<std::array<float, 4>> lines;
    std::istringstream in(text);
    // The group name outlives the loop pass: it holds from its "g" line until the next one.
    std::string line, group;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        float a = 0, b = 0, c = 0;
        // The pattern below keeps the first number of each corner. In "l 5/5/5 6/6/6" the starred
        // fields are skipped and not counted, so a result of 2 means i = 5 and k = 6, and the
        // start is v[12] and v[14], its x and z.
        unsigned i = 0, k = 0;
        if (tag == "v" && words >> a >> b >> c)
            v.insert(v.end(), {a, b, c});
        else if (tag == "g")
            words >> group;
        else if (tag == "l" && group == "walls" && std::sscanf(line.c_str(), "l %u/%*u/%*u %u", &i, &k) == 2 &&
                 i >= 1 && k >= 1 && 3 * std::max(i, k) <= v.size())
            lines.push_back({v[3 * (i - 1)], v[3 * (i - 1) + 2], v[3 * (k - 1)], v[3 * (k - 1) + 2]});
    }
    return lines;
}

// A raised region of 1900 x 1300 mm, 200 mm above the ceiling, with bent edges.
const char* kRaisedRegion =
    "<design _ag=\"600\" _af=\"600\" _am=\"0,0 4400,0 4400,3800 0,3800\" specialGridCols=\"2,100 6,100\" "
    "specialGridRows=\"2,100 5,100\"><children><_ax _ag=\"600\" _af=\"600\" "
    "_am=\"1200,1200 3100,1200 3100,2500 1200,2500\" specialGridCols=\"0,100\" specialGridRows=\"0,100\" "
    "realGridOffset=\"1200,1200\" hoist=\"200\" indent=\"0\" bendHeight=\"200\" _as=\"0\" dock=\"2,6,2,5\"/>"
    "</children></design>";

class CeilingMeshFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PostBuiltInCatalog();  // the default room needs its wall tiles
    }

    void TearDown() override
    {
        // The catalog is shared by the whole process, so it is emptied for the next test.
        ClearCatalog();
    }
};

TEST_F(CeilingMeshFileTest, AFlatCeilingLiesAtTheRoomHeightFacingDownWithTheJobsCeilingImage)
{
    auto design = ReadDesignUtf8("<design _ag=\"300\" _af=\"300\" _am=\"0,0 3000,0 3000,2000 0,2000\"/>");
    ASSERT_TRUE(design && design->TopDesign());
    // The name given here becomes the prefix of the file names inside the texts, so they can be
    // checked without writing anything.
    const SCeilingMeshFile file = MakeCeilingMeshFile(*design, "77");
    EXPECT_EQ(file.objName, "77_ceiling.obj");
    EXPECT_NE(file.obj.find("mtllib 77_ceiling.mtl\n"), std::string::npos);
    EXPECT_NE(file.mtl.find("map_Kd 77_roof.tif\n"), std::string::npos);
    // The top ceiling uses the job's own roof image, so a flat ceiling brings no further images to
    // write.
    EXPECT_TRUE(file.images.empty());
    bool agree = false;
    const std::vector<SObjGroup> groups = ReadObj(file.obj, agree);
    EXPECT_TRUE(agree);
    ASSERT_EQ(groups.size(), 2u);  // the ceiling and its trim
    EXPECT_EQ(groups[1].material, "trim0");
    // The trim hangs within 10 mm below the ceiling at 2400 and never level with it.
    for (const SObjVertex& c : groups[1].corners)
        EXPECT_TRUE(c.p[1] >= 2390 && c.p[1] < 2400);
    ASSERT_FALSE(groups[0].corners.empty());
    double area = 0;
    for (size_t i = 0; i < groups[0].corners.size(); ++i) {
        const SObjVertex& c = groups[0].corners[i];
        EXPECT_FLOAT_EQ(c.p[1], 2400);
        // The normal points down, towards someone standing in the room.
        EXPECT_FLOAT_EQ(c.n[1], -1);
        EXPECT_TRUE(c.t[0] >= 0 && c.t[0] <= 1 && c.t[1] >= 0 && c.t[1] <= 1);
        // The third corner completes a triangle. Half the cross product of two edges in the plan
        // is its area: edges of 300 and 300 at a right angle give 45000. fabs makes the winding
        // irrelevant.
        if (i % 3 == 2) {
            const SObjVertex& a = groups[0].corners[i - 2];
            const SObjVertex& b = groups[0].corners[i - 1];
            area += std::fabs((b.p[0] - a.p[0]) * (c.p[2] - a.p[2]) - (c.p[0] - a.p[0]) * (b.p[2] - a.p[2])) / 2;
        }
    }
    // A gap in the triangulation would make the sum smaller than the outline's 6,000,000, and an
    // overlap would make it larger.
    EXPECT_NEAR(area, 3000.0 * 2000.0, 1);
    // The plan's top left corner is the picture's top row: OBJ's v runs upwards.
    for (const SObjVertex& c : groups[0].corners) {
        if (c.p[0] == 0 && c.p[2] == 0) {
            EXPECT_FLOAT_EQ(c.t[1], 1);
        }
    }
}

TEST_F(CeilingMeshFileTest, ARaisedRegionLiesAtItsHeightAndItsBentFacesStandBetweenTheLevels)
{
    // The region's hoist of 200 puts it at 2600, over the ceiling at 2400. Those two heights sort
    // the groups below.
    auto design = ReadDesignUtf8(kRaisedRegion);
    ASSERT_TRUE(design && design->TopDesign());
    const SCeilingMeshFile file = MakeCeilingMeshFile(*design, "5");
    bool agree = false;
    const std::vector<SObjGroup> groups = ReadObj(file.obj, agree);
    EXPECT_TRUE(agree);
    // The top ceiling, four bent faces, the region itself, each but the top with an image of its
    // own; the trims of the ceiling and of the region.
    ASSERT_EQ(groups.size(), 8u);
    // Four bent faces and the region. The top ceiling's image belongs to the job and is not in
    // this list.
    ASSERT_EQ(file.images.size(), 5u);
    for (const SCeilingMeshImage& image : file.images) {
        EXPECT_FALSE(image.design->roofImage.IsEmpty()) << image.fileName;
        EXPECT_NE(file.mtl.find("map_Kd " + image.fileName + "\n"), std::string::npos) << image.fileName;
    }
    // The groups are told apart by shape, not by position in the text, so the order after the
    // first does not matter here.
    int bentFaces = 0, regions = 0, trims = 0;
    for (const SObjGroup& group : groups) {
        ASSERT_FALSE(group.corners.empty()) << group.material;
        if (group.material.compare(0, 4, "trim") == 0) {
            // Just under the level of its ceiling design.
            const float level = group.corners[0].p[1] > 2500 ? 2600 : 2400;
            // level was chosen from the first corner, so this also catches a trim whose corners
            // are spread over both heights.
            for (const SObjVertex& c : group.corners)
                EXPECT_TRUE(c.p[1] >= level - 10 && c.p[1] < level) << group.material;
            // Two counts in one number: tens for the region's trim, ones for the ceiling's. The 11
            // expected at the end means one of each.
            trims += level == 2600 ? 10 : 1;
            continue;
        }
        // Start values outside the room's range, so the first corner replaces both low and high.
        float low = 1e9f, high = -1e9f, maxNormalY = 0;
        for (const SObjVertex& c : group.corners) {
            low = std::min(low, c.p[1]);
            high = std::max(high, c.p[1]);
            maxNormalY = std::max(maxNormalY, std::fabs(c.n[1]));
            EXPECT_NEAR(c.n[0] * c.n[0] + c.n[1] * c.n[1] + c.n[2] * c.n[2], 1, 1e-4);
        }
        // More than 1 mm between the lowest and highest corner means a standing face, since
        // ceilings and regions are level.
        if (high - low > 1) {
            ++bentFaces;
            EXPECT_NEAR(low, 2400, 1) << group.material;
            EXPECT_NEAR(high, 2600, 1) << group.material;
            // A normal without a vertical part means that the face stands upright.
            EXPECT_LT(maxNormalY, 1e-4) << group.material;
        } else if (std::fabs(low - 2600) < 1) {
            // Level at the raised height, so it is the region, and it must stay within its outline
            // of 1200 to 3100 by 1200 to 2500, give or take 1 mm.
            ++regions;
            for (const SObjVertex& c : group.corners)
                EXPECT_TRUE(c.p[0] >= 1200 - 1 && c.p[0] <= 3100 + 1 && c.p[2] >= 1200 - 1 && c.p[2] <= 2500 + 1);
        } else {
            // What remains is level at 2400. It has no counter, but of the eight groups four bent
            // faces, one region and two trims leave exactly one.
            EXPECT_NEAR(low, 2400, 1) << group.material;
        }
    }
    EXPECT_EQ(bentFaces, 4);
    EXPECT_EQ(regions, 1);
    EXPECT_EQ(trims, 11);
}

TEST_F(CeilingMeshFileTest, TheJobWritesTheCeilingsFilesBesideItsOwnTwo)
{
    CTempHome home;
    const std::string renderDir = home / "Render/";
    ASSERT_EQ(mkdir(renderDir.c_str(), 0777), 0);
    // The recorder is put where the job looks for its render program, and the chmod below makes it
    // executable so that it can be started.
    WriteWhole(home / "RenderHost", ReadWhole(SV_RECORD_START));
    ASSERT_EQ(chmod((home / "RenderHost").c_str(), 0755), 0);
    auto design = ReadDesignUtf8(kRaisedRegion);
    ASSERT_TRUE(design);
    SRenderJob job = WriteRenderJob(*design, home.Path(), renderDir, 1766080000);
    ASSERT_TRUE(job.Started()) << job.failure;
    WriteWhole(home / "go", "");  // the recorder standing in for the render program may end
    EXPECT_EQ(job.ceilingPath, renderDir + "1766080000_ceiling.obj");
    // Built a second time from the same design and name. The comparison holds only if the text
    // depends on nothing else, such as a counter that runs on between calls.
    const SCeilingMeshFile file = MakeCeilingMeshFile(*design, job.name);
    EXPECT_EQ(ReadWhole(job.ceilingPath), file.obj);
    EXPECT_EQ(ReadWhole(renderDir + "1766080000_ceiling.mtl"), file.mtl);
    for (const SCeilingMeshImage& image : file.images)
        EXPECT_TRUE(Exists(renderDir + image.fileName)) << image.fileName;
    const std::vector<std::string> names = FolderNames(renderDir);
    // The job's own two files, the obj and mtl, and one for each image: 9 for this design. Any
    // leftover or unexpected file breaks the count.
    EXPECT_EQ(names.size(), 2 + 2 + file.images.size());
}

TEST_F(CeilingMeshFileTest, TheWallsStandOnTheIndentedOutlineAndFollowAMirroredPlan)
{
    // Indented by 10 mm: the room's walls stand 10 mm outside the saved outline, which is all
    // the job's room element tells of them.
    auto design = ReadDesignUtf8("<design _ag=\"300\" _af=\"300\" _am=\"0,0 3000,0 3000,2000 0,2000\" hoist=\"0\" "
                                 "indent=\"10\" bendHeight=\"0\" _as=\"0\"/>");
    ASSERT_TRUE(design && design->TopDesign());
    // Both passes use the same design, and the second mirrors it in place. The file is made anew
    // each time, so it has to follow the walls as they are now.
    for (bool mirrored : {false, true}) {
        if (mirrored)
            design->Mirror();
        const SCeilingMeshFile file = MakeCeilingMeshFile(*design, "3");
        const std::vector<std::array<float, 4>> lines = ReadWallLines(file.obj);
        // Checked before the loop, which uses one index for both lists.
        ASSERT_EQ(lines.size(), design->walls.size());
        ASSERT_EQ(lines.size(), 4u);
        float left = 1e9f, right = -1e9f;
        for (size_t i = 0; i < lines.size(); ++i) {
            const CWall& wall = *design->walls[i];
            // The lines must match the walls in order and direction too, start to start and end to
            // end. The wall's y is the file's z.
            EXPECT_FLOAT_EQ(lines[i][0], float(wall.start.x)) << i << (mirrored ? " mirrored" : "");
            EXPECT_FLOAT_EQ(lines[i][1], float(wall.start.y)) << i;
            EXPECT_FLOAT_EQ(lines[i][2], float(wall.end.x)) << i;
            EXPECT_FLOAT_EQ(lines[i][3], float(wall.end.y)) << i;
            left = std::min({left, lines[i][0], lines[i][2]});
            right = std::max({right, lines[i][0], lines[i][2]});
        }
        // An outline from 0 to 3000 widened by the indent of 10 on both sides. A mirrored plan
        // covers the same span, so it is the wall by wall comparison that notices the mirroring.
        EXPECT_FLOAT_EQ(left, -10);
        EXPECT_FLOAT_EQ(right, 3010);
    }
}

TEST_F(CeilingMeshFileTest, ALampWhoseLightIsOnGlowsOnItsPartOfTheCeilingImage)
{
    // Replaces the built-in catalog of SetUp with one that holds only the lamp type, so both
    // fittings below are of type 301.
    ClearCatalog();
    CCatalog& catalog = TheCatalog();
    // Rows go in between the begin and post calls of the two halves, and the design is read after
    // the post, when type 301 can be found.
    catalog.CandyBegin();
    catalog.FacilityBegin();
    catalog.candyTypes.push_back(
        std::make_unique<CCandyType>(301, "lamp", 3, 0, 300, 300, 0, true, false, nullptr, 0, false));
    catalog.CandyPost();
    catalog.FacilityPost();
    auto design = ReadDesignUtf8("<design _ag=\"300\" _af=\"300\" _am=\"0,0 3000,0 3000,2000 0,2000\">"
                                 "<_ao><h _b3=\"301\" _at=\"2\" _au=\"1\" _df=\"5\"/>"
                                 "<h _b3=\"301\" _at=\"6\" _au=\"4\" _df=\"6\"/></_ao></design>");
    ASSERT_TRUE(design && design->TopDesign());
    CHost* lamp = design->TopDesign()->FindHostByKey(5);
    // Two fittings of one type, found by the keys 5 and 6 of the design text. They differ in
    // having a light, so the type alone cannot explain a glow.
    ASSERT_TRUE(lamp && design->TopDesign()->FindHostByKey(6));
    design->CreateHostLight(*lamp);  // appliance 6 has no light: a panel-like fitting, no glow
    ASSERT_TRUE(lamp->light);
    const SCeilingMeshFile file = MakeCeilingMeshFile(*design, "4");
    bool agree = false;
    const std::vector<SObjGroup> groups = ReadObj(file.obj, agree);
    EXPECT_TRUE(agree);
    std::vector<const SObjGroup*> lamps;
    for (const SObjGroup& group : groups)
        if (group.material.compare(0, 4, "lamp") == 0)
            lamps.push_back(&group);
    // One group, although there are two lamps in the design: the one without a light adds none.
    ASSERT_EQ(lamps.size(), 1u);
    EXPECT_NE(file.mtl.find("newmtl lamp0\nKa 1 1 1\nKd 1 1 1\nKe 1 1 1\n"), std::string::npos);
    // The glow takes its picture from the job's roof image, so the lamp lights up with its own
    // look and not as a plain white patch.
    EXPECT_NE(file.mtl.find("map_Ke 4_roof.tif\n"), std::string::npos);
    // Two triangles, which make up one rectangle.
    ASSERT_EQ(lamps[0]->corners.size(), 6u);
    // Two opposite corners of the placed rectangle, taken to plan coordinates. The conversion may
    // swap which one is smaller, hence the min and max below.
    const RPoint a = design->TopDesign()->ToPlan({lamp->placedRect.left, lamp->placedRect.top});
    const RPoint b = design->TopDesign()->ToPlan({lamp->placedRect.right, lamp->placedRect.bottom});
    for (const SObjVertex& c : lamps[0]->corners) {
        // 1 mm under the ceiling at 2400, so the two faces do not share a plane.
        EXPECT_FLOAT_EQ(c.p[1], 2399);  // just in front of the ceiling
        EXPECT_TRUE(c.p[0] >= std::min(a.x, b.x) - 0.1 && c.p[0] <= std::max(a.x, b.x) + 0.1) << c.p[0];
        EXPECT_TRUE(c.p[2] >= std::min(a.y, b.y) - 0.1 && c.p[2] <= std::max(a.y, b.y) + 0.1) << c.p[2];
        // Its part of the ceiling image: where the ceiling's own face has a corner at the same
        // place, the same texture coordinates.
        int same = 0;
        // groups[0] is the ceiling's own face. Positions are compared exactly, so both faces must
        // get their corners from the same values.
        for (const SObjVertex& ceiling : groups[0].corners) {
            if (ceiling.p[0] == c.p[0] && ceiling.p[2] == c.p[2]) {
                EXPECT_FLOAT_EQ(ceiling.t[0], c.t[0]);
                EXPECT_FLOAT_EQ(ceiling.t[1], c.t[1]);
                ++same;
            }
        }
        // Each lamp corner has to meet at least one ceiling corner, otherwise the texture
        // comparison above would have checked nothing.
        EXPECT_GT(same, 0);
    }
    // The light stays on the lamp and is merely switched off. That alone must remove the lamp
    // material from a newly made file.
    lamp->light->enabled = false;
    EXPECT_EQ(MakeCeilingMeshFile(*design, "4").mtl.find("newmtl lamp"), std::string::npos);
}

}  // namespace
