#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "PourCycle.h"
#include "solidview.h"

namespace {

void* Plugin()
{
    static void* plugin = [] {
        char error[512] = "";
        void* p = LoadPlugin(SV_PLUGIN_PATH, error, sizeof error);
        if (p == nullptr)
            ADD_FAILURE() << error;
        return p;
    }();
    return plugin;
}

template <class F>
F Symbol(const char* name)
{
    return reinterpret_cast<F>(dlsym(Plugin(), name));
}

std::string MakeHome(const char* name)
{
    std::string home = std::string(testing::TempDir()) + "/" + name + "-" + std::to_string(getpid()) + "/";
    mkdir(home.c_str(), 0755);
    return home;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(PluginBoundary, ExportsExactlyThePublicFunctions)
{
    const std::set<std::string> allowed = {
        "BeginPourMasterData", "AddCandyCategory", "AddCandyType", "AddFacilityKind", "AddFacilityCategory",
        "AddFacilityModel", "AddFacilityType", "PostPourMasterData", "ShowSolidDesignDialog", "ClearMasterData",
        "GetSolidViewLastError", "SaveSolidDesignPicture", "VariantInit", "VariantClear", "SysAllocString",
        "SysAllocStringLen", "SysFreeString", "SysStringLen"};
    FILE* nm = popen("nm -D --defined-only " SV_PLUGIN_PATH, "r");
    ASSERT_NE(nm, nullptr);
    char line[1024];
    std::set<std::string> found;
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        char address[64], type[8], name[900];
        if (std::sscanf(line, "%63s %7s %899s", address, type, name) != 3)
            continue;
        std::string symbol = name;
        if (symbol.find('@') != std::string::npos)
            symbol = symbol.substr(0, symbol.find('@'));
        if (std::string(type) == "A")  // version nodes
            continue;
        found.insert(symbol);
        EXPECT_TRUE(allowed.count(symbol)) << "exported internal symbol " << symbol;
    }
    pclose(nm);
    for (const char* name : {"BeginPourMasterData", "ShowSolidDesignDialog", "ClearMasterData", "VariantClear"})
        EXPECT_TRUE(found.count(name)) << name;
}

TEST(PluginBoundary, PourAndClearRepeatedly)
{
    ASSERT_NE(Plugin(), nullptr);
    const std::string home = MakeHome("pour");
    for (int cycle = 0; cycle < 25; ++cycle) {
        SPourLog log{};
        char error[512] = "";
        ASSERT_EQ(RunPourCycle(Plugin(), home.c_str(), 0, &log, error, sizeof error), 0)
            << "cycle " << cycle << ": " << error;
        EXPECT_EQ(log.candyImageCalls, 0) << "nothing is decoded while pouring";
    }
    EXPECT_TRUE(IsFolder(home + "Render/"));
    EXPECT_TRUE(IsFolder(home + "Render2/"));
    EXPECT_STREQ(std::getenv("PIXIEHOME"), home.c_str());
}

TEST(PluginBoundary, SecondBeginWithoutClearStartsAFreshCatalog)
{
    ASSERT_NE(Plugin(), nullptr);
    const std::string home = MakeHome("again");
    for (int cycle = 0; cycle < 3; ++cycle) {
        SPourLog log{};
        char error[512] = "";
        ASSERT_EQ(RunPourCycle(Plugin(), home.c_str(), 1, &log, error, sizeof error), 0) << error;
    }
    Symbol<void (*)()>("ClearMasterData")();
    Symbol<void (*)()>("ClearMasterData")();  // a clear of nothing is harmless
    EXPECT_STREQ(Symbol<const char* (*)()>("GetSolidViewLastError")(), "");
}

TEST(PluginBoundary, NullHomeMakesTheFoldersInTheCurrentDirectory)
{
    ASSERT_NE(Plugin(), nullptr);
    const std::string work = MakeHome("cwd");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(work.c_str()), 0);
    using Begin = int (*)(const char*, int, FreeModelDataProc, GetModelDataProc, int, AddHostProc, MoveHostProc,
                          DeleteHostProc, RotateHostProc, PlaceTilesProc, GetCandyImageProc);
    EXPECT_EQ(Symbol<Begin>("BeginPourMasterData")(nullptr, 92, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr),
              0);
    Symbol<void (*)()>("PostPourMasterData")();
    EXPECT_TRUE(IsFolder(work + "Render"));
    EXPECT_TRUE(IsFolder(work + "Render2"));
    EXPECT_STREQ(std::getenv("PIXIEHOME"), "");
    Symbol<void (*)()>("ClearMasterData")();
    ASSERT_EQ(chdir(previous), 0);
}

TEST(PluginBoundary, DialogWithoutAResultVariantEndsWithAnError)
{
    ASSERT_NE(Plugin(), nullptr);
    const unsigned short xml[] = {'<', 'a', '/', '>', 0};
    EXPECT_EQ(ShowDesignWithoutResult(Plugin(), xml), 0);
    EXPECT_THAT(Symbol<const char* (*)()>("GetSolidViewLastError")(), testing::HasSubstr("ShowSolidDesignDialog"));
}

TEST(PluginBoundary, StringsAndVariants)
{
    ASSERT_NE(Plugin(), nullptr);
    auto alloc = Symbol<BSTR (*)(const OLECHAR*)>("SysAllocString");
    auto allocLen = Symbol<BSTR (*)(const OLECHAR*, uint32_t)>("SysAllocStringLen");
    auto length = Symbol<uint32_t (*)(BSTR)>("SysStringLen");
    auto freeString = Symbol<void (*)(BSTR)>("SysFreeString");
    auto init = Symbol<void (*)(VARIANT*)>("VariantInit");
    auto clear = Symbol<HRESULT (*)(VARIANT*)>("VariantClear");

    BSTR text = alloc(u"吊顶 ceiling");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(length(text), 10u);
    EXPECT_EQ(std::u16string(text), u"吊顶 ceiling");
    freeString(text);

    BSTR part = allocLen(u"abcdef", 3);
    EXPECT_EQ(std::u16string(part), u"abc");
    BSTR blank = allocLen(nullptr, 4);
    EXPECT_EQ(length(blank), 4u);
    freeString(blank);
    EXPECT_EQ(alloc(nullptr), nullptr);
    EXPECT_EQ(length(nullptr), 0u);
    freeString(nullptr);

    VARIANT v;
    init(&v);
    EXPECT_EQ(v.vt, VT_EMPTY);
    v.vt = VT_BSTR;
    v.value.bstrVal = part;
    EXPECT_EQ(clear(&v), SV_S_OK);  // frees the string (the leak checker watches)
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(clear(nullptr), SV_E_INVALIDARG);
}

}  // namespace
