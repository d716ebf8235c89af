#pragma once
// The plug-in's own tile and waistline pictures (its built-in facility rows, negative keys),
// which a design's default walls and floor use and no host catalog lists: taken from the
// plug-in's resources through its catalog and written beside the scene as TIFF files.
#include <string>

// Writes the picture of built-in facility type key into folder + "/" + name and returns true,
// with the row's real size (mm); false for keys that are no built-in picture.
bool WriteBuiltInPicture(int key, const std::string& folder, const std::string& name, int& width, int& height);
