#pragma once
// The common step of the two model loaders: a checked model file handed to the engine's stock
// loader with the model's texture files at hand, and the engine's mesh cache left as found.
#include <IAnimatedMesh.h>
#include <ISceneManager.h>
#include <cstdint>
#include <vector>
#include "EmbeddedTextureBlock.h"

// Loads body (a whole 3DS or X file) through smgr->getMesh under a name of its own, derived from
// modelFileName with the extension ext ("3ds" or "x"), while a CMaterialFileArchive with files
// is added to the file system. Returns the mesh with one reference for the caller, or null when
// the stock loader made nothing or a mesh without triangles.
irr::scene::IAnimatedMesh* LoadWithStockLoader(irr::scene::ISceneManager* smgr, const std::uint8_t* body,
                                               std::size_t size, const std::vector<MaterialFile>& files,
                                               bool rewriteGif, const irr::io::path& modelFileName,
                                               const char* ext);

// Reads a whole read file from its current position to its end.
std::vector<std::uint8_t> ReadRest(irr::io::IReadFile* file);
