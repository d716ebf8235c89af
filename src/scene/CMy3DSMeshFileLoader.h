#pragma once
// The 3DS model loader: the embedded texture block, the check of the 3DS chunks (which also
// leaves out the keyframer), then the engine's stock 3DS loader with the model's texture files
// (".tif" and ".gif" names looked up as ".jpg").
#include <IMeshLoader.h>
#include <ISceneManager.h>

class CMy3DSMeshFileLoader : public irr::scene::IMeshLoader {
public:
    explicit CMy3DSMeshFileLoader(irr::scene::ISceneManager* smgr) : SceneManager(smgr) {}

    bool isALoadableFileExtension(const irr::io::path& filename) const override;
    // Reads the file from its current position to its end. Null for a malformed block, chunks the
    // stock loader cannot read safely, or a file without triangles.
    irr::scene::IAnimatedMesh* createMesh(irr::io::IReadFile* file) override;

private:
    irr::scene::ISceneManager* SceneManager;
};
