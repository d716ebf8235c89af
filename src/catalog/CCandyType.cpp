/*
 * Turns a host row into a candy type whose sizeKey linking and filtering later compare. GetImage
 * takes the picture from host bytes to a cached image on demand, asking the callback only while no
 * bytes are held. Thumbnail size and rotation are worked out from the stored fields alone.
 */
#include "CCandyType.h"

#include <cmath>
#include "HostCalls.h"
#include "ModuleState.h"

namespace {
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }
}  // namespace

// With stripSizeFromWidth a strip 100 wide and 3000 high gets the key (0, 100), otherwise (0,
// 3000).
CCandyType::CCandyType(int key, std::string name, int kind, int categoryKey, int width, int height,
                       int rotation, bool listed, bool stripSizeFromWidth, const void* imageData,
                       int imageSize, bool freePlacement)
    : CCommonType(key, std::move(name)),
      kind(kind),
      categoryKey(categoryKey),
      width(width),
      height(height),
      rotation(rotation),
      listed(listed),
      stripSizeFromWidth(stripSizeFromWidth),
      imageData(imageData),
      imageSize(imageSize),
      freePlacement(freePlacement)
{
    // Strip panels are told apart by one length only: the strip's width or its length.
    if (kind == 2)
        sizeKey = SSizeKey(0, stripSizeFromWidth ? width : height);
    else
        sizeKey = SSizeKey(width, height);
}

const CatalogImage& CCandyType::GetImage()
{
    if (!image.IsEmpty())
        return image;
    if (imageSize <= 0) {
        if (TheModule().callbacks.getCandyImage != nullptr) {
            void* data = const_cast<void*>(imageData);
            int size = imageSize;
            // If the size is still 0 afterwards, the next GetImage asks again.
            HostCall::GetCandyImage(key, &data, &size);
            imageData = data;
            imageSize = size;
        }
    }
    // Bytes that failed once fail again: decode them only once, until the host hands out others.
    if (imageSize > 0 && (imageData != failedData_ || imageSize != failedSize_)) {
        if (!DecodePicture(imageData, imageSize, image)) {
            failedData_ = imageData;
            failedSize_ = imageSize;
        }
    }
    return image;
}

// Up to 900 a side, 300 units become 50 pixels: 600 x 300 gives 100 x 50. Beyond that the longer
// side is held at 150: 1200 x 600 gives 150 x 75.
SThumbSize CCandyType::GetThumbnailSize(int)
{
    const int w = width, h = height;
    if (w <= 900 && h <= 900)
        return {RoundHalfUp(w * 50.0 / 300.0), RoundHalfUp(h * 50.0 / 300.0)};
    if (w > h)
        return {150, RoundHalfUp(static_cast<double>(150LL * h) / w)};
    return {RoundHalfUp(static_cast<double>(150LL * w) / h), 150};
}

void CCandyType::Rotate(int degrees)
{
    // 270 + 180 wraps to 90, and 0 - 90 becomes 270.
    int sum = rotation + degrees;
    if (sum >= 360)
        sum %= 360;
    else if (sum < 0)
        sum += 360;
    rotation = sum;
}
