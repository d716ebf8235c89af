/*
 * Writes the XML of a room whose child mappings stand at odd grid positions, leaving a free cell
 * between neighbours and around the edge.
 */
#include "SiblingMappings.h"

#include <cstdio>

std::string SiblingMappings(int count)
{
    // Rounds up: 41 mappings need (41 + 39) / 40 = 2 rows.
    const int columns = 40, rows = (count + columns - 1) / columns;
    std::string specialColumns, specialRows, children;
    for (int i = 0; i <= 2 * columns; ++i) specialColumns += std::to_string(i) + ",600 ";
    for (int i = 0; i <= 2 * rows; ++i) specialRows += std::to_string(i) + ",600 ";
    for (int i = 0; i < count; ++i) {
        const int c = 2 * (i % columns) + 1, r = 2 * (i / columns) + 1;
        char child[512];
        std::snprintf(child, sizeof child,
                      "<m _ag=\"600\" _af=\"600\" _am=\"%d,%d %d,%d %d,%d %d,%d\" hoist=\"100\" dock=\"%d,%d,%d,%d\"/>",
                      c * 600, r * 600, (c + 1) * 600, r * 600, (c + 1) * 600, (r + 1) * 600, c * 600, (r + 1) * 600, c,
                      c + 1, r, r + 1);
        children += child;
    }
    const std::string w = std::to_string((2 * columns + 1) * 600), h = std::to_string((2 * rows + 1) * 600);
    return "<d _ag=\"600\" _af=\"600\" _am=\"0,0 " + w + ",0 " + w + "," + h + " 0," + h + "\" specialGridCols=\"" +
           specialColumns + "\" specialGridRows=\"" + specialRows + "\"><children>" + children + "</children></d>";
}
