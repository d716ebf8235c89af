#pragma once
// The Kerkythea settings file: the kernel settings and an empty scene, assembled from the two
// text templates the plug-in carries (HTML resources 108 and 109).
#include <string>

// The file written into the given folder: render2Dir + "1.xml", overwritten by every export.
std::string KerkytheaFilePath(const std::string& render2Dir);

// Writes header and footer, each turned from the ANSI code page into UTF-8. Returns false, and
// leaves the folder as it was, when the file cannot be created.
bool ExportKerkytheaScene(const std::string& render2Dir);
