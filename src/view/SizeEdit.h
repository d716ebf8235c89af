#pragma once
// What the tile size and opening size commands ask of the size dialog: a caption, a width and a
// height in millimetres shown in centimetres, and the "every wall" option. The dialog writes the
// new size and the option's state back on OK.
#include <string>

struct SSizeEdit {
    std::string title;  // UTF-8
    int width = 0;      // mm
    int height = 0;     // mm
    int decimals = 0;   // decimals shown for a value that is not whole centimetres
    bool offerAllWalls = false;
    bool allWalls = false;  // result
};
