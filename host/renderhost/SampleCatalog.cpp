/*
 * Reads the manifests once, in the constructor, into two tables: models by model key, and facility
 * types by the key of their model. The lookups join the two only when asked, so a facility row may
 * come before its model row or in another manifest. Model and Picture return pointers into the
 * first table, which nothing changes after construction, so they hold as long as the catalog does.
 */
#include "SampleCatalog.h"

#include <fstream>
#include <vector>
#include "FolderNames.h"

namespace {

// Dropping "\r" lets manifests with Windows line ends read the same.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Returns at least one field even for an empty line, which is why the constructor may look at f[0]
// unchecked. Empty columns are kept: "a||b" gives three fields.
std::vector<std::string> Fields(const std::string& line)
{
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

// Text without a leading number, "-" among it, and numbers too big for int give 0.
int Number(const std::string& text)
{
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

double Real(const std::string& text, double fallback)
{
    try {
        return text == "-" ? fallback : std::stod(text);
    } catch (...) {
        return fallback;
    }
}

// "x,y,z", or "-" for none (all zero).
void Triple(const std::string& text, float out[3])
{
    if (text == "-")
        return;
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // A short list sets only the components it has: "90" changes the first and leaves the
        // other two.
        const size_t comma = text.find(',', start);
        out[i] = float(Real(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), 0));
        if (comma == std::string::npos)
            return;
        start = comma + 1;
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
            // Longer rows carry more: 10 columns give the picture, 16 add the scale and rotation
            // rules, 18 the mesh. Shorter rows keep the defaults for the rest.
            if (f[0] == "model" && f.size() >= 10) {
                SCatalogModel model;
                model.key = Number(f[1]);
                model.modelCode = Number(f[3]);
                // Column 9 wins over column 6 unless it is "-".
                const std::string& file = f[9] != "-" ? f[9] : f[6];
                if (file != "-" && !file.empty())
                    model.picture.path = folder + "/" + file;
                model.picture.width = Number(f[7]);
                model.picture.height = Number(f[8]);
                if (f.size() >= 16) {
                    model.scale = Real(f[10], 1);
                    Triple(f[11], model.meshRotation);
                    model.xScale = Real(f[12], 1);
                    model.yScale = Real(f[13], 1);
                    Triple(f[14], model.fixedSize);
                    model.flipAxes = Number(f[15]) != 0;
                }
                if (f.size() >= 18 && f[16] != "-" && !f[16].empty()) {
                    model.mesh = folder + "/" + f[16];
                    model.meshFormat = Number(f[17]);
                }
                // A later row with the same key replaces the earlier one.
                models_[model.key] = model;
            } else if (f[0] == "facility" && f.size() >= 6) {
                typeModels_[Number(f[1])] = Number(f[5]);
            }
        }
    }
}

const SCatalogModel* CSampleCatalog::Model(int facilityTypeKey) const
{
    const auto type = typeModels_.find(facilityTypeKey);
    if (type == typeModels_.end())
        return nullptr;
    // A type may name a model that no row described, so this second lookup can fail too.
    const auto model = models_.find(type->second);
    return model == models_.end() ? nullptr : &model->second;
}

const SCatalogPicture* CSampleCatalog::Picture(int facilityTypeKey) const
{
    const SCatalogModel* model = Model(facilityTypeKey);
    return model && !model->picture.path.empty() ? &model->picture : nullptr;
}
