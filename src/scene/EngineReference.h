#pragma once
// Our reference to an engine object, dropped when the holder goes, also when an exception passes
// on the way.
#include <memory>
#include <irrlicht.h>

struct SDropReference {
    void operator()(irr::IReferenceCounted* object) const {
        if (object)
            object->drop();
    }
};

template <class T>
using TEngineReference = std::unique_ptr<T, SDropReference>;

// SMesh::addMeshBuffer, which grabs the buffer before it stores it: a failed store would leave
// that reference behind.
inline void AppendMeshBuffer(irr::scene::SMesh& mesh, irr::scene::IMeshBuffer* buffer) {
    const irr::u32 before = mesh.getMeshBufferCount();
    try {
        mesh.addMeshBuffer(buffer);
    } catch (...) {
        if (mesh.getMeshBufferCount() == before)
            buffer->drop();
        throw;
    }
}
