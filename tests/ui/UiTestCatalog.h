#pragma once
// A small catalog poured straight into the process-wide catalog for the dialog and list tests:
// panels of four sizes in two categories, strip panels, appliances of each kind, optional art
// items, and a facility tree with a kind that has only the built-in category.
#include <vector>
#include <gtest/gtest.h>
#include "CBitmap32.h"

struct SUiCatalogOptions {
    bool artItems = true;
    int hostMode = 0;
};

void PourUiTestCatalog(const SUiCatalogOptions& options);
void ClearUiTestCatalog();

// Encoded test pictures: the left half red, the right half blue (so a turn shows).
const std::vector<unsigned char>& TwoColourPicture();

// Sets up wx (the plug-in's own runtime) once for the test program.
class CWxEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
};

// Runs the pending wx events.
void PumpEvents();
