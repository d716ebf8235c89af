#pragma once
// A walk over an X file's data objects as the engine's stock X loader reads them, checking what
// that loader takes on trust: counts that match their lists, face, normal, colour and material
// indices inside their arrays, vertex declarations whose data covers every vertex, balanced
// braces. Animation and everything else the loader would not show in the rest pose are passed
// over.
#include <vector>
#include "XModel.h"
#include "XTokenReader.h"

// The meshes in file order (the order of the stock loader's mesh buffers), each in the rest pose:
// moved by the transforms of the frames around it, or, when it has skin weights, skinned by its
// bones standing in their frames' places. Throws SXBad when the file is malformed.
std::vector<SXMesh> WalkXFile(CXTokenReader& tokens);
