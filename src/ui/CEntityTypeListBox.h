#pragma once
// The owner-drawn catalog list: each row is an entry's picture (turned by the entry's rotation)
// with its name centred below. A press selects, a move of more than 5 pixels drags the entry's
// picture, the release hands the drop to the owner; a right click offers the entry's quarter
// turns. Row heights and row pictures are kept per entry (each for the width, turn and colour it
// was made for) until the entries change, so scrolling and repainting do not measure or resample
// again.
#include <cstdint>
#include <unordered_map>
#include <vector>
#include <wx/bitmap.h>
#include <wx/vlbox.h>
#include "CDragImage.h"

class CCommonType;
class IEntityListOwner;

class CEntityTypeListBox : public wxVListBox {
public:
    explicit CEntityTypeListBox(IEntityListOwner& owner);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    bool SetFont(const wxFont& font) override;

    // Shows these entries, in order; clears the selection.
    void SetEntries(const std::vector<CCommonType*>& entries);
    const std::vector<CCommonType*>& Entries() const { return entries; }
    CCommonType* SelectedEntry() const;

    // The row's picture box: (w, h) of GetThumbnailSize, swapped for a quarter turn.
    wxSize PictureSize(CCommonType& entry) const;
    const wxBitmap& DragBitmap() const { return dragImage.Image(); }
    bool IsPressed() const { return pressed; }
    bool IsDragging() const { return dragging; }
    wxWindow* DragWindow() const { return dragImage.Window(); }

    static constexpr int kDragThreshold = 5;
    // Where the picture goes while dragging: beside the pointer, below and right of it by
    // kDragImageGap pixels, so that it never hides the drop preview under the pointer (the
    // default); or hanging from its centre at the pointer.
    static constexpr int kDragImageGap = 16;
    void SetDragImageBesidePointer(bool beside) { dragImageBeside = beside; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

private:
    int RowWidth() const;
    int RowAt(const wxPoint& p) const;
    wxString EntryText(const CCommonType& entry) const;
    void BuildDragImage(CCommonType& entry);
    void NotifySelection();
    void Remeasure();

    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnCaptureChanged(wxMouseCaptureChangedEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnSelectionChanged(wxCommandEvent& event);
    void OnTurn(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void Release(const wxPoint& p);
    void ForgetRows();
    const wxBitmap& RowBitmap(CCommonType& entry, const wxSize& box, uint32_t fill) const;

    // A measured row: valid while the row width and the entry's turn stay the same.
    struct SRowMeasure {
        int width = -1;
        int rotation = 0;
        int height = 0;
    };
    // A row picture: valid for the same box, turn, background and catalog picture.
    struct SRowBitmap {
        wxSize box;
        int rotation = 0;
        uint32_t fill = 0;
        const void* pixels = nullptr;
        wxBitmap bitmap;
    };

    IEntityListOwner& owner;
    std::vector<CCommonType*> entries;
    CDragImage dragImage;
    bool dragImageBeside = true;
    bool pressed = false;
    wxPoint pressPoint;
    bool dragging = false;
    mutable std::vector<SRowMeasure> measures;  // by row
    mutable std::unordered_map<const CCommonType*, SRowBitmap> bitmaps;
};
