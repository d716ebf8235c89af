#pragma once
// Base of every catalog entry that a catalog list shows (candy types, facility types).
#include <string>

class CatalogImage;

struct SThumbSize {
    int width = 0;
    int height = 0;
};

class CCommonType {
public:
    CCommonType(int key, std::string name) : key(key), name(std::move(name)) {}
    virtual ~CCommonType() = default;

    virtual std::string GetName() const { return name; }
    // The entry's picture; may be empty.
    virtual const CatalogImage& GetImage() = 0;
    // Width and height of the picture in the catalog list, pixels.
    virtual SThumbSize GetThumbnailSize(int maxWidth) = 0;
    virtual int GetRotation() const = 0;
    virtual void Rotate(int degrees) = 0;
    // Index of the entry's pop-up in the context-menu resource 134, or -1 for none.
    virtual int GetContextMenu() const = 0;

    int key;
    std::string name;  // ANSI (the locale's code set)
};
