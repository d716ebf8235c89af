#pragma once
// How the ceiling reaches the lights of its lamps, which live in the room design one layer up:
// the room design implements it and sets itself into CRoof::lightLink.
class CHost;

class IHostLightLink {
public:
    virtual ~IHostLightLink() = default;
    // Put the host's light at the centre of the host's placed rectangle (height unchanged).
    virtual void PlaceHostLight(CHost& host) = 0;
    // Delete the host's light from the design (the host is about to go).
    virtual void DeleteHostLight(CHost& host) = 0;
};
