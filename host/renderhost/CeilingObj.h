#pragma once
// The ceiling's geometry file of a render job (a Wavefront OBJ in room millimetres with its MTL
// file beside it, one group and material per ceiling design) as POV-Ray objects in metres.
#include <string>

// The ceiling's objects, each ceiling design a mesh2 textured with its roof image (finish
// named by finish); false and why when the file is missing or does not read.
bool CeilingObjScene(const std::string& objPath, const std::string& finish, std::string& scene, std::string& error);
