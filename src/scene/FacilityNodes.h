#pragma once
// The scene nodes of one placed 3D facility: its model node (CCustomSceneNode), the triangle
// selector on its mesh, and its hidden selection box (CCubicCloakSceneNode).
//
// Placement matrix (mesh space -> room-node space), the facility's transform and the
// relative transformation of its custom node:
//
//     M = T(P) * RotY(A) * S(k) * Axes
//
//   Axes  the model's axis matrix (Y/Z swap when flipAxes) times its mesh rotation, as in the
//         3D size rule, so the box measured there is the box that is stretched here;
//   k     per axis, the facility's size divided by the extent of the mesh box after Axes (an
//         axis without extent keeps 1); a size component of 0 or less takes the model's 3D
//         size instead, times customZoom when that is set (a size set in the properties dialog
//         already carries its zoom);
//   P, A  the room position and room angle of CSolidFacility::RoomPlacement(): the facility's
//         own values when it stands free, the wall frame applied to them when it is attached.
//         A is the engine's rotation about Y in degrees.
//
// The mesh's own origin is the facility's reference point: it lands on the room position, so
// the translation of M is the room position (the design and the exported render scene rely on
// that), and detaching a facility from its wall leaves it where it was. Models are made with
// their origin where they stand: the sample meshes at the centre of their footprint, wall-hung
// ones at the middle of their back.
#include <matrix4.h>
#include <vector3d.h>

class CSolidFacility;
class CFacilityModel;
namespace irr {
namespace scene { class ISceneNode; class ISceneManager; class IMesh; }
}

// Builds the facility's nodes under the room node: the model node with the facility's mesh,
// the mesh selector, the hidden cloak; then applies the self-illumination, places the nodes and
// builds the cloak's faces. A facility whose model has no mesh gets no nodes.
void BuildFacilityNodes(CSolidFacility& facility, irr::scene::ISceneNode* roomNode, irr::scene::ISceneManager* smgr);

// Removes the facility's nodes from the scene and drops its selector; the pointers are cleared.
void ReleaseFacilityNodes(CSolidFacility& facility);

// Recomputes the placement matrix from the facility's fields, puts it into the facility and its
// model node, and rebuilds the cloak's faces for the new size.
void PlaceFacilityNodes(CSolidFacility& facility);

// The same from working values (the properties dialog previews these without storing them).
void PlaceFacilityNodes(CSolidFacility& facility, const irr::core::vector3df& size,
                        const irr::core::vector3df& position, float angle);

// Self-illumination p (0..100): every material of the model node's mesh gets the emissive colour
// ARGB(255, v, v, v) with v = p * 255 / 100; the model node is refreshed to show it.
void ApplyFacilityEmissive(CSolidFacility& facility, int percent);

// The placement matrix above (no nodes needed); boxMin/boxMax are the mesh's own bounding box.
irr::core::matrix4 FacilityPlacement(const CFacilityModel& model, const irr::core::vector3df& boxMin,
                                     const irr::core::vector3df& boxMax, const irr::core::vector3df& size,
                                     const irr::core::vector3df& roomPosition, float roomAngle,
                                     double customZoom);
