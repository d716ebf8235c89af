#pragma once
// The engine nodes of a ceiling design and, recursively, of its grid mappings.
#include <irrlicht.h>

class CRoofDesign;

// In this order: the main ceiling node (child of parent), its two selectors (outline, plane),
// the edge stripe (child of parent); then for each grid mapping its four bent faces (top,
// right, bottom, left; children of the main node) and the grid mapping's own nodes under the
// main node.
void BuildCeilingNodes(CRoofDesign& design, irr::scene::ISceneNode* parent, irr::scene::ISceneManager* smgr);

// Drops the selectors and forgets the nodes of the design and its grid mappings and sides (the
// nodes themselves go with the scene).
void ReleaseCeilingNodes(CRoofDesign& design);

// Keeps the textures of the design's ceiling nodes and those of its grid mappings and sides for
// the next nodes of the same designs (a restart), which take them up while the roof images
// stay the same.
void KeepCeilingTextures(CRoofDesign& design);
// Removes every kept ceiling texture from its driver.
void ReleaseKeptCeilingTextures();
