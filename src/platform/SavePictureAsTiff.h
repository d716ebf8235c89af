#pragma once
// Saves a picture as a square TIFF file whose side is the picture's larger side: the renderer
// that reads it wants square textures, so the picture is stretched (area-averaged) into the
// square without keeping its aspect.
#include <string>
#include "CBitmap32.h"

// Returns false (and writes nothing usable) when the picture is empty or the file cannot be
// written.
bool SavePictureAsTiff(const CBitmap32& picture, const std::string& path);
// The same TIFF written to an open file descriptor (left open, its offset at the end).
bool SavePictureAsTiff(const CBitmap32& picture, int fd);
