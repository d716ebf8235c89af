#include "FixedText.h"
#include <cstdio>
#include <locale.h>

std::string FixedText(double value, int decimals)
{
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", decimals);
    const locale_t previous = uselocale(cLocale);
    char text[64];
    // Values far beyond anything a dialog shows would not fit; they come out as their %g form.
    int n = std::snprintf(text, sizeof text, format, value);
    if (n < 0 || n >= int(sizeof text))
        std::snprintf(text, sizeof text, "%g", value);
    uselocale(previous);
    return text;
}
