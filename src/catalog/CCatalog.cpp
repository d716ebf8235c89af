#include "CCatalog.h"

#include <IAnimatedMesh.h>

CCatalog& TheCatalog()
{
    static CCatalog catalog;
    return catalog;
}

void CCatalog::ResetEngineCaches()
{
    for (auto& model : facilityModels) {
        // The texture belongs to the driver that ended with its device; only forget it.
        model->engineTexture = nullptr;
        model->engineMeshRefused = false;
        if (model->engineMesh != nullptr) {
            model->engineMesh->drop();
            model->engineMesh = nullptr;
        }
    }
}
