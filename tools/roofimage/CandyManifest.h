#pragma once
// Pours the candy rows of the sample catalog's manifests (*.cat, see samples/catalog/README.md)
// into the catalog, with their picture bytes, the way the sample host does, after the catalog's
// built-in rows.
#include <string>

// Returns false (with a message on stderr) when the folder or a row cannot be read.
bool PourCandies(const std::string& catalogDir);
