#pragma once
// The catalog's tab strip: fixed-size tabs, each with a text and an item value. A click on a
// tab selects it and sends EVT_TAB_SELCHANGE (an id-carrying command event); SetCurSel sends
// nothing. Only the strip is a window of its own: the page area below it is the dialog's, so
// that the labels on it, which draw on the dialog's background, stay visible.
#include <vector>
#include <wx/bitmap.h>
#include <wx/control.h>

wxDECLARE_EVENT(EVT_TAB_SELCHANGE, wxCommandEvent);

class CMyTabCtrl : public wxControl {
public:
    CMyTabCtrl() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    int InsertItem(int index, const wxString& text, void* data);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    wxString GetItemText(int index) const;
    void* GetItemData(int index) const;
    int GetCurSel() const { return selection_; }
    void SetCurSel(int index);
    // Tabs are at least this size; a caption wider than the width widens every tab.
    void SetItemSize(const wxSize& size);
    // What shows behind the tabs: the parent's background strip, tiled from the parent's top.
    void SetBackgroundStrip(const wxBitmap& strip);
    wxSize GetItemSize() const { return itemSize_; }
    // The tab's rectangle in client coordinates.
    wxRect GetItemRect(int index) const;
    int HitTest(const wxPoint& p) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    struct SItem {
        wxString text;
        void* data;
    };

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    int TabWidth() const;

    std::vector<SItem> items_;
    wxBitmap strip_;
    wxBitmap wideStrip_;  // the strip as wide as the control
    int selection_ = -1;
    wxSize itemSize_{35, 17};
};
