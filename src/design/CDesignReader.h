#pragma once
// Reads one design document into a CSolidDesign: a list of small read functions, one per
// element kind, called in the order of the format.
#include <memory>
#include <pugixml.hpp>
#include <vector3d.h>
#include "CSolidDesign.h"

class CDesignReader {
public:
    // root may be null (no document element): the default room.
    std::unique_ptr<CSolidDesign> Read(pugi::xml_node root);

private:
    void ReadRoofDesign(pugi::xml_node element, CRoofDesign& d);
    void ReadGridAttributes(pugi::xml_node element, CRoofDesign& d);
    void ReadDock(pugi::xml_node element, CRoofDesign& d);
    void ReadTiles(pugi::xml_node element, CRoofDesign& d);
    void ReadHosts(pugi::xml_node element, CRoofDesign& d);
    void ReadChildren(pugi::xml_node element, CRoofDesign& d);

    void ReadRoom(pugi::xml_node room);
    void ReadViewState(pugi::xml_node element, SViewState& state);
    void ReadFloor(pugi::xml_node element);
    void ReadWalls(pugi::xml_node element, size_t cornerCount);
    void ReadBands(pugi::xml_node element, CWall& wall);
    void ReadFlatFacilities(pugi::xml_node element, CWall& wall);
    void ReadFacility(pugi::xml_node element);
    std::unique_ptr<CSolidLight> ReadLight(pugi::xml_node element);
    void ReadDefaultRoom();

    std::unique_ptr<CSolidDesign> design_;
    // Counted over the whole ceiling while reading, against the design limits.
    size_t panelsRead_ = 0;
    size_t appliancesRead_ = 0;
    size_t gridMappingsRead_ = 0;
    irr::core::vector3df offset_;
};
