#pragma once
// Helpers of the render tests: a fresh home folder per test, resource packs made on the spot,
// whole-file reads.
#include <string>
#include <utility>
#include <vector>

// A new empty folder under the test temp folder, with its trailing '/'; removed with its
// content when the object goes.
class CTempHome {
public:
    CTempHome();
    ~CTempHome();
    CTempHome(const CTempHome&) = delete;
    CTempHome& operator=(const CTempHome&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

using SPackEntries = std::vector<std::pair<std::string, std::string>>;  // entry name, bytes

// Writes a zip pack with exactly these entries.
void MakePack(const std::string& path, const SPackEntries& entries);
// The full pack of one library: every name of the list as "TYPE/NAME" with the bytes
// "bytes of NAME".
SPackEntries EntriesFor(const std::string& type, const std::vector<std::string>& names);

bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
std::string ReadWhole(const std::string& path);
void WriteWhole(const std::string& path, const std::string& bytes);
std::vector<std::string> FolderNames(const std::string& folder);  // sorted, without . and ..

// The catalog with only its built-in rows (the default room's wall tiles), posted; and cleared.
void PostBuiltInCatalog();
void ClearCatalog();
