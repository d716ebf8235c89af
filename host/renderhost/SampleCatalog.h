#pragma once
// What the sample render program needs of the sample catalog: for a facility type key, the
// picture file of its model (the texture when the model names one), the model's real size, and
// for 3D models the mesh file with the axis, rotation and size rules the view applies to it.
#include <map>
#include <string>

struct SCatalogPicture {
    std::string path;  // absolute
    int width = 0;     // the model's size, mm (0: none)
    int height = 0;
};

struct SCatalogModel {
    int key = 0;
    int modelCode = 0;
    SCatalogPicture picture;
    double scale = 1, xScale = 1, yScale = 1;
    float meshRotation[3] = {0, 0, 0};
    float fixedSize[3] = {0, 0, 0};
    bool flipAxes = false;
    std::string mesh;  // absolute, "" when the model has none
    int meshFormat = 0;  // 1: 3DS, 2: DirectX X
};

class CSampleCatalog {
public:
    // Reads every "*.cat" manifest of the folder; rows it does not need are passed over.
    explicit CSampleCatalog(const std::string& folder);
    // Null for keys without a picture (the plug-in's built-in rows among them).
    const SCatalogPicture* Picture(int facilityTypeKey) const;
    // Null for keys that name no model row.
    const SCatalogModel* Model(int facilityTypeKey) const;

private:
    std::map<int, SCatalogModel> models_;
    std::map<int, int> typeModels_;
};
