/*
 * Draws and runs a strip of equal-width tabs from a vector of items and a selected index, where -1
 * means no selection. Painting, hit testing and the best size all take the column width from
 * TabWidth, so a click finds the tab that is drawn there. The setters change the state and ask for
 * a repaint, while a mouse click also sends EVT_TAB_SELCHANGE once the new selection is in place.
 */
#include "CMyTabCtrl.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

wxDEFINE_EVENT(EVT_TAB_SELCHANGE, wxCommandEvent);

bool CMyTabCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS))
        return false;
    // wxAutoBufferedPaintDC needs this style, and OnPaint then has to fill the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CMyTabCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CMyTabCtrl::OnLeftDown, this);
    return true;
}

int CMyTabCtrl::InsertItem(int index, const wxString& text, void* data)
{
    // An index out of range appends, so callers should use the returned index and not the one they
    // passed.
    if (index < 0 || index > GetItemCount())
        index = GetItemCount();
    items_.insert(items_.begin() + index, SItem{text, data});
    // Keeps the same item selected: with tab 2 selected, an insert at 1 makes it 3. Without a
    // selection, -1 stays -1.
    if (selection_ >= index)
        ++selection_;
    Refresh();
    return index;
}

void CMyTabCtrl::DeleteAllItems()
{
    items_.clear();
    selection_ = -1;
    Refresh();
}

wxString CMyTabCtrl::GetItemText(int index) const
{
    return index >= 0 && index < GetItemCount() ? items_[index].text : wxString();
}

void* CMyTabCtrl::GetItemData(int index) const
{
    return index >= 0 && index < GetItemCount() ? items_[index].data : nullptr;
}

void CMyTabCtrl::SetCurSel(int index)
{
    selection_ = index >= 0 && index < GetItemCount() ? index : -1;
    Refresh();
}

void CMyTabCtrl::SetItemSize(const wxSize& size)
{
    itemSize_ = size;
    InvalidateBestSize();
    Refresh();
}

void CMyTabCtrl::SetBackgroundStrip(const wxBitmap& strip)
{
    strip_ = strip;
    Refresh();
}

int CMyTabCtrl::TabWidth() const
{
    int width = itemSize_.GetWidth();
    wxClientDC dc(const_cast<CMyTabCtrl*>(this));
    dc.SetFont(GetFont());
    // The extra 8 pixels leave 4 on each side of the centred caption; a 40 pixel caption makes
    // every tab 48 wide.
    for (const SItem& item : items_)
        width = std::max(width, dc.GetTextExtent(item.text).GetWidth() + 8);
    return width;
}

wxRect CMyTabCtrl::GetItemRect(int index) const
{
    const int height = GetClientSize().GetHeight();
    const int width = TabWidth();
    // Tabs stand on the bottom edge: 17 high in a client area of 19, they start at 2, which leaves
    // the two rows the selected tab grows into.
    return wxRect(index * width, height - itemSize_.GetHeight(), width, itemSize_.GetHeight());
}

int CMyTabCtrl::HitTest(const wxPoint& p) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        // The selected tab stands out by two pixels; clicks count on the whole column.
        wxRect rect = GetItemRect(i);
        rect.SetTop(0);
        rect.SetHeight(GetClientSize().GetHeight());
        if (rect.Contains(p))
            return i;
    }
    return wxNOT_FOUND;
}

wxSize CMyTabCtrl::DoGetBestSize() const
{
    return wxSize(TabWidth() * std::max(1, GetItemCount()), itemSize_.GetHeight() + 2);
}

void CMyTabCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour page(250, 250, 250);
    // Around the tabs the dialog's colour strip goes on, tiled from the dialog's top.
    if (strip_.IsOk()) {
        // The scaled copy is kept between paints and made again when the width changes; Scale
        // needs a width of at least 1.
        if (!wideStrip_.IsOk() || wideStrip_.GetWidth() != client.GetWidth())
            wideStrip_ = wxBitmap(strip_.ConvertToImage().Scale(std::max(1, client.GetWidth()), strip_.GetHeight()));
        dc.DrawBitmap(wideStrip_, 0, -(GetPosition().y % strip_.GetHeight()), false);
    } else {
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
    }
    dc.SetFont(GetFont());
    for (int i = 0; i < GetItemCount(); ++i) {
        wxRect rect = GetItemRect(i);
        const bool selected = i == selection_;
        if (selected) {
            rect.SetTop(rect.GetTop() - 2);
            rect.SetHeight(rect.GetHeight() + 2);
        }
        dc.SetPen(wxPen(shadow));
        dc.SetBrush(wxBrush(selected ? page : face));
        // The 4 extra pixels push the lower rounded corners below the client area, where they are
        // clipped, so tabs end square on the bottom line.
        dc.DrawRoundedRectangle(rect.GetLeft(), rect.GetTop(), rect.GetWidth(), rect.GetHeight() + 4, 3);
        dc.SetTextForeground(selected ? *wxBLACK : wxColour(60, 60, 60));
        const wxSize text = dc.GetTextExtent(items_[i].text);
        dc.DrawText(items_[i].text, rect.GetLeft() + (rect.GetWidth() - text.GetWidth()) / 2,
                    rect.GetTop() + (rect.GetHeight() - text.GetHeight()) / 2);
    }
    dc.SetPen(wxPen(shadow));
    dc.DrawLine(0, client.GetHeight() - 1, client.GetWidth(), client.GetHeight() - 1);
    if (selection_ >= 0) {
        // The selected tab opens into the page below it.
        const wxRect rect = GetItemRect(selection_);
        dc.SetPen(wxPen(page));
        // Must come after the shadow line, since it paints over that line's part under the
        // selected tab.
        dc.DrawLine(rect.GetLeft() + 1, client.GetHeight() - 1, rect.GetRight(), client.GetHeight() - 1);
    }
}

void CMyTabCtrl::OnLeftDown(wxMouseEvent& event)
{
    const int hit = HitTest(event.GetPosition());
    if (hit == wxNOT_FOUND || hit == selection_)
        return;
    SetCurSel(hit);
    wxCommandEvent changed(EVT_TAB_SELCHANGE, GetId());
    changed.SetEventObject(this);
    changed.SetInt(hit);
    // Sent after SetCurSel, so a handler that calls GetCurSel already gets the new tab.
    ProcessWindowEvent(changed);
}
