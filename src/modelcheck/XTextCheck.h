#pragma once
// A walk over a text X file's data objects as the engine's stock X loader reads them, checking
// what that loader takes on trust (counts that match their lists, face and vertex indices inside
// their arrays, material lists that name existing materials, balanced braces), and a clean copy
// of what it found: frames with their matrices, meshes with their vertices, faces, normals,
// texture coordinates, vertex colours and materials, written out in one plain layout. The stock
// loader is given the clean copy, so it never meets a number or token it would read differently
// from this walk. Skinning and animation are not kept: the model shows in its rest pose.
#include <cstddef>
#include <cstdint>
#include <string>

// data: the whole file, header included (CheckXBody has accepted the header and its format is
// "txt "). False when the file is malformed; else out holds the clean copy.
bool CleanXText(const std::uint8_t* data, std::size_t size, std::string& out);
