#include "CFacilityType.h"

namespace {
const CatalogImage& EmptyImage()
{
    static const CatalogImage empty;
    return empty;
}

// Truncates towards zero like a plain cast, but a scale factor out of range (or NaN) from the
// host gives 0 instead of undefined behaviour.
int TruncateToInt(double v)
{
    if (!(v > -2147483648.0 && v < 2147483648.0))
        return 0;
    return static_cast<int>(v);
}
}  // namespace

const CatalogImage& CFacilityType::GetImage()
{
    return model != nullptr ? model->Picture() : EmptyImage();
}

SThumbSize CFacilityType::GetThumbnailSize(int maxWidth)
{
    if (model == nullptr)
        return {};
    const CatalogImage& picture = model->Picture();
    const int pw = picture.Width(), ph = picture.Height();
    int w = model->thumbWidth, h = model->thumbHeight;
    // A side derived from an empty picture's aspect stays 0.
    if (w <= 0) {
        if (h > 0)
            w = ph > 0 ? static_cast<int>(static_cast<long long>(h) * pw / ph) : 0;
        else
            w = pw, h = ph;
    } else if (h <= 0) {
        h = pw > 0 ? static_cast<int>(static_cast<long long>(w) * ph / pw) : 0;
    }
    if (maxWidth < w && w > 0) {
        h = static_cast<int>(static_cast<long long>(maxWidth) * h / w);
        w = maxWidth;
    }
    return {w, h};
}

SSizeMM CFacilityType::RealSize() const
{
    if (model == nullptr)
        return {};
    SSizeMM size{TruncateToInt(model->width * model->xScale), TruncateToInt(model->height * model->yScale)};
    const CatalogImage& texture = model->TexturePicture();
    const int tw = texture.Width(), th = texture.Height();
    if (size.width <= 0)
        size.width = th > 0 ? static_cast<int>(static_cast<long long>(tw) * size.height / th) : 0;
    else if (size.height <= 0)
        size.height = tw > 0 ? static_cast<int>(static_cast<long long>(size.width) * th / tw) : 0;
    return size;
}
