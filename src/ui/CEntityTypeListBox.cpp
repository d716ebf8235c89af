/*
 * Draws catalog entries as rows of varying height and runs the mouse drag that carries one to the
 * owner. Measuring and drawing share one layout and fill two caches on demand. A press selects a
 * row, prepares its drag picture and captures the mouse; motion past the threshold starts the
 * drag; a button release or a lost capture ends in Release(). Turns and size changes go through
 * Remeasure(), after which outdated cache records are recognised by their keys. The entries are
 * plain pointers that the list never deletes, so they must stay alive while it shows them.
 */
#include "CEntityTypeListBox.h"

#include <cstdlib>
#include <wx/dcclient.h>
#include <wx/utils.h>
#include "CCandyType.h"
#include "CatalogContextMenu.h"
#include "ModalSeam.h"
#include "CodePage.h"
#include "IEntityListOwner.h"
#include "RowPicture.h"
#include "RowText.h"
#include "UiBitmap.h"

namespace {

const wxColour kFocusedSelection(0, 0, 160);
const wxColour kUnfocusedSelection(128, 128, 128);
const wxColour kSelectedText(255, 255, 25);

// Packs an opaque colour as alpha, red, green, blue: (0, 0, 160) becomes 0xFF0000A0.
uint32_t Argb(const wxColour& c)
{
    return 0xFF000000u | (uint32_t(c.Red()) << 16) | (uint32_t(c.Green()) << 8) | uint32_t(c.Blue());
}

// True for 90 and 270, where width and height change places; false for 0 and 180.
bool IsQuarterTurn(int degrees)
{
    return degrees % 180 != 0;
}

// Row pictures kept at most; beyond that the kept ones are dropped and made again as drawn.
constexpr size_t kMaxKeptBitmaps = 512;

}  // namespace

CEntityTypeListBox::CEntityTypeListBox(IEntityListOwner& owner) : owner(owner) {}

bool CEntityTypeListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    if (!wxVListBox::Create(parent, id, pos, size, wxBORDER_SUNKEN))
        return false;
    SetBackgroundColour(*wxWHITE);
    // Every device context made on this window takes the window's colours; an unset foreground
    // is looked up in the theme each time, which builds a native list widget for every row
    // measured. The theme's colour is taken once instead.
    SetOwnForegroundColour(GetForegroundColour());
    Bind(wxEVT_LEFT_DOWN, &CEntityTypeListBox::OnLeftDown, this);
    // The second press of a quick pair comes as a double click, so without this it could not start
    // a drag.
    Bind(wxEVT_LEFT_DCLICK, &CEntityTypeListBox::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CEntityTypeListBox::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CEntityTypeListBox::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CEntityTypeListBox::OnCaptureLost, this);
    Bind(wxEVT_MOUSE_CAPTURE_CHANGED, &CEntityTypeListBox::OnCaptureChanged, this);
    Bind(wxEVT_RIGHT_DOWN, &CEntityTypeListBox::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &CEntityTypeListBox::OnRightUp, this);
    Bind(wxEVT_LISTBOX, &CEntityTypeListBox::OnSelectionChanged, this);
    Bind(wxEVT_MENU, &CEntityTypeListBox::OnTurn, this, MenuItemId(ID_TURN_LEFT_90), MenuItemId(ID_TURN_RIGHT_90));
    Bind(wxEVT_SIZE, &CEntityTypeListBox::OnSize, this);
    return true;
}

bool CEntityTypeListBox::SetFont(const wxFont& font)
{
    if (!wxVListBox::SetFont(font))
        return false;
    // Measures are keyed by width and turn only, so a new font would go unnoticed and old heights
    // would stay.
    ForgetRows();
    return true;
}

void CEntityTypeListBox::ForgetRows()
{
    measures.clear();
    bitmaps.clear();
}

void CEntityTypeListBox::SetEntries(const std::vector<CCommonType*>& newEntries)
{
    entries = newEntries;
    // Measures are stored by row number, which now means another entry.
    ForgetRows();
    // Setting the selection from code sends no list event, so the owner is not told here.
    SetSelection(wxNOT_FOUND);
    SetItemCount(entries.size());
    ScrollToRow(0);
    RefreshAll();
}

CCommonType* CEntityTypeListBox::SelectedEntry() const
{
    const int selection = GetSelection();
    if (selection < 0 || static_cast<size_t>(selection) >= entries.size())
        return nullptr;
    return entries[selection];
}

int CEntityTypeListBox::RowWidth() const
{
    return GetClientSize().GetWidth();
}

wxSize CEntityTypeListBox::PictureSize(CCommonType& entry) const
{
    const SThumbSize thumb = entry.GetThumbnailSize(RowWidth());
    if (IsQuarterTurn(entry.GetRotation()))
        return wxSize(thumb.height, thumb.width);
    return wxSize(thumb.width, thumb.height);
}

wxString CEntityTypeListBox::EntryText(const CCommonType& entry) const
{
    return wxString::FromUTF8(Utf8FromAnsi(entry.GetName()));
}

wxCoord CEntityTypeListBox::OnMeasureItem(size_t n) const
{
    // A row beyond the entries still gets a positive height.
    if (n >= entries.size())
        return 1;
    CCommonType& entry = *entries[n];
    const int width = RowWidth();
    if (measures.size() != entries.size())
        measures.assign(entries.size(), SRowMeasure());
    SRowMeasure& measure = measures[n];
    // A fresh record has width -1, which no real row width equals, so it is measured at least
    // once.
    if (measure.width == width && measure.rotation == entry.GetRotation())
        return measure.height;
    wxClientDC dc(const_cast<CEntityTypeListBox*>(this));
    dc.SetFont(GetFont());
    const int textHeight = RowTextHeight(dc, EntryText(entry), width);
    measure.width = width;
    measure.rotation = entry.GetRotation();
    // Text 16 high and a picture 60 high give 78. The two extra pixels are the one OnDrawItem
    // leaves above the picture and one spare below the text.
    measure.height = textHeight + PictureSize(entry).GetHeight() + 2;
    return measure.height;
}

// Returns the kept picture if everything it was made from is unchanged, otherwise makes it again
// in place. The reference points into the cache, so use it before the next call, which may empty
// the map.
const wxBitmap& CEntityTypeListBox::RowBitmap(CCommonType& entry, const wxSize& box, uint32_t fill) const
{
    const CatalogImage& image = entry.GetImage();
    // The address of the pixels stands for the catalog picture's identity, with null for an empty
    // image.
    const void* pixels = image.IsEmpty() ? nullptr : image.bitmap.Bits();
    const int rotation = entry.GetRotation();
    auto kept = bitmaps.find(&entry);
    if (kept != bitmaps.end() && kept->second.box == box && kept->second.rotation == rotation &&
        kept->second.fill == fill && kept->second.pixels == pixels)
        return kept->second.bitmap;
    // Only an entry new to a full cache empties it; remaking a kept entry's picture adds nothing.
    if (kept == bitmaps.end() && bitmaps.size() >= kMaxKeptBitmaps)
        bitmaps.clear();
    SRowBitmap& row = bitmaps[&entry];
    row.box = box;
    row.rotation = rotation;
    row.fill = fill;
    row.pixels = pixels;
    const CBitmap32 picture = ComposeRowPicture(image, box.GetWidth(), box.GetHeight(), rotation, fill);
    // An empty result is kept as well, so a missing picture is not composed at every repaint.
    row.bitmap = picture.IsEmpty() ? wxBitmap() : WxBitmapFromBitmap32(picture);
    return row.bitmap;
}

// The fill must match the one OnDrawItem passes to RowBitmap, because the picture is composed on
// that colour and drawn without a mask.
void CEntityTypeListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    wxColour fill = *wxWHITE;
    if (IsSelected(n))
        fill = HasFocus() ? kFocusedSelection : kUnfocusedSelection;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(rect);
}

void CEntityTypeListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (n >= entries.size())
        return;
    CCommonType& entry = *entries[n];
    const bool selected = IsSelected(n);
    const wxColour fill = selected ? (HasFocus() ? kFocusedSelection : kUnfocusedSelection) : *wxWHITE;
    const int width = RowWidth();
    const wxSize box = PictureSize(entry);
    const int top = rect.GetTop() + 1;
    // Centres the picture: a box 120 wide in a row of 200 starts at 40.
    const int left = (width - box.GetWidth()) / 2;
    const wxBitmap& picture = RowBitmap(entry, box, Argb(fill));
    if (picture.IsOk())
        dc.DrawBitmap(picture, left, top, false);

    wxRect textRect = rect;
    textRect.SetTop(top + box.GetHeight());
    // The text gets whatever is left of the row below the picture.
    textRect.SetHeight(rect.GetBottom() + 1 - textRect.GetTop());
    dc.SetFont(GetFont());
    dc.SetTextForeground(selected ? kSelectedText : *wxBLACK);
    DrawRowText(dc, EntryText(entry), textRect);
}

int CEntityTypeListBox::RowAt(const wxPoint& p) const
{
    // VirtualHitTest looks at y alone, so the sides are checked here; a captured mouse can report
    // points outside the window.
    if (p.x < 0 || p.y < 0 || p.x >= GetClientSize().GetWidth())
        return wxNOT_FOUND;
    const int row = VirtualHitTest(p.y);
    if (row < 0 || static_cast<size_t>(row) >= entries.size())
        return wxNOT_FOUND;
    return row;
}

void CEntityTypeListBox::NotifySelection()
{
    if (!owner.PanelTabSelected())
        return;
    // The cast gives null for no selection and for an entry of another type, so the owner must
    // accept null.
    owner.SelectPanelType(dynamic_cast<CCandyType*>(SelectedEntry()));
}

void CEntityTypeListBox::BuildDragImage(CCommonType& entry)
{
    // The drag image is never turned: it shows the picture as the catalog holds it.
    const SThumbSize thumb = entry.GetThumbnailSize(RowWidth());
    const CBitmap32 picture =
        ComposeRowPicture(entry.GetImage(), thumb.width, thumb.height, 0, 0xFFFFFFFFu);
    wxBitmap bitmap;
    if (!picture.IsEmpty()) {
        bitmap = WxBitmapFromBitmap32(picture);
        bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    }
    dragImage.SetImage(bitmap);
}

// Selects the row and gets everything ready for a drag that OnMotion may start. The event is not
// skipped, so the base class's own press handling does not run as well.
void CEntityTypeListBox::OnLeftDown(wxMouseEvent& event)
{
    owner.SetDesignWorkMode();
    const wxPoint p = event.GetPosition();
    const int row = RowAt(p);
    SetFocus();
    if (row == wxNOT_FOUND)
        return;
    if (row != GetSelection()) {
        SetSelection(row);
        // Needed because SetSelection sends no event; pressing the selected row again tells the
        // owner nothing.
        NotifySelection();
    }
    BuildDragImage(*entries[row]);
    pressed = true;
    pressPoint = p;
    // The mouse is captured so that motion and release still arrive outside the list.
    if (!HasCapture())
        CaptureMouse();
}

void CEntityTypeListBox::OnMotion(wxMouseEvent& event)
{
    const wxPoint p = event.GetPosition();
    if (dragging) {
        dragImage.Move(ClientToScreen(p));
        if (CCommonType* entry = SelectedEntry())
            owner.DragEntryOver(ClientToScreen(p), *entry, dragImage.ImageSize());
        return;
    }
    if (!pressed)
        return;
    // Both distances must stay within the limit: a move of (5, 5) is still a press, (6, 0) starts
    // the drag.
    if (std::abs(p.x - pressPoint.x) <= kDragThreshold && std::abs(p.y - pressPoint.y) <= kDragThreshold)
        return;
    if (GetSelection() == wxNOT_FOUND)
        return;
    // A negative hot spot lies outside the picture and puts its corner 16 pixels right of and
    // below the pointer. The centred form of a 64 by 48 picture uses (32, 24).
    const wxSize size = dragImage.ImageSize();
    const wxPoint hotSpot = dragImageBeside ? wxPoint(-kDragImageGap, -kDragImageGap)
                                            : wxPoint(size.GetWidth() / 2, size.GetHeight() / 2);
    dragImage.BeginDrag(this, hotSpot, ClientToScreen(p));
    dragging = true;
}

void CEntityTypeListBox::OnLeftUp(wxMouseEvent& event)
{
    Release(event.GetPosition());
}

// Ends a press or a drag in a fixed order: picture, drag state, capture, then the drop. A press
// that never became a drag drops nothing.
void CEntityTypeListBox::Release(const wxPoint& p)
{
    bool drop = false;
    wxSize size;
    if (dragging) {
        dragImage.EndDrag();
        dragging = false;
        size = dragImage.ImageSize();
        drop = true;
        owner.DragEntryEnded();
    }
    // The capture goes before the owner places the entry: placing may open a dialog.
    if (pressed) {
        // Cleared before the capture is released, because that can raise a capture event whose
        // handler would otherwise call Release() again.
        pressed = false;
        if (HasCapture())
            ReleaseMouse();
    }
    CCommonType* entry = SelectedEntry();
    if (drop && entry)
        owner.DropEntry(ClientToScreen(p), *entry, size);
}

void CEntityTypeListBox::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The event carries no position, so the pointer is asked for directly.
    if (pressed)
        Release(ScreenToClient(wxGetMousePosition()));
}

void CEntityTypeListBox::OnCaptureChanged(wxMouseCaptureChangedEvent& event)
{
    // Changes that leave the capture with this window are ignored.
    if (pressed && event.GetCapturedWindow() != this)
        Release(ScreenToClient(wxGetMousePosition()));
}

// Selects the row under the pointer so that the menu shown on release applies to it. A press on
// empty space keeps the old selection.
void CEntityTypeListBox::OnRightDown(wxMouseEvent& event)
{
    owner.SetDesignWorkMode();
    const int row = RowAt(event.GetPosition());
    SetFocus();
    if (row == wxNOT_FOUND)
        return;
    if (row != GetSelection()) {
        SetSelection(row);
        NotifySelection();
    }
    event.Skip();
}

void CEntityTypeListBox::OnRightUp(wxMouseEvent& event)
{
    if (CCommonType* entry = SelectedEntry()) {
        std::unique_ptr<wxMenu> menu = CreateCatalogContextMenu(entry->GetContextMenu());
        // No menu counts as nothing chosen.
        const int chosen = menu ? ShowPopupMenu(*this, *menu, event.GetPosition()) : wxID_NONE;
        if (chosen != wxID_NONE) {
            // The choice comes back as an id, so it is sent on as a menu command, which the id
            // range bound in Create() brings to OnTurn().
            wxCommandEvent command(wxEVT_MENU, chosen);
            command.SetEventObject(this);
            ProcessWindowEvent(command);
        }
    }
    event.Skip();
}

// Covers selection changes made by the base class, such as with the arrow keys.
void CEntityTypeListBox::OnSelectionChanged(wxCommandEvent& event)
{
    NotifySelection();
    event.Skip();
}

void CEntityTypeListBox::OnTurn(wxCommandEvent& event)
{
    const int selection = GetSelection();
    CCommonType* entry = SelectedEntry();
    if (!entry)
        return;
    // The two commands are quarter turns in opposite directions, the second written as 270 instead
    // of -90.
    entry->Rotate(CommandOfMenuItem(event.GetId()) == ID_TURN_LEFT_90 ? 90 : 270);
    Remeasure();
    SetSelection(selection);
}

void CEntityTypeListBox::Remeasure()
{
    // Row heights depend on the rotation and on the width: measure every row anew.
    const size_t first = GetVisibleRowsBegin();
    // The first visible row was read beforehand, so the list can scroll back to it once the
    // heights are new.
    SetItemCount(entries.size());
    RefreshAll();
    if (first < entries.size())
        ScrollToRow(first);
}

void CEntityTypeListBox::OnSize(wxSizeEvent& event)
{
    // Lets the base class handle the new size too.
    event.Skip();
    Remeasure();
}
