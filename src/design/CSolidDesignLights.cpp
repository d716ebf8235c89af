// Model operations on the lights of a design and the lamps of its ceiling.
#include <algorithm>
#include "CSolidDesign.h"

namespace {

// Where a lamp's light stands in the plan: the centre of the host's placed rectangle, turned
// from its ceiling's grid space into the plan; mirrored with the plan when it is shown so.
RPoint HostLightPoint(const CSolidDesign& design, const CHost& host) {
    RPoint p = host.design->ToPlan(host.Centre());
    const CRoofDesign* top = design.TopDesign();
    // Reflects y about the middle of the ceiling's bounds: with top 1000 and bottom 5000, y 1500
    // becomes 4500. Without a top design or with empty bounds the point stays unmirrored.
    if (design.invertTop && top && !top->indentedBounds.IsEmpty())
        p.y = top->indentedBounds.top + top->indentedBounds.bottom - p.y;
    return p;
}

}  // namespace

std::unique_ptr<CSolidLight> CSolidDesign::MakeDefaultLight() const {
    auto light = std::make_unique<CSolidLight>(const_cast<CSolidDesign*>(this));
    const RPoint centre = RoomCentre();
    light->light.SpecularColor = irr::video::SColorf(0, 0, 0, 1);
    light->light.Attenuation = irr::core::vector3df(0, 0.002f, 0);
    light->light.Radius = 100000;
    // Plan y becomes scene Z; scene Y is the height.
    light->light.Position = irr::core::vector3df(static_cast<float>(centre.x), 1400, static_cast<float>(centre.y));
    light->centered = true;
    light->enabled = true;
    return light;
}

CSolidLight* CSolidDesign::AddLight(std::unique_ptr<CSolidLight> light) {
    light->design = this;
    light->markerVisible = true;
    lights.push_back(std::move(light));
    CSolidLight* added = lights.back().get();
    if (sceneHooks) sceneHooks->LightAdded(*added);
    return added;
}

void CSolidDesign::DeleteLight(CSolidLight* light) {
    for (auto* list : {&lights, &defaultLights}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& l) { return l.get() == light; });
        if (it == list->end()) continue;
        // The hook runs while the light still exists, and the lamp drops its pointer before the
        // erase destroys the light.
        if (sceneHooks) sceneHooks->LightRemoving(*light);
        if (light->host) light->host->light = nullptr;
        list->erase(it);
        history.ObjectGone(light);
        return;
    }
}

void CSolidDesign::MoveLight(CSolidLight& light, const irr::core::vector3df& offset) {
    light.light.Position += offset;
    if (sceneHooks) sceneHooks->LightMoved(light);
}

void CSolidDesign::SwitchLighting(bool simple) {
    if (!sceneHooks) return;
    // The stored enabled and markerVisible flags stay as they are; only what is shown changes.
    // With simple true, each light of this list gets false for both, and those in defaultLights
    // are shown by their own flags.
    for (auto& l : lights) sceneHooks->LightVisibilityChanged(*l, !simple && l->enabled, !simple && l->markerVisible);
    for (auto& l : defaultLights)
        sceneHooks->LightVisibilityChanged(*l, simple && l->enabled, simple && l->markerVisible);
}

void CSolidDesign::ShowLightMarkers(bool on, bool simpleLighting) {
    for (auto& l : simpleLighting ? defaultLights : lights) {
        // The flag is stored even without a scene, and just for the chosen set; the other set
        // keeps its own.
        l->markerVisible = on;
        if (sceneHooks) sceneHooks->LightVisibilityChanged(*l, l->enabled, on);
    }
}

CSolidLight* CSolidDesign::CreateHostLight(CHost& host) {
    // A lamp has at most one light, so a repeated call returns the existing one unchanged.
    if (host.light) return host.light;
    auto light = std::make_unique<CSolidLight>(this);
    const RPoint p = HostLightPoint(*this, host);
    light->light.Type = irr::video::ELT_POINT;
    light->light.Position = irr::core::vector3df(static_cast<float>(p.x), 2300, static_cast<float>(p.y));
    light->light.Radius = 100000;
    light->light.Attenuation = irr::core::vector3df(0, 0.002f, 0);
    light->light.SpecularColor = irr::video::SColorf(0, 0, 0, 1);
    // Both directions are linked before AddLight, so the LightAdded hook already sees the lamp.
    // The raw pointer stays good because moving the unique_ptr does not move the light.
    light->host = &host;
    host.light = light.get();
    return AddLight(std::move(light));
}

SIntRect CSolidDesign::DeleteHost(CHost* host) {
    if (!host || !host->design) return SIntRect();
    // The rectangle has to come from the deleting call, as the host is gone afterwards.
    const SIntRect rect = host->design->DeleteHost(host);
    history.ObjectGone(host);
    return rect;
}

void CSolidDesign::PlaceHostLight(CHost& host) {
    if (!host.light) return;
    const RPoint p = HostLightPoint(*this, host);
    // Y is left alone, so a light that MoveLight has raised from 2300 to 2500 stays at 2500 when
    // its lamp is placed again.
    host.light->light.Position.X = static_cast<float>(p.x);
    host.light->light.Position.Z = static_cast<float>(p.y);
    if (sceneHooks) sceneHooks->LightMoved(*host.light);
}

void CSolidDesign::DeleteHostLight(CHost& host) {
    if (host.light) DeleteLight(host.light);
}
