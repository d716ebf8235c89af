/*
 * Reads a folder's entries, keeps the names that pass a case-sensitive suffix test, and sorts them
 * because readdir promises no order; subfolders are not told apart from files.
 */
#include "FolderNames.h"

#include <algorithm>
#include <dirent.h>

std::vector<std::string> NamesEndingWith(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
