#pragma once
// The DirectX X model loader: the embedded texture block, the check of the X file (header, then
// a walk over the text or binary file's data objects that writes a clean text copy of them),
// then the engine's stock X loader on that copy with the model's texture files (".tif" names
// looked up as ".jpg"; ".gif" names kept).
#include <IMeshLoader.h>
#include <ISceneManager.h>

class CMyXMeshFileLoader : public irr::scene::IMeshLoader {
public:
    explicit CMyXMeshFileLoader(irr::scene::ISceneManager* smgr) : SceneManager(smgr) {}

    bool isALoadableFileExtension(const irr::io::path& filename) const override;
    // Reads the file from its current position to its end; the X checks apply to the data after
    // the embedded block. Null for a malformed block or file, or no triangles.
    irr::scene::IAnimatedMesh* createMesh(irr::io::IReadFile* file) override;

private:
    irr::scene::ISceneManager* SceneManager;
};
