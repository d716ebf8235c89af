/*
 * Paints a control in one solid colour and converts between wxColour and a packed colour word with
 * red in the low byte.
 */
#include "CColourSwatch.h"
#include <wx/dcclient.h>

CColourSwatch::CColourSwatch(wxWindow* parent, int id, const wxColour& colour, const wxSize& size)
    : colour(colour)
{
    // With this style nothing erases the background first, so OnPaint must cover the whole client
    // area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE);
    SetMinSize(size);
    Bind(wxEVT_PAINT, &CColourSwatch::OnPaint, this);
}

void CColourSwatch::SetColour(const wxColour& newColour)
{
    colour = newColour;
    Refresh();
}

void CColourSwatch::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxSize size = GetClientSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
}

wxColour ColourFromRgbWord(unsigned long word)
{
    // For example, 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    return wxColour(word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF);
}

unsigned long RgbWordFromColour(const wxColour& colour)
{
    return static_cast<unsigned long>(colour.Red()) | static_cast<unsigned long>(colour.Green()) << 8 |
           static_cast<unsigned long>(colour.Blue()) << 16;
}
