#pragma once
// The picture that follows the mouse while a catalog entry is dragged: a borderless pop-up
// over everything on screen, with the white pixels of the picture left out (its mask colour).
// A window of its own shows over every other window, which drawing on the screen does not.
#include <wx/bitmap.h>
#include <wx/popupwin.h>

class CDragImage {
public:
    static constexpr unsigned char kDragImageAlpha = 192;

    CDragImage() = default;
    ~CDragImage();
    CDragImage(const CDragImage&) = delete;
    CDragImage& operator=(const CDragImage&) = delete;

    // Replaces the picture (an empty bitmap is allowed: nothing is shown then).
    void SetImage(const wxBitmap& picture);
    const wxBitmap& Image() const { return image_; }
    wxSize ImageSize() const { return image_.IsOk() ? image_.GetSize() : wxSize(0, 0); }

    // Shows the picture with the hot spot (a point of the picture, or outside it) at screenPoint.
    void BeginDrag(wxWindow* owner, const wxPoint& hotSpot, const wxPoint& screenPoint);
    void Move(const wxPoint& screenPoint);
    void EndDrag();
    bool IsDragging() const { return dragging_; }
    // The pop-up while dragging (for looking at where it is); null otherwise.
    wxWindow* Window() const { return window_; }

private:
    wxBitmap image_;
    wxPoint hotSpot_;
    wxPopupWindow* window_ = nullptr;
    bool dragging_ = false;
};
