#pragma once
// The engine objects of a light: the light scene node, a wireframe, unlit marker sphere the user
// sees, picks and drags, and the marker's triangle selector. The light holds a reference to each.
#include <irrlicht.h>

class CSolidDesign;
class CSolidLight;

// Light node (the light's whole SLight, rotation (90, 0, 0), visible when enabled), then the
// marker (radius 50, 8 polys, hidden), then its selector; all under the room node.
void BuildLightNodes(CSolidLight& light, irr::scene::ISceneNode* roomNode, irr::scene::ISceneManager* smgr);
// Removes and drops both nodes, drops the selector and clears the three references. A light
// without nodes is skipped.
void ReleaseLightNodes(CSolidLight& light);

// Both nodes at the light's position plus offset; the stored position stays.
void PreviewMoveLight(CSolidLight& light, const irr::core::vector3df& offset);
// Both nodes at the light's stored position (after it changed), with its current light data.
void PlaceLightNodes(CSolidLight& light);
void ShowLightNodes(CSolidLight& light, bool shining, bool markerShown);

// Which lights shine: the set of the lighting model in use (defaultLights in simple lighting,
// lights in professional lighting) shows its light nodes when enabled and its markers when
// markerVisible; every light of the other set is dark and its marker hidden.
void ApplyLightingModel(CSolidDesign& design, bool simpleLighting);

// Live preview of edited light data: the light node gets the data, both nodes its position; the
// light's stored data stays. Nodes the scene no longer has (released) are not touched.
void PreviewLightData(CSolidLight& light, const irr::video::SLight& data);
