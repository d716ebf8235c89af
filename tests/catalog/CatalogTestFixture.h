#pragma once
// Starts every catalog test from an empty catalog with the built-in rows, and clears it after.
#include <gtest/gtest.h>
#include "CCatalog.h"
#include "ModuleState.h"

class CatalogTest : public testing::Test {
protected:
    void SetUp() override
    {
        Clear();
        TheModule().callbacks = SHostCallbacks{};
        catalog.CandyBegin();
        catalog.FacilityBegin();
    }
    void TearDown() override
    {
        Clear();
        TheModule().callbacks = SHostCallbacks{};
    }
    void Clear()
    {
        catalog.CandyClear();
        catalog.FacilityClear();
    }
    void Post()
    {
        catalog.CandyPost();
        catalog.FacilityPost();
    }

    CCatalog& catalog = TheCatalog();
};
