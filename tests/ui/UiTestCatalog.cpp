/*
 * Fills the global catalogue with a small fixed set of ceiling panels, lamps, fans and room
 * objects that UI tests can rely on, and brings up and pumps the wx event loop for them. Pouring
 * first clears what an earlier test left, then adds the rows between the Begin and Post calls of
 * each half of the catalogue. The panel types and the models share one generated picture. As the
 * catalogue and the module state are global, tests that pour should clear again when they finish.
 */
#include "UiTestCatalog.h"

#include <memory>
#include <wx/app.h>
#include <wx/utils.h>
#include "CCatalog.h"
#include "CSolidWnd.h"
#include "CodePage.h"
#include "ModuleState.h"
#include "WriteBitmapFileBytes.h"

namespace {

// Columns 0 to 59 get one colour and 60 to 119 the other, the same in each row, so a stretched or
// mirrored drawing is easy to recognise.
std::vector<unsigned char> MakeTwoColourPicture()
{
    CBitmap32 picture(120, 30);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            *picture.Pixel(x, y) = x < picture.Width() / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    std::vector<uint8_t> bytes;
    WriteBitmapFileBytes(picture, bytes);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// The catalogue takes its names in the ANSI code page while the literals here are UTF-8, so each
// name passes through this.
std::string A(const char* utf8)
{
    return AnsiFromUtf8(utf8);
}

}  // namespace

const std::vector<unsigned char>& TwoColourPicture()
{
    // Built on the first call and kept until the program ends, so the pointer from data() stays
    // valid for as long as catalogue rows may need it.
    static const std::vector<unsigned char> bytes = MakeTwoColourPicture();
    return bytes;
}

void PourUiTestCatalog(const SUiCatalogOptions& options)
{
    // Without this a second pour would add the same keys again.
    ClearUiTestCatalog();
    TheModule().hostMode = options.hostMode;
    CCatalog& catalog = TheCatalog();
    catalog.CandyBegin();
    catalog.FacilityBegin();

    const void* picture = TwoColourPicture().data();
    const int pictureSize = static_cast<int>(TwoColourPicture().size());
    catalog.candyCategories.push_back(std::make_unique<CCandyCategory>(10, A("方板"), 0));
    catalog.candyCategories.push_back(std::make_unique<CCandyCategory>(11, A("条扣板"), 0));
    catalog.candyCategories.push_back(std::make_unique<CCandyCategory>(12, A("照明"), 0));
    catalog.candyCategories.push_back(std::make_unique<CCandyCategory>(13, A("换气"), 0));
    catalog.candyCategories.push_back(std::make_unique<CCandyCategory>(15, A("艺术造型"), 0));
    struct SRow {
        int key;
        const char* name;
        int kind, category, width, height;
        bool listed, fromWidth;
    };
    // 107 is present but not listed, and 601 is listed only when the options ask for art items.
    // 120 has the kind of a square panel but sits in the lighting category 12, so kind and
    // category can be told apart.
    const SRow rows[] = {
        {101, "白色方板 300×300", 1, 10, 300, 300, true, false},
        {104, "珠光白方板 600×600", 1, 10, 600, 600, true, false},
        {105, "木纹方板 300×450", 1, 10, 300, 450, true, false},
        {110, "长条方板 1200×300", 1, 10, 1200, 300, true, false},
        {120, "蓝花方板 305×305", 1, 12, 305, 305, true, false},
        {107, "检修口板 300×300", 1, 10, 300, 300, false, false},
        {201, "白色条扣板 150", 2, 11, 150, 3000, true, true},
        {202, "银色条扣板 100", 2, 11, 100, 3000, true, true},
        {301, "平板灯 300×600", 3, 12, 300, 600, true, false},
        {303, "换气扇 300×300", 5, 13, 300, 300, true, false},
        {306, "条形灯 150×900", 4, 12, 150, 900, true, false},
        {601, "欧式雕花板 600×600", 6, 15, 600, 600, options.artItems, false},
    };
    for (const SRow& row : rows)
        catalog.candyTypes.push_back(std::make_unique<CCandyType>(row.key, A(row.name), row.kind, row.category,
                                                                  row.width, row.height, 0, row.listed,
                                                                  row.fromWidth, picture, pictureSize, false));
    catalog.CandyPost();

    catalog.facilityKinds.push_back(std::make_unique<CFacilityKind>(2, A("家电")));
    catalog.facilityKinds.push_back(std::make_unique<CFacilityKind>(4, A("门窗")));
    catalog.facilityCategories.push_back(std::make_unique<CFacilityCategory>(100, 0, A("厨房")));
    catalog.facilityCategories.push_back(std::make_unique<CFacilityCategory>(103, 0, A("门窗")));
    catalog.facilityCategories.push_back(std::make_unique<CFacilityCategory>(110, 100, A("厨房电器")));
    catalog.facilityCategories.push_back(std::make_unique<CFacilityCategory>(111, 100, A("橱柜")));
    catalog.facilityCategories.push_back(std::make_unique<CFacilityCategory>(130, 103, A("门")));
    // Covers the odd places in the category tree: 1003 and 1202 hang directly on a top category,
    // and 1004 names category 999, which is not added above.
    const struct {
        int key;
        const char* name;
        int code, kind, category;
    } facilities[] = {
        {1001, "冰箱", 1, 2, 110}, {1002, "吊柜", 1, 2, 111}, {1003, "微波炉", 1, 2, 100}, {1004, "烤箱", 1, 2, 999},
        {1201, "单开门", 2, 4, 130}, {1202, "推拉窗", 2, 4, 103},
        // A door under a category the appliances use too.
        {1203, "橱柜门", 2, 4, 111},
    };
    for (const auto& row : facilities) {
        catalog.facilityModels.push_back(std::make_unique<CFacilityModel>(
            row.key, A(row.name), row.code, 60, 60, picture, pictureSize, 900, 2100, nullptr, 0, 1.0, nullptr,
            1.0, 1.0, nullptr, false));
        catalog.facilityTypes.push_back(
            std::make_unique<CFacilityType>(row.key + 1000, A(row.name), row.kind, row.category, row.key));
    }
    catalog.FacilityPost();
}

void ClearUiTestCatalog()
{
    // Empties both halves of the catalogue; hostMode keeps its value until the next pour sets it.
    TheCatalog().CandyClear();
    TheCatalog().FacilityClear();
}

void CWxEnvironment::SetUp()
{
    // A fatal failure in a global environment makes GoogleTest skip the tests, so none runs
    // without a display.
    ASSERT_TRUE(EnsureWxRuntime()) << "no display: run under Xvfb";
}

void PumpEvents()
{
    // Several rounds, because handling one event can post another; the short sleeps give the X
    // server time to answer in between.
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(2);
    }
}
