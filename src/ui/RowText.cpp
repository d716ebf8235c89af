/*
 * Breaks text into lines that fit a width, and measures or draws them. WrapRowText cuts at line
 * breaks, then AppendWrappedLine fills lines greedily with the words from SplitWords. Height and
 * drawing both repeat this wrapping with the dc's current font, so the same font must be selected
 * for both or the measured height will not match.
 */
#include "RowText.h"

namespace {

int TextWidth(const wxDC& dc, const wxString& text)
{
    return dc.GetTextExtent(text).GetWidth();
}

int LineHeight(const wxDC& dc)
{
    return dc.GetCharHeight();
}

// Splits one line of text into words, each word keeping the blanks that follow it.
std::vector<wxString> SplitWords(const wxString& line)
{
    std::vector<wxString> words;
    wxString word;
    for (wxString::const_iterator it = line.begin(); it != line.end(); ++it) {
        const wxUniChar c = *it;
        const bool blank = c == ' ' || c == '\t';
        // A word ends where a non-blank follows a blank: "ab  cd" gives "ab  " and "cd", and
        // leading blanks form a word of their own.
        if (!blank && !word.empty() && (word.Last() == ' ' || word.Last() == '\t')) {
            words.push_back(word);
            word.clear();
        }
        word += c;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

void AppendWrappedLine(const wxDC& dc, const wxString& line, int width, std::vector<wxString>& out)
{
    wxString current;
    for (const wxString& word : SplitWords(line)) {
        const wxString trial = current + word;
        // Trailing blanks are left out of the measuring, so they cannot force a break. An empty
        // line takes the word whatever its width and leaves the cutting to the loop below.
        if (current.empty() || TextWidth(dc, wxString(trial).Trim()) <= width) {
            current = trial;
        } else {
            out.push_back(wxString(current).Trim());
            current = word;
        }
        // A word wider than the row is broken between characters.
        while (TextWidth(dc, wxString(current).Trim()) > width && current.length() > 1) {
            // At least one character goes out per pass, so the loop ends even when width is zero
            // or narrower than a character.
            size_t fit = 1;
            while (fit + 1 < current.length() && TextWidth(dc, current.Left(fit + 1)) <= width)
                ++fit;
            out.push_back(current.Left(fit));
            current = current.Mid(fit);
        }
    }
    // Runs for an empty line too, so "a\n\nb" gives three lines and an empty name gives one.
    out.push_back(current.Trim());
}

}  // namespace

std::vector<wxString> WrapRowText(const wxDC& dc, const wxString& text, int width)
{
    std::vector<wxString> lines;
    wxString rest = text;
    rest.Replace("\r\n", "\n");
    size_t start = 0;
    while (true) {
        const size_t end = rest.find('\n', start);
        AppendWrappedLine(dc, rest.substr(start, end == wxString::npos ? wxString::npos : end - start),
                          width, lines);
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    return lines;
}

int RowTextHeight(const wxDC& dc, const wxString& text, int width)
{
    return static_cast<int>(WrapRowText(dc, text, width).size()) * LineHeight(dc);
}

void DrawRowText(wxDC& dc, const wxString& text, const wxRect& rect)
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int lineHeight = LineHeight(dc);
    int y = rect.GetTop();
    for (const wxString& line : WrapRowText(dc, text, rect.GetWidth())) {
        const int x = rect.GetLeft() + (rect.GetWidth() - TextWidth(dc, line)) / 2;
        dc.DrawText(line, x, y);
        y += lineHeight;
    }
}
