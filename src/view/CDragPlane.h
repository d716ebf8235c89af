#pragma once
// The plane a facility or a light is dragged on: one square of half-size 100000 (two triangles,
// vertices coloured 0x80FFFFFF) with a triangle selector on the node whose coordinates it is
// given in: horizontal at a height of the room node, or vertical at a depth of a wall node.
#include <irrlicht.h>

class CDragPlane {
public:
    CDragPlane() = default;
    ~CDragPlane() { Release(); }
    CDragPlane(const CDragPlane&) = delete;
    CDragPlane& operator=(const CDragPlane&) = delete;

    void MakeHorizontal(irr::scene::ISceneManager& scene, irr::scene::ISceneNode& node, float height);
    void MakeVertical(irr::scene::ISceneManager& scene, irr::scene::ISceneNode& node, float depth);
    // Where the ray meets the plane, in the node's coordinates; false when it misses.
    bool Hit(const irr::core::line3df& ray, irr::core::vector3df& local) const;
    void Release();

private:
    void Make(irr::scene::ISceneManager& scene, irr::scene::ISceneNode& node, const irr::core::vector3df corners[4],
              const irr::core::vector3df& normal);

    irr::scene::ISceneManager* scene_ = nullptr;
    irr::scene::ISceneNode* node_ = nullptr;
    irr::scene::SMesh* mesh_ = nullptr;
    irr::scene::ITriangleSelector* selector_ = nullptr;
};
