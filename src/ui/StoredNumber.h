#pragma once
// An edit's number as the light and object dialogs store it: valid under the numeric text rule,
// and finite once turned into the design's single-precision value (value × factor), so that
// "1e300" metres is refused like "1e999" instead of storing an infinity.
#include <string>

bool ReadStoredNumber(const std::string& text, double factor, double& value);
