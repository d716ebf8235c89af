#pragma once
// The ceiling's geometry file of a render job (a Wavefront OBJ in room millimetres with its MTL
// file beside it, one group and material per ceiling design) as POV-Ray objects in metres.
#include <string>
#include <vector>
#include "RoomJob.h"

// The ceiling's objects, each ceiling design a mesh2 textured with its roof image (finish
// named by finish; a material with an emissive colour Ke, a lamp, glows by it), and the lines
// of the group "walls", one per wall of the job; false and why when the file is missing or
// does not read.
bool CeilingObjScene(const std::string& objPath, const std::string& finish, std::string& scene,
                     std::vector<SWallLine>& walls, std::string& error);
