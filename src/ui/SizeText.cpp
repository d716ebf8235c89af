#include "SizeText.h"

#include <cstdlib>

namespace {

std::string Centimetres(int millimetres)
{
    const int whole = millimetres / 10;
    const int tenth = std::abs(millimetres % 10);
    if (tenth == 0)
        return std::to_string(whole);
    // A value between -10 and 0 keeps its sign, which the whole part alone would drop.
    const std::string sign = millimetres < 0 && whole == 0 ? "-" : "";
    return sign + std::to_string(whole) + "." + std::to_string(tenth);
}

}  // namespace

std::string SizeText(const SSizeKey& size)
{
    if (size.first == 0)
        return Centimetres(size.second);
    if (size.second == 0)
        return Centimetres(size.first);
    return Centimetres(size.first) + " X " + Centimetres(size.second);
}
