// The catalog list on a real window under Xvfb: row measures, the turned picture, the drag
// threshold, the drop, capture loss, the quarter turns and the selection rule.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/utils.h>
#include "CCatalog.h"
#include "CEntityTypeListBox.h"
#include "CatalogContextMenu.h"
#include "CodePage.h"
#include "IEntityListOwner.h"
#include "RowPicture.h"
#include "RowText.h"
#include "UiTestCatalog.h"

namespace {

::testing::Environment* const wxEnv = ::testing::AddGlobalTestEnvironment(new CWxEnvironment);

// Feeds made-up mouse and menu events to a catalog list in a real frame, with a fake owner that
// records what the list reports. A typical test fills the list with SetEntries(), presses on a
// row, perhaps moves and releases, then checks the selection, the drag window and the recorded
// drops. Events carry positions in the list's client coordinates, while drops and the drag window
// are in screen coordinates. Rows and drops point at entries of the shared test catalog, so that
// catalog has to outlive the list.
struct SDrop {
    wxPoint screenPoint;
    CCommonType* entry;
    wxSize size;
};

class CFakeOwner : public IEntityListOwner {
public:
    void SetDesignWorkMode() override { ++designModeCalls; }
    // A test chooses the tab by setting the field; the list asks for it through this call.
    int CurrentCatalogTab() const override { return tab; }
    void SelectPanelType(CCandyType* type) override
    {
        panelType = type;
        ++panelSelections;
    }
    void DropEntry(const wxPoint& screenPoint, CCommonType& entry, const wxSize& size) override
    {
        drops.push_back({screenPoint, &entry, size});
    }

    int tab = 0;
    int designModeCalls = 0;
    // Counted besides the pointer, because a second call with the same type would not show in
    // panelType.
    int panelSelections = 0;
    CCandyType* panelType = nullptr;
    std::vector<SDrop> drops;
};

class EntityTypeListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PourUiTestCatalog({});
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(50, 50), wxSize(260, 600));
        list = new CEntityTypeListBox(owner);
        list->Create(frame, 1032, wxPoint(0, 0), wxSize(200, 560));
        frame->Show();
        PumpEvents();
        longPanel = TheCatalog().FindCandyType(110);
        // The expected heights start from a flat product, and several tests turn it.
        longPanel->rotation = 0;
    }

    // A test that stops between press and release leaves the mouse captured, so the capture is
    // given back before the window goes. Destroy() on a frame only schedules the deletion; pumping
    // the events carries it out while the catalog entries still exist.
    void TearDown() override
    {
        if (list->HasCapture())
            list->ReleaseMouse();
        frame->Destroy();
        PumpEvents();
        ClearUiTestCatalog();
    }

    // The handler runs inside ProcessEvent(), so its effect can be checked on the next line. The
    // real pointer does not move.
    void Mouse(wxEventType type, const wxPoint& p)
    {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetEventObject(list);
        event.SetId(list->GetId());
        // Press and motion report the left button as held; a release does not.
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION)
            event.SetLeftDown(true);
        list->GetEventHandler()->ProcessEvent(event);
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, MenuItemId(id));
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }

    // Measures with the list's own font and client width, so the expected row heights follow the
    // fonts installed instead of fixed numbers.
    int TextHeight(const CCommonType& entry)
    {
        wxClientDC dc(list);
        dc.SetFont(list->GetFont());
        return RowTextHeight(dc, wxString::FromUTF8(Utf8FromAnsi(entry.name)), list->GetClientSize().GetWidth());
    }

    // Not the true centre: a point 40 right of and 10 below the row's top left corner.
    wxPoint RowCentre(size_t row) { return list->GetItemRect(row).GetPosition() + wxPoint(40, 10); }

    CFakeOwner owner;
    wxFrame* frame = nullptr;
    // A child of the frame, which deletes it.
    CEntityTypeListBox* list = nullptr;
    CCandyType* longPanel = nullptr;
};

TEST_F(EntityTypeListBoxTest, QuarterTurnedProductSwapsItsPictureAndRowHeight)
{
    longPanel->rotation = 90;
    list->SetEntries({longPanel});
    EXPECT_EQ(wxSize(38, 150), list->PictureSize(*longPanel));
    // A row is the picture, the text below it and 2 pixels more; turned, the 150 by 38 picture
    // counts with its width as height.
    EXPECT_EQ(150 + TextHeight(*longPanel) + 2, list->GetItemRect(0).GetHeight());
    EXPECT_GT(TextHeight(*longPanel), 0);
}

TEST_F(EntityTypeListBoxTest, TurnedPictureIsDrawnClockwise)
{
    CatalogImage picture;
    ASSERT_TRUE(DecodePicture(TwoColourPicture().data(), int(TwoColourPicture().size()), picture));
    // The picture's left half (red) turns to the top, its right half (blue) to the bottom.
    const CBitmap32 box = ComposeRowPicture(picture, 38, 150, 90, 0xFFFFFFFFu);
    ASSERT_EQ(38, box.Width());
    ASSERT_EQ(150, box.Height());
    // The samples at y 20 and 130 lie well to either side of the middle at 75, clear of blending
    // where the colours meet. Pixels are ARGB, so 0xFFFF0000 is opaque red.
    EXPECT_EQ(0xFFFF0000u, box.PixelAt(19, 20));
    EXPECT_EQ(0xFF0000FFu, box.PixelAt(19, 130));
    const CBitmap32 flat = ComposeRowPicture(picture, 150, 38, 0, 0xFFFFFFFFu);
    EXPECT_EQ(0xFFFF0000u, flat.PixelAt(20, 19));
    EXPECT_EQ(0xFF0000FFu, flat.PixelAt(130, 19));
}

TEST_F(EntityTypeListBoxTest, DragImageIsNeverTurned)
{
    longPanel->rotation = 90;
    list->SetEntries({longPanel});
    Mouse(wxEVT_LEFT_DOWN, RowCentre(0));
    // The bitmap is there from the press on, before any motion.
    EXPECT_EQ(wxSize(150, 38), list->DragBitmap().GetSize());
    Mouse(wxEVT_LEFT_UP, RowCentre(0));
}

TEST_F(EntityTypeListBoxTest, TurnsWrapAndRemeasureTheRow)
{
    list->SetEntries({longPanel});
    const int flatHeight = list->GetItemRect(0).GetHeight();
    EXPECT_EQ(38 + TextHeight(*longPanel) + 2, flatHeight);
    list->SetSelection(0);
    Command(ID_TURN_RIGHT_90);
    // The angle grows to the left, so a right turn from 0 wraps to 270; three left turns from 0
    // reach the same value by 90 and 180.
    EXPECT_EQ(270, longPanel->rotation);
    EXPECT_EQ(150 + TextHeight(*longPanel) + 2, list->GetItemRect(0).GetHeight());
    EXPECT_EQ(0, list->GetSelection());

    longPanel->rotation = 0;
    for (int i = 0; i < 3; ++i)
        Command(ID_TURN_LEFT_90);
    EXPECT_EQ(270, longPanel->rotation);

    // Without a selection a turn does nothing.
    list->SetSelection(wxNOT_FOUND);
    // A turn that went through would have wrapped 270 to 0.
    Command(ID_TURN_LEFT_90);
    EXPECT_EQ(270, longPanel->rotation);
}

TEST_F(EntityTypeListBoxTest, DragStartsOnlyBeyondFivePixels)
{
    list->SetEntries({longPanel, TheCatalog().FindCandyType(101)});
    // Each axis is measured by itself: 5,5 is about 7 pixels away in a straight line and still no
    // drag, while 6 along one axis is enough.
    const struct {
        int dx, dy;
        bool drags;
    } cases[] = {
        {5, 0, false}, {0, 5, false}, {-5, -5, false}, {5, 5, false},
        {6, 0, true},  {0, 6, true},  {-6, 0, true},   {0, -6, true},
    };
    for (const auto& c : cases) {
        // Starts 30 pixels below the row's top, so moving up by 6 stays in the row.
        const wxPoint p = RowCentre(0) + wxPoint(0, 20);
        Mouse(wxEVT_LEFT_DOWN, p);
        ASSERT_TRUE(list->IsPressed());
        Mouse(wxEVT_MOTION, p + wxPoint(c.dx, c.dy));
        EXPECT_EQ(c.drags, list->IsDragging()) << c.dx << "," << c.dy;
        if (c.drags) {
            ASSERT_NE(nullptr, list->DragWindow());
            EXPECT_TRUE(list->DragWindow()->IsShown());
        }
        // Ends the press in the rows without a drag too, so the next one starts clean.
        Mouse(wxEVT_LEFT_UP, p + wxPoint(c.dx, c.dy));
        EXPECT_FALSE(list->IsPressed());
        EXPECT_FALSE(list->IsDragging());
        EXPECT_EQ(nullptr, list->DragWindow());
    }
    // Only the drags were dropped.
    EXPECT_EQ(4u, owner.drops.size());
}

TEST_F(EntityTypeListBoxTest, ReleaseHandsTheDropWithScreenPointAndImageSize)
{
    list->SetEntries({TheCatalog().FindCandyType(101), longPanel});
    // The second row, so handing over the first entry by mistake would be noticed.
    const wxPoint press = RowCentre(1);
    Mouse(wxEVT_LEFT_DOWN, press);
    EXPECT_EQ(1, list->GetSelection());
    Mouse(wxEVT_MOTION, press + wxPoint(30, 0));
    ASSERT_NE(nullptr, list->DragWindow());
    // The picture goes beside the cursor, leaving the drop preview under it (and up to half the
    // picture up and left of it, where a product lands) in sight.
    const wxPoint cursor = list->ClientToScreen(press + wxPoint(30, 0));
    const int gap = CEntityTypeListBox::kDragImageGap;
    EXPECT_EQ(cursor + wxPoint(gap, gap), list->DragWindow()->GetScreenPosition());
    EXPECT_EQ(wxSize(150, 38), list->DragWindow()->GetSize());
    // 75 and 19 are half of 150 by 38. The rectangle reaches from there up to and including the
    // cursor's own pixel.
    EXPECT_FALSE(list->DragWindow()->GetScreenRect().Intersects(wxRect(cursor - wxPoint(75, 19), wxSize(76, 20))));
    // Far outside the list (over the view, in the dialog): the owner decides.
    const wxPoint release(400, 300);
    Mouse(wxEVT_MOTION, release);
    Mouse(wxEVT_LEFT_UP, release);
    ASSERT_EQ(1u, owner.drops.size());
    EXPECT_EQ(longPanel, owner.drops[0].entry);
    EXPECT_EQ(list->ClientToScreen(release), owner.drops[0].screenPoint);
    EXPECT_EQ(wxSize(150, 38), owner.drops[0].size);
    EXPECT_FALSE(list->HasCapture());
}

TEST_F(EntityTypeListBoxTest, DragImageCanHangFromItsCentre)
{
    list->SetDragImageBesidePointer(false);
    list->SetEntries({longPanel});
    const wxPoint press = RowCentre(0);
    Mouse(wxEVT_LEFT_DOWN, press);
    Mouse(wxEVT_MOTION, press + wxPoint(30, 0));
    ASSERT_NE(nullptr, list->DragWindow());
    // Half the picture, 150 / 2 = 75 and 38 / 2 = 19, lies left of and above the cursor.
    EXPECT_EQ(list->ClientToScreen(press + wxPoint(30, 0)) - wxPoint(75, 19), list->DragWindow()->GetScreenPosition());
    Mouse(wxEVT_LEFT_UP, press);
}

TEST_F(EntityTypeListBoxTest, LostCaptureEndsTheDragAsARelease)
{
    list->SetEntries({longPanel});
    Mouse(wxEVT_LEFT_DOWN, RowCentre(0));
    Mouse(wxEVT_MOTION, RowCentre(0) + wxPoint(0, 40));
    ASSERT_TRUE(list->IsDragging());
    wxMouseCaptureLostEvent lost(list->GetId());
    lost.SetEventObject(list);
    // The event is sent by hand, so the capture is given up first to match the state in which
    // wxWidgets reports its loss.
    if (list->HasCapture())
        list->ReleaseMouse();
    list->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(list->IsDragging());
    EXPECT_FALSE(list->IsPressed());
    ASSERT_EQ(1u, owner.drops.size());
    // This event has no position, so the drop lands at the real pointer, not at the last made-up
    // motion.
    EXPECT_EQ(wxGetMousePosition(), owner.drops[0].screenPoint);
}

TEST_F(EntityTypeListBoxTest, PressBelowTheLastRowSelectsNothing)
{
    list->SetEntries({longPanel});
    const wxRect row = list->GetItemRect(0);
    Mouse(wxEVT_LEFT_DOWN, wxPoint(20, row.GetBottom() + 30));
    EXPECT_EQ(wxNOT_FOUND, list->GetSelection());
    EXPECT_FALSE(list->IsPressed());
    EXPECT_EQ(1, owner.designModeCalls);  // every press puts the view into design mode
    // A move of 30 pixels would be far enough for a drag, but no row was pressed.
    Mouse(wxEVT_MOTION, wxPoint(20, row.GetBottom() + 60));
    EXPECT_FALSE(list->IsDragging());
}

TEST_F(EntityTypeListBoxTest, SelectionSetsThePanelTypeOnTheFirstTabOnly)
{
    CCandyType* lamp = TheCatalog().FindCandyType(301);
    list->SetEntries({lamp, longPanel});
    owner.tab = 1;
    Mouse(wxEVT_LEFT_DOWN, RowCentre(0));
    Mouse(wxEVT_LEFT_UP, RowCentre(0));
    EXPECT_EQ(0, owner.panelSelections);

    owner.tab = 0;
    // Row 1, because row 0 is already selected and pressing it again would report nothing.
    Mouse(wxEVT_LEFT_DOWN, RowCentre(1));
    Mouse(wxEVT_LEFT_UP, RowCentre(1));
    EXPECT_EQ(longPanel, owner.panelType);
    // A press on the row already selected changes nothing.
    Mouse(wxEVT_LEFT_DOWN, RowCentre(1));
    Mouse(wxEVT_LEFT_UP, RowCentre(1));
    EXPECT_EQ(1, owner.panelSelections);

    // New entries clear the list's selection but not the owner's panel type.
    list->SetEntries({lamp});
    EXPECT_EQ(wxNOT_FOUND, list->GetSelection());
    EXPECT_EQ(longPanel, owner.panelType);
}

TEST_F(EntityTypeListBoxTest, OnlyCandyTypesOfferTheTurnMenu)
{
    // The menu is built from the entry's own menu id; for an entry that offers none the result is
    // null, as with the door below.
    std::unique_ptr<wxMenu> menu = CreateCatalogContextMenu(longPanel->GetContextMenu());
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(2u, menu->GetMenuItemCount());
    EXPECT_EQ(wxString::FromUTF8("左转90度"), menu->FindItem(MenuItemId(ID_TURN_LEFT_90))->GetItemLabelText());
    EXPECT_EQ(wxString::FromUTF8("右转90度"), menu->FindItem(MenuItemId(ID_TURN_RIGHT_90))->GetItemLabelText());
    CFacilityType* door = TheCatalog().FindFacilityType(2201);
    ASSERT_NE(nullptr, door);
    EXPECT_EQ(nullptr, CreateCatalogContextMenu(door->GetContextMenu()));
}

TEST_F(EntityTypeListBoxTest, LongNamesWrapWithinTheRow)
{
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    const wxString name = wxString::FromUTF8("非常非常非常长的产品名称没有空格也要折行显示");
    // The name has no spaces, so lines must break between characters.
    const std::vector<wxString> lines = WrapRowText(dc, name, 80);
    ASSERT_GT(lines.size(), 1u);
    wxString joined;
    for (const wxString& line : lines) {
        EXPECT_LE(dc.GetTextExtent(line).GetWidth(), 80);
        joined += line;
    }
    // Joining the lines gives the name back: a break loses no character and adds no hyphen.
    EXPECT_EQ(name, joined);
    EXPECT_EQ(1u, WrapRowText(dc, "short", 200).size());
}

}  // namespace
