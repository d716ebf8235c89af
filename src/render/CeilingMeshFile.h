#pragma once
// The ceiling of a render job as the view's ceiling nodes build it, for render programs that
// draw raised and lowered regions and their bent faces: one Wavefront OBJ text (with the MTL
// text it names) holding every ceiling design's tessellated polygon, placed in the room.
//
// Vertices are room millimetres in the engine's axes (x plan x, y height above the floor, z plan
// y); normals face into the room (down from a flat ceiling); texture coordinates follow the OBJ
// custom (v = 0 at the bottom row of the picture). Each ceiling design is one group and one
// material whose map_Kd is its roof image: the top design's is the job's "<t>_roof.tif", every
// grid mapping and bent face has its own "<t>_ceiling-<n>.tif" beside it. The white trim along
// the edge of the top design and of each grid mapping is a group "trim<n>" without a picture.
// Each lamp whose light is on is a group "lamp<n>": its part of its design's roof image a
// millimetre in front of the face, with an emissive material (Ke, map_Ke). The group "walls"
// holds one line per wall of the design, in its order, start to end at floor height.
#include <string>
#include <vector>

class CBitmap32;
class CRoofDesign;
class CSolidDesign;

struct SCeilingMeshImage {
    std::string fileName;    // beside the OBJ file
    CRoofDesign* design;     // whose roof image it is (painted on demand by the writer)
};

struct SCeilingMeshFile {
    std::string objName, mtlName;  // "<t>_ceiling.obj", "<t>_ceiling.mtl"
    std::string obj, mtl;
    // The roof images the materials name other than the job's own ceiling image.
    std::vector<SCeilingMeshImage> images;
};

// The files for job name t; a design without a ceiling gives an OBJ without faces. Roof images
// that are not painted yet are painted in full.
SCeilingMeshFile MakeCeilingMeshFile(CSolidDesign& design, const std::string& jobName);
