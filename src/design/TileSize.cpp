/*
 * Picks the own or the model's tile size and completes one missing side from the picture.
 */
#include "TileSize.h"

SSizeMM StoredTileSize(CFacilityModel* model, int tileWidth, int tileHeight) {
    if (tileWidth != 0 || !model) return {tileWidth, tileHeight};
    SSizeMM size{model->width, model->height};
    const CatalogImage& picture = model->TexturePicture();
    const int tw = picture.Width(), th = picture.Height();
    // Height 300 with a 200 x 100 picture gives width 200 * 300 / 100 = 600.
    if (size.width <= 0) {
        if (th > 0) size.width = static_cast<int>(static_cast<long long>(tw) * size.height / th);
    } else if (size.height <= 0) {
        if (tw > 0) size.height = static_cast<int>(static_cast<long long>(size.width) * th / tw);
    }
    return size;
}
