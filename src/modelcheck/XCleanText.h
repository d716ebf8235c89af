#pragma once
// The clean copy of an X file that the engine's stock X loader is given: the walked meshes
// written out in one plain text layout (no frames: the vertices are in the rest pose already),
// every count matching its list, every attribute given per vertex, so that the loader reads it
// exactly as the walk understood the original.
#include <string>
#include <vector>
#include "XModel.h"

std::string WriteXText(const std::vector<SXMesh>& meshes);
