/*
 * Shows a bitmap in a shaped pop-up that follows the pointer from BeginDrag to EndDrag. The window
 * keeps its own bitmap object, so SetImage affects the next drag, not a running one.
 */
#include "CDragImage.h"

#include <wx/dcclient.h>
#include <wx/region.h>

namespace {

class CDragImageWindow : public wxPopupWindow {
public:
    CDragImageWindow(wxWindow* parent, const wxBitmap& picture)
        : wxPopupWindow(parent, wxBORDER_NONE | wxFRAME_SHAPED), picture_(picture)
    {
        // OnPaint covers the whole client area, so no background is erased first.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetClientSize(picture.GetSize());
        if (picture.GetMask())
            SetShape(wxRegion(picture, *wxWHITE));
        Bind(wxEVT_PAINT, &CDragImageWindow::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.DrawBitmap(picture_, 0, 0, false);
    }

    wxBitmap picture_;
};

}  // namespace

CDragImage::~CDragImage()
{
    EndDrag();
}

void CDragImage::SetImage(const wxBitmap& picture)
{
    image_ = picture;
}

void CDragImage::BeginDrag(wxWindow* owner, const wxPoint& hotSpot, const wxPoint& screenPoint)
{
    // Removes the window of an unfinished drag before its pointer is overwritten.
    EndDrag();
    hotSpot_ = hotSpot;
    dragging_ = true;
    if (image_.IsOk() && image_.GetWidth() > 0 && image_.GetHeight() > 0) {
        window_ = new CDragImageWindow(owner, image_);
        // With hot spot (-16, -16) and the pointer at (200, 100), the corner lands at (216, 116).
        window_->Move(screenPoint - hotSpot_);
        // See-through where the window system can blend windows.
        if (window_->CanSetTransparent())
            window_->SetTransparent(kDragImageAlpha);
        window_->Show();
    }
}

void CDragImage::Move(const wxPoint& screenPoint)
{
    if (window_)
        window_->Move(screenPoint - hotSpot_);
}

void CDragImage::EndDrag()
{
    dragging_ = false;
    if (window_) {
        window_->Hide();
        window_->Destroy();
        // Makes a second call, such as the destructor's, harmless.
        window_ = nullptr;
    }
}
