// The design reader (and the writer on what it read) on arbitrary text: malformed design data
// may raise CInvalidArgument; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include "CCatalog.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "InvalidArgument.h"

namespace {

void AddCandy(int key, int kind, int width, int height)
{
    TheCatalog().candyTypes.push_back(
        std::make_unique<CCandyType>(key, "c", kind, 10, width, height, 0, true, false, nullptr, 0, false));
}

// Adds a model and a type that names it by modelKey, so both lists must stay in step. The type
// always goes into category 100, which the caller adds.
void AddFacility(int key, int kind, int modelKey, int code, int width, int height)
{
    CCatalog& c = TheCatalog();
    c.facilityModels.push_back(std::make_unique<CFacilityModel>(modelKey, "m", code, 0, 0, nullptr, 0, width, height,
                                                                nullptr, 0, 1.0, nullptr, 1.0, 1.0, nullptr, false));
    c.facilityTypes.push_back(std::make_unique<CFacilityType>(key, "f", kind, 100, modelKey));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The keys of the sample designs, so that seeds reach every read rule.
    CCatalog& c = TheCatalog();
    // The lists are filled between the Begin and Post calls of each half of the catalogue, in the
    // order categories, then types. This runs once, before the first input, and the catalogue then
    // serves all inputs.
    c.CandyBegin();
    c.FacilityBegin();
    c.candyCategories.push_back(std::make_unique<CCandyCategory>(10, "c", 0));
    for (int key : {101, 102, 104, 601}) AddCandy(key, 1, 600, 600);
    AddCandy(301, 3, 300, 300);
    AddCandy(302, 3, 300, 600);
    AddCandy(303, 5, 300, 300);
    AddCandy(305, 5, 150, 150);
    c.facilityCategories.push_back(std::make_unique<CFacilityCategory>(100, 0, "f"));
    AddFacility(2001, 3, 1001, FC_MODEL, 0, 0);
    AddFacility(2003, 3, 1003, FC_MODEL, 0, 0);
    AddFacility(2009, 5, 1009, FC_MODEL, 0, 0);
    AddFacility(2201, 4, 1201, FC_OPENING, 900, 2100);
    AddFacility(2204, 4, 1204, FC_OPENING, 1500, 1200);
    AddFacility(2301, 7, 1301, FC_WALL_TILE, 300, 600);
    // A height of 0 gives the reader and writer a tile model with an incomplete size.
    AddFacility(2303, 9, 1303, FC_FLOOR_TILE, 800, 0);
    c.CandyPost();
    c.FacilityPost();
    return 0;
}

// The input has no terminating zero, so its length travels with it in the view.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Malformed data is an expected outcome and ends quietly. Any other exception leaves the
    // function and stops the fuzzer as a finding.
    try {
        std::unique_ptr<CSolidDesign> design =
            ReadDesignUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
        WriteDesignUtf8(*design);
    } catch (const CInvalidArgument&) {
    }
    // Reached after success and after a rejected input alike, when the design has already been
    // destroyed at the end of the try block.
    ReleaseDesignResults();
    return 0;
}
