#pragma once
// Every design test starts from the real catalog with its built-in rows and a few poured rows,
// and clears it afterwards.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "CCatalog.h"
#include "DesignReader.h"
#include "DesignWriter.h"

enum : int {
    kPanel = 101,       // 600 x 600 panel
    kLongPanel = 102,   // 300 x 1200 panel
    kLamp = 301,        // 300 x 300 appliance
    kSofa = 2001,       // 3D model, kind 1
    kWallCabinet = 2002,  // 3D model of kind 5: cuts the wall's bands
    kDoor = 2201,       // flat door picture, 900 x 2100
    kWallTile = 2301,   // 600 x 300 wall tile
    kFloorTile = 2302,  // 400 x 400 floor tile
};

class DesignTest : public testing::Test {
public:
    // A minimal valid view state element.
    static std::string ViewState()
    {
        return "<_dk _dm=\"2\" _dl=\"2\"><_dn _do=\"0,0,0,1\" _cn=\"0,5000,0\" _dp=\"true\"/>"
               "<_dq _dr=\"10\" _ds=\"-5\" _cn=\"1500,1350,1000\"/></_dk>";
    }

protected:
    void SetUp() override
    {
        Clear();
        CCatalog& c = TheCatalog();
        c.CandyBegin();
        c.FacilityBegin();
        c.candyCategories.push_back(std::make_unique<CCandyCategory>(10, "panels", 0));
        AddCandy(kPanel, 1, 600, 600);
        AddCandy(kLongPanel, 1, 300, 1200);
        AddCandy(kLamp, 3, 300, 300);
        c.facilityKinds.push_back(std::make_unique<CFacilityKind>(1, "furniture"));
        c.facilityKinds.push_back(std::make_unique<CFacilityKind>(5, "wall"));
        c.facilityCategories.push_back(std::make_unique<CFacilityCategory>(100, 0, "all"));
        AddModel(1001, FC_MODEL, 0, 0);
        AddModel(1201, FC_OPENING, 900, 2100);
        AddModel(1301, FC_WALL_TILE, 600, 300);
        AddModel(1302, FC_FLOOR_TILE, 400, 400);
        AddType(kSofa, 1, 1001);
        AddType(kWallCabinet, 5, 1001);
        AddType(kDoor, 1, 1201);
        AddType(kWallTile, 1, 1301);
        AddType(kFloorTile, 1, 1302);
        c.CandyPost();
        c.FacilityPost();
    }
    void TearDown() override
    {
        ReleaseDesignResults();
        Clear();
    }

    static std::unique_ptr<CSolidDesign> Read(const std::string& xml) { return ReadDesignUtf8(xml); }

    // A room 3000 x 2000 at (1000, 1000) on a 600 grid; extra goes inside the root element.
    static std::string Room(const std::string& extra, const std::string& rootAttributes = "")
    {
        return "<design _ag=\"600\" _af=\"600\" _am=\"1000,1000 4000,1000 4000,3000 1000,3000\" " + rootAttributes +
               ">" + extra + "</design>";
    }

private:
    static void Clear()
    {
        TheCatalog().CandyClear();
        TheCatalog().FacilityClear();
    }
    static void AddCandy(int key, int kind, int w, int h)
    {
        TheCatalog().candyTypes.push_back(
            std::make_unique<CCandyType>(key, "c" + std::to_string(key), kind, 10, w, h, 0, true, false, nullptr, 0, false));
    }
    static void AddModel(int key, int code, int w, int h)
    {
        TheCatalog().facilityModels.push_back(std::make_unique<CFacilityModel>(
            key, "m" + std::to_string(key), code, 0, 0, nullptr, 0, w, h, nullptr, 0, 1.0, nullptr, 1.0, 1.0, nullptr,
            false));
    }
    static void AddType(int key, int kind, int model)
    {
        TheCatalog().facilityTypes.push_back(
            std::make_unique<CFacilityType>(key, "f" + std::to_string(key), kind, 100, model));
    }
};
