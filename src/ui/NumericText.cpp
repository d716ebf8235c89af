#include "NumericText.h"
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

const char* const kInvalidNumberMessage = "输入错误！";

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

locale_t CLocale()
{
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return cLocale;
}

// strtod in the C locale, so that a German or French process still reads "2.5".
double StrtodC(const char* text, char** end)
{
    return strtod_l(text, end, CLocale());
}

}  // namespace

std::string FormatNumericText(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 9)
        decimals = 9;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;  // std::round: half away from zero
    char text[64];
    const locale_t previous = uselocale(CLocale());
    // Values far beyond anything a dialog shows would not fit; they come out in their %g form.
    const int n = std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    if (n < 0 || n >= int(sizeof text))
        std::snprintf(text, sizeof text, "%g", value);
    uselocale(previous);
    return text;
}

bool ReadNumericText(const std::string& text, double& value)
{
    const char* p = text.c_str();
    while (IsBlank(*p))
        ++p;
    const char first = *p;
    char* end = nullptr;
    errno = 0;
    const double v = StrtodC(p, &end);
    if (end == p || (errno == ERANGE && std::fabs(v) > 1.0) || !std::isfinite(v))
        return false;
    if (v == 0.0 && first != '0')
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0' || end != text.c_str() + text.size())
        return false;  // trailing characters, or a zero byte inside the text
    value = v;
    return true;
}

bool ReadNumericText(const wxString& text, double& value)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReadNumericText(std::string(utf8.data(), utf8.length()), value);
}
