/*
 * Reads the manifests into two maps, model key to picture and facility type key to model key, and
 * answers a lookup by going through both. As they are joined only then, rows may come in any order
 * and from different manifests; for a repeated key the last row stored wins.
 */
#include "SampleCatalog.h"

#include <fstream>
#include <vector>
#include "FolderNames.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Fields(const std::string& line)
{
    // Even an empty line gives one field, so the constructor can read f[0] unchecked.
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        fields.push_back(Trimmed(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

// Trailing text is ignored, "12 mm" being 12; text without a leading number, or one too large,
// gives 0.
int Number(const std::string& text)
{
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

}  // namespace

CSampleCatalog::CSampleCatalog(const std::string& folder)
{
    for (const std::string& manifest : NamesEndingWith(folder, ".cat")) {
        std::ifstream in(folder + "/" + manifest);
        std::string line;
        while (std::getline(in, line)) {
            const std::vector<std::string> f = Fields(line);
            if (f[0] == "model" && f.size() >= 10) {
                SCatalogPicture picture;
                // The texture goes before the thumbnail picture; "-" means none.
                const std::string& file = f[9] != "-" ? f[9] : f[6];
                if (file == "-" || file.empty())
                    continue;
                picture.path = folder + "/" + file;
                picture.width = Number(f[7]);
                picture.height = Number(f[8]);
                models_[Number(f[1])] = picture;
            } else if (f[0] == "facility" && f.size() >= 6) {
                typeModels_[Number(f[1])] = Number(f[5]);
            }
        }
    }
}

const SCatalogPicture* CSampleCatalog::Picture(int facilityTypeKey) const
{
    const auto type = typeModels_.find(facilityTypeKey);
    if (type == typeModels_.end())
        return nullptr;
    const auto model = models_.find(type->second);
    return model == models_.end() ? nullptr : &model->second;
}
