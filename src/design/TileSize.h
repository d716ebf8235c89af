#pragma once
// The stored tile size of a band or floor: the own size, or (when the own width is 0) the
// model's width and height without its scale factors, a missing side completed from the aspect
// of the model's texture picture.
#include "CFacilityType.h"

SSizeMM StoredTileSize(CFacilityModel* model, int tileWidth, int tileHeight);
