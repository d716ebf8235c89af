/*
 * Loads candy categories and candies from a folder's .cat files into the shared catalog.
 * PourCandies sorts the files, opens the candy and facility sections, then sends each non-blank,
 * non-comment line through Trim, Fields and PourRow, and closes both sections after the last row.
 * The first row that fails ends the load before the closing calls. Picture bytes live in
 * g_pictures, because the candies are given a bare pointer and size.
 */
#include "CandyManifest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>
#include "CCatalog.h"

namespace {

namespace fs = std::filesystem;

// Picture bytes stay alive until the program ends, as a host keeps them until ClearMasterData.
std::vector<std::unique_ptr<std::vector<char>>> g_pictures;

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    // An empty field in the middle is kept, but getline yields nothing after a final '|': "a||b"
    // gives three fields, "a|b|" only two. PourRow's size checks count fields this way.
    while (std::getline(in, field, '|'))
        fields.push_back(Trim(field));
    return fields;
}

bool ReadPicture(const fs::path& path, const void*& data, int& size)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    auto bytes = std::make_unique<std::vector<char>>(std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>());
    data = bytes->data();
    size = static_cast<int>(bytes->size());
    // Moving the unique_ptr leaves the vector on the heap where it was, so data stays valid here
    // and when g_pictures grows later.
    g_pictures.push_back(std::move(bytes));
    return true;
}

// Returns false for a candy row with too few fields; std::stoi throws on a bad number, which
// PourCandies treats the same way.
bool PourRow(const fs::path& dir, const std::vector<std::string>& f)
{
    CCatalog& catalog = TheCatalog();
    if (f[0] == "candycategory" && f.size() >= 4) {
        catalog.candyCategories.push_back(
            std::make_unique<CCandyCategory>(std::stoi(f[1]), f[2], std::stoi(f[3])));
        return true;
    }
    if (f[0] == "candy" && f.size() >= 12) {
        const void* data = nullptr;
        int size = 0;
        if (f[10] != "-") {
            // "@file" pictures are asked for by the plug-in later; here they are poured at once,
            // which paints the same.
            const std::string file = f[10][0] == '@' ? f[10].substr(1) : f[10];
            // A missing picture only warns: the candy is still poured, with null data and size 0.
            if (!ReadPicture(dir / file, data, size))
                std::fprintf(stderr, "roofimage: cannot read picture %s\n", file.c_str());
        }
        catalog.candyTypes.push_back(std::make_unique<CCandyType>(
            std::stoi(f[1]), f[2], std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]),
            std::stoi(f[6]), f[7] == "-" ? 0 : std::stoi(f[7]), f[8] == "1", f[9] == "1", data, size,
            f[11] == "1"));
        return true;
    }
    return f[0] != "candy" && f[0] != "candycategory";  // other rows are not needed here
}

}  // namespace

bool PourCandies(const std::string& catalogDir)
{
    std::vector<fs::path> manifests;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(catalogDir, error))
        if (entry.path().extension() == ".cat")
            manifests.push_back(entry.path());
    if (error) {
        std::fprintf(stderr, "roofimage: cannot read the catalog folder %s\n", catalogDir.c_str());
        return false;
    }
    // Directory order is unspecified, so sorting keeps the order of the poured rows repeatable.
    std::sort(manifests.begin(), manifests.end());
    // The design reader also wants the built-in facility rows (the walls' default bands).
    TheCatalog().CandyBegin();
    TheCatalog().FacilityBegin();
    for (const fs::path& manifest : manifests) {
        std::ifstream in(manifest);
        std::string line;
        // Skipped lines count too, so the number in the message matches the line in the file.
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string text = Trim(line);
            if (text.empty() || text[0] == '#')
                continue;
            bool ok = false;
            try {
                ok = PourRow(fs::path(catalogDir), Fields(text));
            } catch (const std::exception&) {
                ok = false;
            }
            if (!ok) {
                std::fprintf(stderr, "roofimage: %s:%d does not parse\n", manifest.c_str(), number);
                return false;
            }
        }
    }
    TheCatalog().CandyPost();
    TheCatalog().FacilityPost();
    return true;
}
