#pragma once
// The view's road into the scene layer: building the design's nodes when the engine starts,
// removing them when it stops, and the few node settings the display preferences change.
#include <irrlicht.h>

class CSolidDesign;

void BuildViewScene(CSolidDesign& design, irr::scene::ISceneManager& scene);
void RemoveViewScene(CSolidDesign& design);
// Keeps the ceiling textures for the next build of the same design (a restart), and removes
// every texture kept so.
void KeepViewSceneTextures(CSolidDesign& design);
void ReleaseKeptViewSceneTextures();
// The ceiling's back-face opacity (0..255) and a refresh of its main node's texture.
void SetCeilingBackAlpha(CSolidDesign& design, int alpha);
// Which set of lights shines and shows its markers (simple: the default lights).
void SetLightingModel(CSolidDesign& design, bool simpleLighting);
// Relative transformation of the room node (globe rotation, or identity in first person).
void SetRoomTransform(irr::scene::ISceneNode& roomNode, const irr::core::matrix4& transform);
