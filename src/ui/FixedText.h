#pragma once
// How the settings dialogs show a number: fixed-point with a given number of decimals, the
// decimal point always "." (the same text the numeric text rule reads back, whatever the
// process locale).
#include <string>

std::string FixedText(double value, int decimals);
