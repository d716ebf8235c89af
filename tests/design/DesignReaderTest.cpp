// The design reader on real text: defaults, read rules and malformed data.
#include <cmath>
#include "DesignWriter.h"
#include "DesignFixture.h"
#include "InvalidArgument.h"

namespace {

using DesignReaderTest = DesignTest;

// Each wall takes its position in the list as corner index _cq, and they share the same band text,
// so Walls(2, band) gives corners 0 and 1 with equal bands. A count of 0 leaves an empty _dh, and
// without bands a wall still has its empty _cr.
std::string Walls(int count, const std::string& bands = "")
{
    std::string walls = "<_dh>";
    for (int i = 0; i < count; ++i) walls += "<_cp _cq=\"" + std::to_string(i) + "\"><_cr>" + bands + "</_cr></_cp>";
    return walls + "</_dh>";
}

// The outline here is the one saved with the room data, separate from the current outline on the
// root element. The default equals the current one (1000 to 4000 by 1000 to 3000), so the offset
// between them is zero unless a test passes another outline. The view state is put in first, so a
// test gives just the elements it is about.
std::string RoomData(const std::string& inside, const std::string& outline = "1000,1000 4000,1000 4000,3000 1000,3000")
{
    return "<_dg _am=\"" + outline + "\">" + DesignTest::ViewState() + inside + "</_dg>";
}

TEST_F(DesignReaderTest, DefaultRoomWithoutRoomData)
{
    auto d = Read(Room(""));
    ASSERT_EQ(d->walls.size(), 4u);
    for (const auto& wall : d->walls) {
        ASSERT_EQ(wall->parts.size(), 3u);
        // The negative keys belong to types the reader has ready itself; no band in the text asks
        // for them here.
        EXPECT_EQ(wall->parts[0]->type->key, -2);
        EXPECT_EQ(wall->parts[1]->type->key, -3);
        EXPECT_DOUBLE_EQ(wall->parts[1]->band.offset, 1600);
        EXPECT_EQ(wall->parts[2]->type->key, -4);
        EXPECT_DOUBLE_EQ(wall->parts[2]->band.height, 600);
        EXPECT_DOUBLE_EQ(wall->height, 2400);
    }
    EXPECT_EQ(d->floor->type->key, -5);
    EXPECT_FALSE(d->viewState);
    ASSERT_EQ(d->lights.size(), 1u);
    const CSolidLight& l = *d->lights[0];
    EXPECT_TRUE(l.centered);
    EXPECT_TRUE(l.enabled);
    // The light stands over the middle of the room: x is (1000 + 4000) / 2 = 2500 and z is (1000 +
    // 3000) / 2 = 2000. The y coordinate is the height.
    EXPECT_EQ(l.light.Position, irr::core::vector3df(2500, 1400, 2000));
    EXPECT_EQ(l.light.Radius, 100000);
    EXPECT_EQ(l.light.Attenuation, irr::core::vector3df(0, 0.002f, 0));
    EXPECT_EQ(l.light.SpecularColor.r, 0);
    EXPECT_EQ(l.light.DiffuseColor.r, 1);
    // The default lights are a list of their own beside the room's lights. Without room data both
    // get one light in the same place.
    ASSERT_EQ(d->defaultLights.size(), 1u);
    EXPECT_EQ(d->defaultLights[0]->light.Position, l.light.Position);
}

TEST_F(DesignReaderTest, EmptyOrBlankTextGivesTheDefaultDesign)
{
    // Blank text is not an error, unlike text that has characters but no element. It gives a
    // design with a top design and both lights, but without an outline and therefore without
    // walls.
    for (const char* text : {"", " ", "\r\n\t  \n"}) {
        auto d = Read(text);
        EXPECT_TRUE(d->walls.empty()) << text;
        EXPECT_TRUE(d->TopDesign()->outline.empty());
        EXPECT_EQ(d->lights.size(), 1u);
        EXPECT_EQ(d->defaultLights.size(), 1u);
    }
    // A default string view has a null data pointer as well as length 0, so this also covers a
    // host that passes no text.
    EXPECT_EQ(ReadDesign(std::u16string_view())->lights.size(), 1u);
    EXPECT_EQ(ReadDesign(u"  \n ")->lights.size(), 1u);
}

TEST_F(DesignReaderTest, TextThatIsNotXmlIsRefusedWithTheParsersMessageAndPosition)
{
    // Lines and columns count from 1 and characters from 0: in <a><b></a> the mismatch is at the
    // name in the end tag, character 8 and so column 9. In the Chinese case the second line starts
    // at character 14, so character 21 is column 8. Five characters before it take three bytes
    // each in UTF-8, so a byte count would say 31.
    const struct {
        std::u16string text;
        const char* message;
    } cases[] = {
        {u"not xml", "No document element found at line 1, column 8 (character 7)"},
        {u"<a><b></a>", "Start-end tags mismatch at line 1, column 9 (character 8)"},
        {u"<design _ag=\"600\"", "Error parsing start element tag"},
        {u"<?xml version=\"1.0\"?>", "No document element found"},
        // The position counts the host's characters, not the bytes the parser made of them.
        {u"<设计 _a1=\"客厅\">\n  <墙></设计>", "Start-end tags mismatch at line 2, column 8 (character 21)"},
    };
    for (const auto& c : cases) {
        try {
            // The call must throw. If it returns, the next line records a failure and the loop
            // goes on with the other cases. An exception of another type is not caught here and
            // fails the test.
            ReadDesign(c.text);
            ADD_FAILURE() << "no error for case " << c.message;
        } catch (const CInvalidArgument& e) {
            // The reader's own wording and the parser's message must both be in the text, since
            // the caller sees nothing but this string.
            EXPECT_NE(std::string(e.what()).find("not well-formed XML"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Read("<a><b></a>"), CInvalidArgument);
}

TEST_F(DesignReaderTest, Utf16TextIsRead)
{
    // The root's name is not checked: this one is Chinese, and other tests use design or d. Four
    // corners and no room data give four default walls.
    auto d = ReadDesign(u"<设计 _a1=\"客厅\" _ag=\"600\" _af=\"600\" _am=\"0,0 600,0 600,600 0,600\"/>");
    EXPECT_EQ(d->walls.size(), 4u);
    EXPECT_EQ(d->name, "客厅");  // the C locale of the tests counts as UTF-8
    // A leading byte order mark and a declaration naming UTF-16 must not stop the parser, although
    // it works on bytes converted from the host's text. Three corners give three walls.
    auto marked = ReadDesign(u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?><d _ag=\"600\" _af=\"600\" "
                             u"_am=\"0,0 600,0 600,600\"/>");
    EXPECT_EQ(marked->walls.size(), 3u);
}

TEST_F(DesignReaderTest, RootAndGridAttributes)
{
    // Flags are read without regard to case. In the column list, 9 has no comma and size and is
    // dropped without an error, which leaves two of the three entries. The grid offset is split at
    // a space instead of a comma.
    auto d = Read(Room("", "_ah=\"TRUE\" _ak=\"true\" specialGridCols=\"4,100 -2,50 9\" realGridOffset=\"10 20\" "
                           "hoist=\"0.1\" indent=\"5\" bendHeight=\"300\" _as=\"15\""));
    EXPECT_TRUE(d->roof->freeLayout);
    EXPECT_TRUE(d->roof->stripDirection);
    const CRoofDesign& top = *d->TopDesign();
    ASSERT_EQ(top.specialColumns.size(), 2u);
    EXPECT_EQ(top.specialColumns[0].index, -2);  // kept in ascending order
    EXPECT_DOUBLE_EQ(top.gridOrigin.x, 10);
    EXPECT_DOUBLE_EQ(top.gridOrigin.y, 20);
    // The value passes through single precision, and 0.1f widened to double is not equal to 0.1.
    // An exact comparison with 0.1 would fail here.
    EXPECT_EQ(top.hoist, static_cast<double>(0.1f));
    EXPECT_EQ(top.indent, 5);
    EXPECT_EQ(top.gridRotation, 15);

    // Without hoist the other three are not read; _ak needs _ah.
    auto plain = Read(Room("", "_ak=\"true\" indent=\"5\" _as=\"15\""));
    EXPECT_FALSE(plain->roof->stripDirection);
    EXPECT_EQ(plain->TopDesign()->indent, 0);
    EXPECT_EQ(plain->TopDesign()->gridRotation, 0);
}

TEST_F(DesignReaderTest, TilesAndHostsRelativeToTheFirstCell)
{
    // The room starts at column 1, row 1 (1000 lies in cell 1 of a 600 grid).
    auto d = Read(Room("<_an><t _ar=\"101\" _at=\"0\" _au=\"010\"/><t _ar=\"102\" _as=\"90\" _at=\"2\" _me=\"300\" _mf=\"600\"/>"
                       "<t _ar=\"999\"/></_an>"
                       "<_ao><h _b3=\"301\" _at=\"1\" _au=\"1\" _df=\"010\"/><h _b3=\"301\" _b4=\"150\" _b5=\"75.5\" _df=\"3\"/>"
                       "<h _b3=\"77\"/></_ao>"));
    const CRoofDesign& top = *d->TopDesign();
    // Cells in the text count from the room's first cell, while the design keeps them counted from
    // the grid's origin. The reader therefore adds 1 to both column and row: _at 0 becomes column
    // 1 and _at 2 becomes column 3.
    EXPECT_EQ(top.firstColumn, 1);
    // Key 999 names no known tile, so that entry is skipped and the other two stay.
    ASSERT_EQ(top.tiles.size(), 2u);
    EXPECT_EQ(top.tiles[0]->column, 1);
    EXPECT_EQ(top.tiles[0]->row, 9);  // "010" is octal 8, plus the first row
    EXPECT_EQ(top.tiles[0]->width, 600);
    // Width and height keep their unturned values, 300 by 600, even at 90 degrees. The turn shows
    // just in the cells covered.
    EXPECT_EQ(top.tiles[1]->width, 300);
    EXPECT_EQ(top.tiles[1]->height, 600);
    EXPECT_EQ(top.tiles[1]->lastColumn, 3);  // turned: 600 along x
    ASSERT_EQ(top.hosts.size(), 2u);
    // _df follows the same number rule as the rows: a leading 0 means octal, so 010 is 8. A
    // light's _d3 must match this key to find its host.
    EXPECT_EQ(top.hosts[0]->key, 8);
    EXPECT_EQ(top.hosts[0]->column, 2);
    EXPECT_TRUE(top.hosts[1]->freePlacement);
    // This host has _b4 and _b5 instead of a cell, so it is placed freely. Both are measured from
    // the corner of the first cell, which lies at 1 * 600 = 600 in x and y.
    EXPECT_DOUBLE_EQ(top.hosts[1]->placedRect.left, 600 + 150);
    EXPECT_DOUBLE_EQ(top.hosts[1]->placedRect.top, 600 + 75.5);
}

TEST_F(DesignReaderTest, GridMappingDockAndHole)
{
    auto d = Read(Room("<children><m _ag=\"600\" _af=\"600\" _am=\"1600,1600 3400,1600 3400,2500 1600,2500\" "
                       "hoist=\"-100\" dock=\"2.9,5,2,7\"/></children>",
                       "specialGridCols=\"2,100 5,100\" specialGridRows=\"2,100 4,100\""));
    const CRoofDesign& top = *d->TopDesign();
    ASSERT_EQ(top.children.size(), 1u);
    const CRoofDesign& m = *top.children[0];
    ASSERT_TRUE(m.dockLeft);
    // The four dock numbers stand for left, right, top and bottom. They are cut to whole numbers,
    // so 2.9 is column 2, and then looked up among the parent's special columns or rows. A number
    // that is not found leaves that dock null without an error.
    EXPECT_EQ(m.dockLeft->index, 2);
    EXPECT_EQ(m.dockRight->index, 5);
    EXPECT_EQ(m.dockTop->index, 2);
    EXPECT_EQ(m.dockBottom, nullptr);  // row 7 is not special
    EXPECT_EQ(m.hoist, -100);
    for (const auto& side : m.sides) EXPECT_TRUE(side);
    EXPECT_EQ(top.ceilingPolygon.size(), 2u);  // the room with the mapping cut out
}

TEST_F(DesignReaderTest, WallCountFollowsTheSavedOutline)
{
    // The size 0,0 leaves the tile size open, so the 600 by 300 checked on the copied walls cannot
    // come from this text.
    const std::string band = "<wallPart visible=\"true\" _ci=\"0\" _cj=\"2400\" _ck=\"2301\" _cl=\"0,0\"/>";
    // Four saved corners allow four walls, so the last two of the six are dropped.
    auto six = Read(Room(RoomData(Walls(6, band))));
    EXPECT_EQ(six->walls.size(), 4u);

    auto two = Read(Room(RoomData(Walls(2, band))));
    ASSERT_EQ(two->walls.size(), 4u);
    // The two walls not written are filled in with copies of a written one. Each copy gets its own
    // corner index, 2 and 3, and keeps the single band.
    for (int i = 2; i < 4; ++i) {
        const CWall& w = *two->walls[i];
        EXPECT_EQ(w.cornerIndex, i);
        ASSERT_EQ(w.parts.size(), 1u);
        EXPECT_EQ(w.parts[0]->type->key, kWallTile);
        EXPECT_EQ(w.parts[0]->tileWidth, 600);  // the copy takes the model's size
        EXPECT_EQ(w.parts[0]->tileHeight, 300);
    }

    // An empty _dh is refused when the saved outline has corners; it does not fall back to the
    // default walls.
    EXPECT_THROW(Read(Room(RoomData("<_dh/>"))), CInvalidArgument);
    // With an empty saved outline even three written walls give none, although the current outline
    // still has four corners.
    auto none = Read(Room(RoomData(Walls(3), "")));
    EXPECT_TRUE(none->walls.empty());
}

TEST_F(DesignReaderTest, WallsFollowTheIndentedOutline)
{
    // The hoist of 0 has to be there, because indent is read only together with hoist.
    auto d = Read(Room(RoomData(Walls(4)), "hoist=\"0\" indent=\"10\""));
    ASSERT_EQ(d->walls.size(), 4u);
    const CWall& w = *d->walls[0];
    // The indent moves each side outwards by 10, so the corner 1000,1000 becomes 990,990 and
    // 1000,3000 becomes 990,3010. The wall between them is 3010 - 990 = 2020 long, and its local
    // bounds take that length and the wall height of 2400.
    EXPECT_DOUBLE_EQ(w.start.x, 990);
    EXPECT_DOUBLE_EQ(w.start.y, 990);
    // The outline is clockwise as seen with y down (negative area): wall 0 runs to the last corner.
    EXPECT_TRUE(d->TopDesign()->negativeArea);
    EXPECT_DOUBLE_EQ(w.end.x, 990);
    EXPECT_DOUBLE_EQ(w.end.y, 3010);
    EXPECT_DOUBLE_EQ(w.angle, 90);
    EXPECT_DOUBLE_EQ(w.length, 2020);
    EXPECT_DOUBLE_EQ(w.localBounds.right, 2020);
    EXPECT_DOUBLE_EQ(w.localBounds.bottom, 2400);
}

TEST_F(DesignReaderTest, BandsAndOpeningsOfAWall)
{
    auto d = Read(Room(RoomData("<_dh><_cp _cq=\"1\"><_cr>"
                                "<wallPart _ch=\"true\" visible=\"\" _ci=\"0\" _cj=\"1000\" _ck=\"2301\" _cl=\"300,150\"/>"
                                "<wallPart visible=\"true\" _ci=\"1000\" _cj=\"200\" _ck=\"4242\"/>"
                                "<wallPart visible=\"TRUE\" _ci=\"1200\" _cj=\"1200\" _ck=\"-4\"/></_cr>"
                                "<_cs><_cm _ck=\"2201\" _cn=\"500,300\" _co=\"\"/><_cm _ck=\"5555\" _cn=\"1\"/></_cs>"
                                "</_cp></_dh>")));
    ASSERT_EQ(d->walls.size(), 4u);
    const CWall& w = *d->walls[0];
    // The wall is first in the list but keeps the corner index written in its text. The other
    // three walls are filled in.
    EXPECT_EQ(w.cornerIndex, 1);
    ASSERT_EQ(w.parts.size(), 2u);  // the unknown band is left out, the others stay
    // An empty visible does not hide this band, because _ch is true beside it.
    EXPECT_TRUE(w.parts[0]->band.visible);
    EXPECT_EQ(w.parts[0]->tileWidth, 300);
    EXPECT_EQ(w.parts[1]->type->key, -4);
    // Key 5555 is unknown and left out. Its _cn holds one number instead of two, yet this raises
    // no error.
    ASSERT_EQ(w.flatFacilities.size(), 1u);
    EXPECT_DOUBLE_EQ(w.flatFacilities[0]->x, 500);
    // An empty _co leaves the width at 0, which means the opening has no size of its own; Size()
    // then gives that of its model.
    EXPECT_EQ(w.flatFacilities[0]->width, 0);
}

TEST_F(DesignReaderTest, MalformedRoomDataNamesTheProblem)
{
    // Each message fragment names the attribute or value at fault. The cases cover too few numbers
    // in a list, a corner index outside 0 to 3, a grid size of 0, a point without a comma and a
    // missing attenuation. The bad facility size uses the known key 2001, since an entry with an
    // unknown key is skipped in spite of a bad size.
    const struct {
        std::string xml;
        const char* message;
    } cases[] = {
        {Room(RoomData(Walls(4) + "<_di><f _ck=\"2001\" _cv=\"1,2\" _cn=\"0,0,0\"/></_di>")), "facility size _cv"},
        {Room(RoomData("<_dh><_cp _cq=\"9\"/></_dh>")), "wall corner index 9"},
        {Room(RoomData("<_dh><_cp _cq=\"-1\"/></_dh>")), "wall corner index -1"},
        {"<d _ag=\"0\" _af=\"600\" _am=\"0,0 10,0 10,10\"/>", "grid size 0 x 600"},
        {"<d _ag=\"600\" _af=\"600\" _am=\"1,1 2\"/>", "no comma"},
        {Room("", "realGridOffset=\"5\""), "realGridOffset"},
        {Room("<children><m _ag=\"600\" _af=\"600\" dock=\"1,2,3\"/></children>"), "dock"},
        {Room("<_dg _am=\"\"><_dk><_dn _do=\"0,0,0\" _cn=\"0,0,0\"/></_dk></_dg>"), "_dn/_do"},
        {Room(RoomData(Walls(4) + "<_dj><l _cn=\"0,0,0\" _d5=\"1,1,1,1\"/></_dj>")), "attenuation _d9"},
        {Room(RoomData("<_ct _ck=\"2302\" _cl=\"5\"/>" + Walls(4))), "_ct/_cl"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.xml);
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const CInvalidArgument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(DesignReaderTest, FacilitiesOnAndOffWalls)
{
    // The saved outline lies 100 right of and 50 below the current one: offset (100, 0, 50).
    auto d = Read(Room(RoomData(Walls(4) +
                                    "<_di>"
                                    "<f _ck=\"2001\" _cv=\"800,900,700\" _cn=\"10,0,20\" _as=\"45\"/>"
                                    "<f _ck=\"2002\" _cv=\"600,700,300\" _cn=\"500,1500,0\" _as=\"0\" _cw=\"1\" _cx=\"0\"/>"
                                    "<f _ck=\"2001\" _cv=\"1,1,1\" _cn=\"0,0,0\" _cw=\"7\" _cx=\"2\" _cy=\"300,0,400\" _cz=\"90\"/>"
                                    "<f _ck=\"4444\" _cv=\"1\"/>"
                                    "</_di>",
                                "1100,1050 4100,1050 4100,3050 1100,3050")));
    ASSERT_EQ(d->facilities.size(), 3u);  // the unknown key is skipped
    const CSolidFacility& free = *d->facilities[0];
    // The offset is added to items in room coordinates: 10 + 100 = 110 and 20 + 50 = 70. The
    // height stays.
    EXPECT_EQ(free.position, irr::core::vector3df(110, 0, 70));
    EXPECT_EQ(free.angle, 45);
    EXPECT_EQ(free.wall, nullptr);
    // Without a zoom in the text the facility gets -1, and the writer writes -1 back.
    EXPECT_EQ(free.customZoom, -1);

    const CSolidFacility& cabinet = *d->facilities[1];
    ASSERT_EQ(cabinet.wall, d->walls[1].get());
    EXPECT_EQ(cabinet.position, irr::core::vector3df(500, 1500, 0));  // wall frame: no offset
    EXPECT_EQ(d->walls[1]->facilities.size(), 1u);
    EXPECT_EQ(d->walls[1]->openings.size(), 1u);  // kind 5 cuts the bands
    // The position is the middle of the lower edge. The left side is 500 - 600 / 2 = 200, and the
    // upper edge is 1500 + 700 = 2200 above the floor. The rectangle counts down from the top of
    // the wall, hence 2400 - 2200.
    EXPECT_DOUBLE_EQ(cabinet.openingRect.left, 200);
    EXPECT_DOUBLE_EQ(cabinet.openingRect.top, 2400 - 2200);

    // There is no wall 7, so the facility becomes free-standing and takes its room placement from
    // _cy and _cz. The offset applies again: 300 + 100 = 400 and 400 + 50 = 450.
    const CSolidFacility& lost = *d->facilities[2];
    EXPECT_EQ(lost.wall, nullptr);
    EXPECT_EQ(lost.position, irr::core::vector3df(400, 0, 450));
    EXPECT_EQ(lost.angle, 90);
    EXPECT_EQ(lost.wallSide, 2);
}

TEST_F(DesignReaderTest, LightPlacement)
{
    const std::string lights =
        "<_dj>"
        "<l _d1=\"true\" _d2=\"true\" _cn=\"1,1500,1\" _d5=\"1,0.5,0.25,1\" _d8=\"5000\" _d9=\"1,0.01,0\" "
        "_da=\"10\" _db=\"30\" _d4=\"1\"/>"
        "<l _d2=\"true\" _d3=\"5\" _cn=\"0,2300,0\" _d5=\"1,1,1,1\" _d9=\"0,0.002,0\"/>"
        "<l _d1=\"true\" _d2=\"\" _d3=\"6\" _cn=\"9,9,9\" _d5=\"0,0,0,0\" _d9=\"0,0,0\"/>"
        "<l _d3=\"0\" _cn=\"10,20,30\" _d5=\"1,1,1,1\" _d9=\"1,0,0\" _d4=\"17\"/>"
        "</_dj><defaultSolidLights><l _d2=\"true\" _cn=\"1,2,3\" _d5=\"1,1,1,1\" _d9=\"1,0,0\"/></defaultSolidLights>";
    auto d = Read(Room("<_ao><h _b3=\"301\" _at=\"1\" _au=\"1\" _df=\"5\"/></_ao>" + RoomData(Walls(4) + lights)));
    ASSERT_EQ(d->lights.size(), 4u);
    const irr::video::SLight& centered = d->lights[0]->light;
    // A centred light takes x and z from the middle of the room and keeps just its height of 1500.
    // The written 1 and 1 are ignored.
    EXPECT_EQ(centered.Position, irr::core::vector3df(2500, 1500, 2000));
    EXPECT_EQ(centered.Type, irr::video::ELT_SPOT);
    EXPECT_EQ(centered.DiffuseColor.g, 0.5f);
    EXPECT_EQ(centered.Radius, 5000);
    EXPECT_EQ(centered.OuterCone, 30);
    EXPECT_EQ(centered.Falloff, 2);  // written only: engine default

    const CSolidLight& lamp = *d->lights[1];
    // _d3 5 finds the host with _df 5, and the link is set in both directions. The lamp takes x
    // and z from its host, whose cell starts at 2 * 600 = 1200, and keeps its height of 2300.
    ASSERT_TRUE(lamp.host);
    EXPECT_EQ(lamp.host->light, &lamp);
    EXPECT_EQ(lamp.light.Position, irr::core::vector3df(1350, 2300, 1350));

    const CSolidLight& orphan = *d->lights[2];  // its lamp is gone: all defaults
    EXPECT_EQ(orphan.host, nullptr);
    EXPECT_FALSE(orphan.centered);
    EXPECT_TRUE(orphan.enabled);
    EXPECT_EQ(orphan.light.Position, irr::core::vector3df(0, 0, 0));
    EXPECT_EQ(orphan.light.Radius, 100);
    EXPECT_EQ(orphan.light.DiffuseColor.b, 1);

    // A _d3 of 0 means no host, not a lost one, so the written values count. _d2 is not given,
    // which turns the light off.
    const CSolidLight& plain = *d->lights[3];
    EXPECT_FALSE(plain.enabled);
    EXPECT_EQ(plain.light.Position, irr::core::vector3df(10, 20, 30));
    EXPECT_EQ(plain.light.Type, irr::video::ELT_POINT);  // 17 is no engine light type

    // A written defaultSolidLights replaces the default light that the reader makes otherwise.
    ASSERT_EQ(d->defaultLights.size(), 1u);
    EXPECT_EQ(d->defaultLights[0]->light.Position, irr::core::vector3df(1, 2, 3));
}

TEST_F(DesignReaderTest, ViewStateAndDisplayPrefs)
{
    auto withPrefs = Read(Room("<_dg _am=\"\"><_dk _dm=\"3\" _dl=\"3\"><_dn _do=\"0.1,0.2,0.3,0.9\" _cn=\"1,2,3\"/>"
                               "<_dq _dr=\"30\" _cn=\"4,5,6\"/><displayPrefs fov=\"60\" _d6=\"0xFF\" "
                               "simpleLighting=\"TRUE\"/></_dk></_dg>"));
    // An empty saved outline needs no walls, so the room data can hold the view state alone.
    const SViewState& s = *withPrefs->viewState;
    EXPECT_EQ(s.workMode, 3);
    EXPECT_EQ(s.orientation.W, 0.9f);
    EXPECT_EQ(s.eye, irr::core::vector3df(4, 5, 6));
    EXPECT_EQ(s.yaw, 30);
    EXPECT_FALSE(s.showWholeRoom);
    EXPECT_EQ(s.prefs.fov, 60);
    // The colour may be written in hexadecimal. The writer writes it in decimal.
    EXPECT_EQ(s.prefs.ambientColor, 0xFFu);
    EXPECT_TRUE(s.prefs.simpleLighting);
    EXPECT_FALSE(s.prefs.roofUseLighting);  // present element: the reader's defaults
    EXPECT_EQ(s.prefs.eyeAboveFloor, 0);

    auto without = Read(Room("<_dg _am=\"\">" + ViewState() + "</_dg>"));
    EXPECT_EQ(without->viewState->prefs.fov, 72.0);  // absent element: the record's defaults
    EXPECT_TRUE(without->viewState->prefs.roofUseLighting);
    EXPECT_TRUE(without->viewState->showWholeRoom);
}

TEST_F(DesignReaderTest, MovingSettingsKeepTheirDefaultsWhenNotWritten)
{
    // Files of older versions have the element but not these attributes.
    const SDisplayPrefs older = Read(Room("<_dg _am=\"\"><_dk><_dn _do=\"0,0,0,1\" _cn=\"0,0,0\"/><_dq _cn=\"0,0,0\"/>"
                                          "<displayPrefs fov=\"60\"/></_dk></_dg>"))
                                    ->viewState->prefs;
    // These two stay true when missing, unlike roofUseLighting, which becomes false in an element
    // that lacks it.
    EXPECT_TRUE(older.keepRoomUpright);
    EXPECT_TRUE(older.proportionalZoom);
    EXPECT_FALSE(older.walkThroughWalls);
    // The settings are taken by value, so they do not depend on how long the returned design
    // lives.
    const SDisplayPrefs turned = Read(Room("<_dg _am=\"\"><_dk><_dn _do=\"0,0,0,1\" _cn=\"0,0,0\"/><_dq _cn=\"0,0,0\"/>"
                                           "<displayPrefs keepRoomUpright=\"false\" proportionalZoom=\"FALSE\" "
                                           "walkThroughWalls=\"true\"/></_dk></_dg>"))
                                     ->viewState->prefs;
    EXPECT_FALSE(turned.keepRoomUpright);
    EXPECT_FALSE(turned.proportionalZoom);
    EXPECT_TRUE(turned.walkThroughWalls);
    // What the writer writes comes back: false is written as an empty text.
    for (bool on : {false, true}) {
        // With on false the three settings all differ from their defaults, so one that got lost on
        // the way would show. With on true they equal the defaults.
        auto design = Read(Room("<_dg _am=\"\">" + ViewState() + "</_dg>"));
        design->viewState->prefs.keepRoomUpright = on;
        design->viewState->prefs.proportionalZoom = on;
        design->viewState->prefs.walkThroughWalls = !on;
        const std::string written = WriteDesignUtf8(*design);
        // Only the _dk element is cut out and put into a room with an empty outline. The 6 is the
        // length of its end tag, which has to be part of the cut.
        const size_t from = written.find("<_dk"), to = written.find("</_dk>");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
        const std::string state = written.substr(from, to + 6 - from);
        const SDisplayPrefs back = Read(Room("<_dg _am=\"\">" + state + "</_dg>"))->viewState->prefs;
        EXPECT_EQ(on, back.keepRoomUpright);
        EXPECT_EQ(on, back.proportionalZoom);
        EXPECT_EQ(!on, back.walkThroughWalls);
    }
}

}  // namespace
