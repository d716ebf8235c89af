#pragma once
// The pictures of the sample catalog, as the sample render program needs them: for a facility
// type key, the picture file of its model (the texture when the model names one) and the
// model's real size.
#include <map>
#include <string>

struct SCatalogPicture {
    std::string path;  // absolute
    int width = 0;     // the model's size, mm (0: none)
    int height = 0;
};

class CSampleCatalog {
public:
    // Reads every "*.cat" manifest of the folder; rows it does not need are passed over.
    explicit CSampleCatalog(const std::string& folder);
    // Null for keys without a picture (the plug-in's built-in rows among them).
    const SCatalogPicture* Picture(int facilityTypeKey) const;

private:
    std::map<int, SCatalogPicture> models_;
    std::map<int, int> typeModels_;
};
