/*
 * Gives render tests throwaway folders, zip packs and whole-file access on disk, plus a catalog
 * they can fill and clear. A CTempHome makes its folder on construction and deletes the tree on
 * destruction, so files a test puts under its path need no cleanup. Catalog state sits outside
 * that lifetime: ClearCatalog has to undo PostBuiltInCatalog.
 */
#include "RenderTestSupport.h"
#include "CCatalog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {
void RemoveTree(const std::string& path)
{
    // lstat looks at a link itself, so a link to a folder is unlinked and its target's content
    // stays.
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        // Children go first because rmdir takes only empty folders; FolderNames has closed its
        // handle before any deletion starts.
        for (const std::string& name : FolderNames(path))
            RemoveTree(path + "/" + name);
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}
}  // namespace

CTempHome::CTempHome()
{
    std::string base = testing::TempDir();
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::string pattern = base + "/svrender-XXXXXX";
    // mkdtemp writes the chosen name over the X's in pattern, which is why path_ is built from it
    // afterwards.
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    path_ = pattern + "/";
}

CTempHome::~CTempHome()
{
    RemoveTree(path_.substr(0, path_.size() - 1));
}

void MakePack(const std::string& path, const SPackEntries& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_NE(archive, nullptr) << path;
    for (const auto& [name, bytes] : entries) {
        // libzip copies the bytes when the archive is closed; keep them alive until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0) << path;
}

SPackEntries EntriesFor(const std::string& type, const std::vector<std::string>& names)
{
    SPackEntries entries;
    for (const std::string& name : names)
        entries.emplace_back(type + "/" + name, "bytes of " + name);
    return entries;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    // Unlike Exists, this follows links: a link to a folder counts, a dangling one does not.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened reads as an empty string, just like an empty file.
    out << in.rdbuf();
    return out.str();
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // A missing folder gives the same empty list as an empty one.
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

void PostBuiltInCatalog()
{
    CCatalog& catalog = TheCatalog();
    catalog.CandyBegin();
    catalog.FacilityBegin();
    catalog.CandyPost();
    catalog.FacilityPost();
}

void ClearCatalog()
{
    TheCatalog().CandyClear();
    TheCatalog().FacilityClear();
}
