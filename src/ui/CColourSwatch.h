#pragma once
// A bordered patch filled with one colour (the settings dialogs' colour swatches).
#include <wx/window.h>

class CColourSwatch : public wxWindow {
public:
    CColourSwatch(wxWindow* parent, int id, const wxColour& colour, const wxSize& size);
    void SetColour(const wxColour& colour);
    const wxColour& Colour() const { return colour; }
    bool AcceptsFocus() const override { return false; }  // the button beside it chooses

private:
    void OnPaint(wxPaintEvent& event);
    wxColour colour;
};

// The system colour layout (red in the low byte, 0x00BBGGRR) and wx colours.
wxColour ColourFromRgbWord(unsigned long word);
unsigned long RgbWordFromColour(const wxColour& colour);
