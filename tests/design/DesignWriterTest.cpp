// The room element the writer returns, and reading it back.
#include <sstream>
#include <pugixml.hpp>
#include "DesignFixture.h"

namespace {

using DesignWriterTest = DesignTest;

// Puts a written "_dg" in place of the room element of a design text (the host keeps its
// ceiling and stores the returned room).
std::string WithRoom(const std::string& design, const std::string& room)
{
    // The room is parsed as a document of its own, so its element has to be copied into the
    // design's tree and cannot just be linked there.
    pugi::xml_document doc, part;
    doc.load_string(design.c_str());
    part.load_string(room.c_str());
    pugi::xml_node root = doc.document_element();
    // The old room has to go first, or the design would hold two _dg elements. The new one becomes
    // the last child, behind the hosts its lights refer to.
    root.remove_child("_dg");
    root.append_copy(part.document_element());
    std::ostringstream out;
    // Raw format adds no line breaks or indents, and the declaration is left out.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// The design leaves several things open for the reader to fill in: only wall 0 is written, one
// band has size 0,0, the opening has no size, and there are no display settings. The light names
// host 5, which stands in the ceiling and not in the room.
const char* const kSmall =
    "<design _ag=\"600\" _af=\"600\" _am=\"1000,1000 4000,1000 4000,3000 1000,3000\">"
    "<_ao><h _b3=\"301\" _at=\"1\" _au=\"1\" _df=\"5\"/></_ao>"
    "<_dg _am=\"1000,1000 4000,1000 4000,3000 1000,3000\">"
    "<_dk _dm=\"1\" _dl=\"3\"><_dn _do=\"0,0,0,1\" _cn=\"0,5000,0\" _dp=\"true\"/><_dq _dr=\"10\" _ds=\"-5\" _cn=\"1,2,3\"/></_dk>"
    "<_ct _ck=\"2302\"/>"
    "<_dh><_cp _cq=\"0\"><_cr><wallPart visible=\"true\" _ci=\"0\" _cj=\"2400\" _ck=\"2301\" _cl=\"0,0\"/>"
    "<wallPart _ch=\"true\" _ci=\"2400\" _cj=\"0\" _ck=\"2301\" _cl=\"300,150\"/></_cr>"
    "<_cs><_cm _ck=\"2201\" _cn=\"500,300\" _co=\"\"/></_cs></_cp></_dh>"
    "<_di><f _ck=\"2002\" _cv=\"600,700,300\" _cn=\"500,1500,0\" _as=\"0\" _cw=\"0\" _cx=\"0\" emissive=\"30\"/></_di>"
    "<_dj><l _d2=\"true\" _d3=\"5\" _cn=\"0,2300,0\" _d5=\"1,1,1,1\" _d9=\"0,0.002,0\" _d8=\"100000\"/></_dj>"
    "</_dg></design>";

TEST_F(DesignWriterTest, ElementsAndAttributesInTheirOrder)
{
    auto d = Read(kSmall);
    const std::string out = WriteDesignUtf8(*d);
    // The open sizes are written as the model's: 0,0 becomes 600,300, and the empty _co becomes
    // 900,2100. The second band keeps its own 300,150. Walls 1 to 3 repeat these bands but not the
    // opening, so their _cs is empty.
    const std::string wall0 =
        "<_cp _cq=\"0\"><_cr><wallPart visible=\"true\" _ci=\"0\" _cj=\"2400\" _ck=\"2301\" _cl=\"600,300\"/>"
        "<wallPart visible=\"\" _ci=\"2400\" _cj=\"0\" _ck=\"2301\" _cl=\"300,150\"/></_cr>"
        "<_cs><_cm _ck=\"2201\" _cn=\"500,300\" _co=\"900,2100\"/></_cs></_cp>";
    // The aligned rectangle is the outline widened to whole cells of 600: 1000 goes down to 600,
    // 4000 up to 4200, and 3000 is already 5 * 600. The facility gets its room placement besides
    // its wall position: wall 0 runs along z from 1000,1000, so 500 along it is z 1500. Facilities
    // and lights come out as _cu and _d0, although they were read from elements named f and l.
    const std::string expected =
        "<_dg _am=\"1000,1000 4000,1000 4000,3000 1000,3000\" "
        "alignedBoundRRect=\"600,600,4200,3000\">"
        "<_dk _dl=\"3\" _dm=\"1\" pictureExtent=\"0,0\">"
        "<_dn _do=\"0,0,0,1\" _cn=\"0,5000,0\" _dp=\"true\"/>"
        "<_dq _dr=\"10\" _ds=\"-5\" _cn=\"1,2,3\"/>"
        "<displayPrefs fov=\"72\" _d6=\"8421504\" eyeAboveFloor=\"1.35\" roofUseLighting=\"true\" "
        "roofBackSemitransparent=\"true\" roofBackAlphaPercent=\"50\" simpleLighting=\"true\" invertTop=\"\" "
        "gammaCorrection=\"\" keepRoomUpright=\"true\" proportionalZoom=\"true\" walkThroughWalls=\"\"/></_dk>"
        "<_ct _ck=\"2302\" _cl=\"400,400\"/>"
        "<_dh>" +
        wall0 +
        "<_cp _cq=\"1\"><_cr><wallPart visible=\"true\" _ci=\"0\" _cj=\"2400\" _ck=\"2301\" _cl=\"600,300\"/>"
        "<wallPart visible=\"\" _ci=\"2400\" _cj=\"0\" _ck=\"2301\" _cl=\"300,150\"/></_cr><_cs/></_cp>"
        "<_cp _cq=\"2\"><_cr><wallPart visible=\"true\" _ci=\"0\" _cj=\"2400\" _ck=\"2301\" _cl=\"600,300\"/>"
        "<wallPart visible=\"\" _ci=\"2400\" _cj=\"0\" _ck=\"2301\" _cl=\"300,150\"/></_cr><_cs/></_cp>"
        "<_cp _cq=\"3\"><_cr><wallPart visible=\"true\" _ci=\"0\" _cj=\"2400\" _ck=\"2301\" _cl=\"600,300\"/>"
        "<wallPart visible=\"\" _ci=\"2400\" _cj=\"0\" _ck=\"2301\" _cl=\"300,150\"/></_cr><_cs/></_cp>"
        "</_dh>"
        "<_di><_cu _ck=\"2002\" _cv=\"600,700,300\" _cn=\"500,1500,0\" "
        "_as=\"0\" customZoom=\"-1\" _cw=\"0\" _cx=\"0\" _cy=\"1000,1500,1500\" _cz=\"90\" "
        "emissive=\"30\"/></_di>"
        "<_dj><_d0 _d1=\"\" _d2=\"true\" _d3=\"5\" _d4=\"0\" _cn=\"1350,2300,1350\" "
        "_d5=\"1,1,1,1\" _d6=\"0,0,0,1\" "
        "_d7=\"1,1,1,1\" _d8=\"100000\" _d9=\"0,0.002,0\" _da=\"0\" "
        "_db=\"0\" _dc=\"2\" _dd=\"0,0,1\" _de=\"true\"/></_dj>"
        "</_dg>";
    EXPECT_EQ(out, expected);
}

TEST_F(DesignWriterTest, Utf16ResultAndNoDeclaration)
{
    auto d = Read(kSmall);
    const std::u16string out = WriteDesign(*d);
    // The text starts with the room element itself, without a byte order mark or declaration
    // before it.
    EXPECT_EQ(out.substr(0, 9), u"<_dg _am=");
    EXPECT_EQ(out.back(), u'>');
}

TEST_F(DesignWriterTest, ReadingTheWrittenRoomGivesTheSameRoom)
{
    auto first = Read(kSmall);
    const std::string room = WriteDesignUtf8(*first);
    auto second = Read(WithRoom(kSmall, room));
    const std::string again = WriteDesignUtf8(*second);
    // Reals come back in single precision and are written in the float's shortest form, so
    // 1.35 is written again as 1.35 and stays so.
    EXPECT_NE(again.find("eyeAboveFloor=\"1.35\""), std::string::npos);
    // The second text is compared with a third, not with the first: once read back, a room must be
    // written the same each time.
    EXPECT_EQ(WriteDesignUtf8(*Read(WithRoom(kSmall, again))), again);
    EXPECT_EQ(second->walls.size(), first->walls.size());
    // The first text had no size for this opening. The second design reads the 900 that the writer
    // put in.
    EXPECT_EQ(second->walls[0]->flatFacilities[0]->Size().width, 900);
    EXPECT_EQ(second->facilities[0]->RoomPlacement().position, first->facilities[0]->RoomPlacement().position);
    // Offset 0: free-standing items and the wall-mounted one stay where they were.
    EXPECT_EQ(second->facilities[0]->position, first->facilities[0]->position);
    ASSERT_EQ(second->lights.size(), 1u);
    // The link is looked up again by key and must lead to the second design's own host.
    EXPECT_EQ(second->lights[0]->host, second->TopDesign()->hosts[0].get());
    // No defaultSolidLights in the output: the reader makes the simple-lighting light again.
    ASSERT_EQ(second->defaultLights.size(), 1u);
    EXPECT_TRUE(second->defaultLights[0]->centered);
}

TEST_F(DesignWriterTest, IndentedCeilingKeepsFreeItemsInPlace)
{
    const std::string design =
        "<design _ag=\"600\" _af=\"600\" _am=\"1000,1000 4000,1000 4000,3000 1000,3000\" hoist=\"0\" indent=\"25\">"
        "<_dg _am=\"1000,1000 4000,1000 4000,3000 1000,3000\">" +
        ViewState() +
        "<_dh><_cp _cq=\"0\"/></_dh><_di><f _ck=\"2001\" _cv=\"1,1,1\" _cn=\"1500,0,1500\"/></_di>"
        "<_dj><l _d2=\"true\" _cn=\"2000,1000,2000\" _d5=\"1,1,1,1\" _d9=\"1,0,0\"/></_dj></_dg></design>";
    // Just one wall is written and the reader fills in the rest; the test is about the offset. If
    // the saved and the current outline differed by the indent, the free items would move by 25 in
    // x and z on each round trip.
    auto first = Read(design);
    auto second = Read(WithRoom(design, WriteDesignUtf8(*first)));
    EXPECT_EQ(second->facilities[0]->position, irr::core::vector3df(1500, 0, 1500));
    EXPECT_EQ(second->lights[0]->light.Position, irr::core::vector3df(2000, 1000, 2000));
}

TEST_F(DesignWriterTest, OrphanLightIsWrittenWithTheDefaults)
{
    // The replaced text is 7 characters long and names the light's host. No host has key 9, so the
    // light is an orphan.
    const std::string design = std::string(kSmall).replace(std::string(kSmall).find("_d3=\"5\""), 7, "_d3=\"9\"");
    auto d = Read(design);
    const std::string out = WriteDesignUtf8(*d);
    // The written radius of 100000 and the attenuation are lost to the defaults, 100 and 1,0,0.
    // _d3 is left out, so the next reading finds a light without a host instead of an orphan.
    EXPECT_NE(out.find("<_d0 _d1=\"\" _d2=\"true\" _d4=\"0\" _cn=\"0,0,0\" "
                       "_d5=\"1,1,1,1\" _d6=\"0,0,0,1\" "
                       "_d7=\"1,1,1,1\" _d8=\"100\" _d9=\"1,0,0\""),
              std::string::npos)
        << out;
}

TEST_F(DesignWriterTest, DefaultRoomWithoutViewState)
{
    auto d = Read(Room(""));
    const std::string out = WriteDesignUtf8(*d);
    // The element is written even though the design has no view state; its numbers are then 0.
    EXPECT_NE(out.find("<_dk _dl=\"0\" _dm=\"0\" pictureExtent=\"0,0\">"), std::string::npos);
    EXPECT_NE(out.find("<_ct _ck=\"-5\" _cl=\"300,300\"/>"), std::string::npos);
    // The reader made a default light for this design, but the writer leaves it out.
    EXPECT_EQ(out.find("defaultSolidLights"), std::string::npos);
    size_t lights = 0;
    // The space after the name keeps longer element names out of the count, and the search goes on
    // one character after each hit so that it ends.
    for (size_t at = out.find("<_d0 "); at != std::string::npos; at = out.find("<_d0 ", at + 1)) ++lights;
    EXPECT_EQ(lights, 1u);
}

}  // namespace
