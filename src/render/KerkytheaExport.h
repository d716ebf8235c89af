#pragma once
// The Kerkythea settings file: the kernel settings and an empty scene, assembled from the two
// text templates the plug-in carries (HTML resources 108 and 109).
#include <string>

// The file written into the given folder: render2Dir + "1.xml", overwritten by every export.
std::string KerkytheaFilePath(const std::string& render2Dir);

struct SKerkytheaExport {
    std::string path;     // the file written
    std::string failure;  // why it was not written; empty on success
    explicit operator bool() const { return failure.empty(); }
};

// Writes header and footer, each turned from the ANSI code page into UTF-8, into render2Dir
// (homeDir + "Render2/"), as every file below the home folder is written (HomeFiles.h): the
// file is replaced whole or not at all, and no link below the home folder is followed. A folder
// that is missing, a link, or a file in the way leaves everything as it was.
SKerkytheaExport ExportKerkytheaScene(const std::string& homeDir, const std::string& render2Dir);
