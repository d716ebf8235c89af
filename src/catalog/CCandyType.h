#pragma once
// Ceiling products ("candies"): types, categories and kinds.
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "CCommonType.h"
#include "CatalogImage.h"

using SSizeKey = std::pair<int, int>;  // (first, second)

class CCandyCategory {
public:
    CCandyCategory(int key, std::string name, int tag) : key(key), name(std::move(name)), tag(tag) {}

    int key;
    std::string name;
    int tag;
    int listedCount = 0;
    std::vector<SSizeKey> sizes;  // distinct, in order of first appearance
};

class CCandyType : public CCommonType {
public:
    CCandyType(int key, std::string name, int kind, int categoryKey, int width, int height,
               int rotation, bool listed, bool stripSizeFromWidth, const void* imageData,
               int imageSize, bool freePlacement);

    const CatalogImage& GetImage() override;
    SThumbSize GetThumbnailSize(int maxWidth) override;
    int GetRotation() const override { return rotation; }
    void Rotate(int degrees) override;
    int GetContextMenu() const override { return 3; }

    int kind;
    int categoryKey;
    int width;
    int height;
    int rotation;
    bool listed;
    bool stripSizeFromWidth;
    const void* imageData;  // host-owned
    int imageSize;
    bool freePlacement;
    SSizeKey sizeKey;
    CCandyCategory* category = nullptr;  // set at post
    CatalogImage image;                  // lazily decoded

private:
    const void* failedData_ = nullptr;  // the bytes that last failed to decode
    int failedSize_ = 0;
};

class CCandyKind {
public:
    CCandyKind(int key, std::string name);

    int key;
    std::string name;
    std::vector<CCandyType*> types;  // every type of this kind, listed or not, in pour order
    std::vector<SSizeKey> sizes;
    std::vector<std::unique_ptr<CCandyCategory>> categories;  // [0] is the default category
    int listedCount = 0;
};
