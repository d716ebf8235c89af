#pragma once
// Facilities: kinds, the two-level category tree, models (geometry, pictures, sizes) and the
// types the user picks.
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "CCommonType.h"
#include "CatalogImage.h"

namespace irr {
namespace video { class ITexture; class IVideoDriver; }
namespace scene { class IAnimatedMesh; class ISceneManager; }
}

// What a facility is (modelCode).
enum EFacilityCode {
    FC_LIGHT = 0,
    FC_MODEL = 1,
    FC_OPENING = 2,  // door or window
    FC_FLOOR_TILE = 3,
    FC_WALL_TILE = 4,
    FC_WAISTLINE = 5,
};

class CFacilityCategory {
public:
    CFacilityCategory(int key, int parentKey, std::string name)
        : key(key), parentKey(parentKey), name(std::move(name)) {}

    int key;
    int parentKey;
    std::string name;
    CFacilityCategory* parent = nullptr;
    std::vector<CFacilityCategory*> children;
};

class CFacilityKind {
public:
    CFacilityKind(int key, std::string name) : key(key), name(std::move(name)) {}

    int key;
    std::string name;
    bool inUse = false;
    std::vector<CFacilityCategory*> categories;  // top-level categories, in order of first use
};

struct SVec3f {
    float x = 0, y = 0, z = 0;
};

struct SSizeMM {
    int width = 0;
    int height = 0;
};

class CFacilityModel {
public:
    CFacilityModel(int key, std::string name, int modelCode, int thumbWidth, int thumbHeight,
                   const void* pictureData, int pictureSize, int width, int height,
                   const void* textureData, int textureSize, double scale,
                   const float* meshRotation, double xScale, double yScale,
                   const float* fixedSize, bool flipAxes);
    ~CFacilityModel();

    // The decoded catalog picture (decoded on first use).
    const CatalogImage& Picture();
    // The texture picture: the catalog picture when there is no textureData, else textureData
    // decoded once into its own picture.
    const CatalogImage& TexturePicture();

    int key;
    std::string name;
    int modelCode;
    int thumbWidth;
    int thumbHeight;
    const void* pictureData;  // host-owned (or the plug-in's resources)
    int pictureSize;
    int width;
    int height;
    const void* textureData;
    int textureSize;
    double scale;
    SVec3f meshRotation;
    double xScale;
    double yScale;
    SVec3f fixedSize;
    bool flipAxes;

    // Caches.
    CatalogImage picture;
    bool pictureDecoded = false;
    CatalogImage texturePicture;
    bool textureDecoded = false;
    irr::video::ITexture* engineTexture = nullptr;  // not owned: belongs to the driver
    irr::scene::IAnimatedMesh* engineMesh = nullptr;  // holds one reference
    // The host's mesh was refused (no buffer, an unknown format, a file that does not read): it
    // is not asked for again until the engine caches are reset (the dialog or picture ends).
    bool engineMeshRefused = false;
};

class CFacilityType : public CCommonType {
public:
    CFacilityType(int key, std::string name, int kindKey, int categoryKey, int modelKey)
        : CCommonType(key, std::move(name)), kindKey(kindKey), categoryKey(categoryKey), modelKey(modelKey) {}

    const CatalogImage& GetImage() override;
    SThumbSize GetThumbnailSize(int maxWidth) override;
    int GetRotation() const override { return 0; }
    void Rotate(int) override {}
    int GetContextMenu() const override { return -1; }

    // Real size in millimetres (scale factors applied, a missing side from the texture's aspect).
    SSizeMM RealSize() const;

    int kindKey;
    int categoryKey;
    int modelKey;
    CFacilityModel* model = nullptr;  // never null after post
    CFacilityKind* kind = nullptr;
    CFacilityCategory* category = nullptr;
};
