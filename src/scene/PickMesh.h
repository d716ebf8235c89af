#pragma once
// Picking meshes for the engine's triangle selectors, which read 16-bit indices only: a triangle
// list of any length is split into buffers of at most 65 535 vertices each.
#include <irrlicht.h>

// Appends the triangles (32-bit indices into vertices) to the mesh, in as many 16-bit buffers as
// they need, and recomputes the mesh's box.
void AppendPickTriangles(irr::scene::SMesh& mesh, const irr::core::array<irr::video::S3DVertex>& vertices,
                         const irr::core::array<irr::u32>& indices);

// The quad (a, b, c, d) as two triangles (a b c, a c d) with one normal, colour 0x80FFFFFF and
// texture coordinates (0, 0), appended to the mesh as a buffer of its own.
void AppendPickQuad(irr::scene::SMesh& mesh, const irr::core::vector3df& a, const irr::core::vector3df& b,
                    const irr::core::vector3df& c, const irr::core::vector3df& d, const irr::core::vector3df& normal);
