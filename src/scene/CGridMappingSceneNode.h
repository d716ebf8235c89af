#pragma once
// The flat ceiling of one ceiling design (the top ceiling or a grid mapping): its ceiling polygon
// cut into 50 mm cells, lifted by the design's hoist. Keeps two picking meshes: the ceiling
// outline (the whole polygon in triangles) and a large plane at the ceiling's height, along
// which appliances are dragged.
#include "CCeilingSceneNode.h"

class CGridMappingSceneNode : public CCeilingSceneNode {
public:
    CGridMappingSceneNode(CRoofDesign* owner, irr::scene::ISceneManager* smgr);

    irr::scene::SMesh& OutlinePickMesh() { return outlineMesh_; }
    irr::scene::SMesh& PlanePickMesh() { return planeMesh_; }

private:
    irr::scene::SMesh outlineMesh_;
    irr::scene::SMesh planeMesh_;
};
