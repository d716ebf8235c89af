#pragma once
// Builds the room element "_dg" of a design in a given document, element by element in the
// order of the format.
#include <pugixml.hpp>
#include "CSolidDesign.h"

class CDesignWriter {
public:
    explicit CDesignWriter(const CSolidDesign& design) : design_(design) {}
    pugi::xml_node Write(pugi::xml_node parent);

private:
    void WriteViewState(pugi::xml_node parent);
    void WriteFloor(pugi::xml_node parent);
    void WriteWall(pugi::xml_node parent, const CWall& wall);
    void WriteFacility(pugi::xml_node parent, const CSolidFacility& facility);
    void WriteLight(pugi::xml_node parent, const CSolidLight& light);

    const CSolidDesign& design_;
};
