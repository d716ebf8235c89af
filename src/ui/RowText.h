#pragma once
// The name under a catalog row's picture: broken into lines that fit the row width (between
// words, and between any two characters of a word too long for a line, which is how Chinese
// names without blanks break), each line centred.
#include <vector>
#include <wx/dc.h>
#include <wx/string.h>

std::vector<wxString> WrapRowText(const wxDC& dc, const wxString& text, int width);
// Height of the wrapped text (one line's height for an empty name, as a text box measures it).
int RowTextHeight(const wxDC& dc, const wxString& text, int width);
// Draws the wrapped lines centred in rect, from its top, with a transparent background.
void DrawRowText(wxDC& dc, const wxString& text, const wxRect& rect);
