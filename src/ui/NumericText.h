#pragma once
// The one rule by which every settings dialog reads a number from an edit: blanks and tabs around
// a decimal number in the C syntax (sign, decimal point, exponent), and nothing else. A text that
// reads as 0 without starting with "0" is not a number (".5" is fine, "abc" and ".0" are not).
// Whatever the process locale, the decimal point is ".". A value beyond the range of a double
// ("1e999") and the words "inf" and "nan" are not numbers either, so no infinity reaches a design.
#include <string>
#include <wx/string.h>

bool ReadNumericText(const std::string& text, double& value);
bool ReadNumericText(const wxString& text, double& value);

// What a settings dialog says (UTF-8) when an edit is left with a text that is not a number.
extern const char* const kInvalidNumberMessage;

// The number as an edit shows it: `decimals` digits after a "." (whatever the process locale),
// the last one rounded half away from zero.
std::string FormatNumericText(double value, int decimals);
