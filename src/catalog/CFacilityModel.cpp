/*
 * Holds one facility model and decodes its pictures lazily. The constructor only stores the byte
 * pointers, so the bytes must stay valid until decoded; Picture and TexturePicture hand out
 * references to images cached in the model, and those references die with it.
 */
#include "CFacilityType.h"

#include <IAnimatedMesh.h>

namespace {
// Null means all zeros; otherwise three floats are read and copied.
SVec3f ReadThree(const float* values)
{
    if (values == nullptr)
        return {};
    return {values[0], values[1], values[2]};
}
}  // namespace

CFacilityModel::CFacilityModel(int key, std::string name, int modelCode, int thumbWidth, int thumbHeight,
                               const void* pictureData, int pictureSize, int width, int height,
                               const void* textureData, int textureSize, double scale,
                               const float* meshRotation, double xScale, double yScale,
                               const float* fixedSize, bool flipAxes)
    : key(key),
      name(std::move(name)),
      modelCode(modelCode),
      thumbWidth(thumbWidth),
      thumbHeight(thumbHeight),
      pictureData(pictureData),
      pictureSize(pictureSize),
      width(width),
      height(height),
      textureData(textureData),
      textureSize(textureSize),
      scale(scale),
      meshRotation(ReadThree(meshRotation)),
      xScale(xScale),
      yScale(yScale),
      fixedSize(ReadThree(fixedSize)),
      flipAxes(flipAxes)
{
}

// Gives back the one mesh reference; engineTexture is left alone because the driver owns it.
CFacilityModel::~CFacilityModel()
{
    if (engineMesh != nullptr)
        engineMesh->drop();
}

const CatalogImage& CFacilityModel::Picture()
{
    if (!pictureDecoded) {
        DecodePicture(pictureData, pictureSize, picture);
        // Set even if decoding fails, so bad bytes give the empty image without another attempt.
        pictureDecoded = true;
    }
    return picture;
}

const CatalogImage& CFacilityModel::TexturePicture()
{
    if (textureData == nullptr)
        return Picture();
    if (!textureDecoded) {
        DecodePicture(textureData, textureSize, texturePicture);
        textureDecoded = true;
    }
    return texturePicture;
}
