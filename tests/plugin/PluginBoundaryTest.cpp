/*
 * Drives the plug-in from outside, as a host would: it loads the shared library once, looks up
 * exports by name and checks results, error texts and files on disk. The plug-in is one shared
 * instance for the whole process, so catalog, last error, PIXIEHOME and current directory carry
 * over from test to test. A test that pours a catalog therefore clears it again and puts changed
 * process state back. The pour itself runs in the C helper RunPourCycle, and the picture tests
 * build on a catalog it leaves poured.
 */
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <gmock/gmock.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "PourCycle.h"
#include "solidview.h"

namespace {

// The static is initialised by the first call, so the library is loaded once and a load failure is
// reported once. After a failure later calls return the same null, which is why tests assert on it
// before using a symbol.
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
    // The cast is unchecked: F has to match the export's real signature, and a name that is not
    // exported comes back as null.
    return reinterpret_cast<F>(dlsym(Plugin(), name));
}

std::string MakeHome(const char* name)
{
    // The process id keeps parallel runs apart. The closing slash is required, because
    // RunPourCycle appends "Render/" directly and compares PIXIEHOME with this exact text.
    std::string home = std::string(testing::TempDir()) + "/" + name + "-" + std::to_string(getpid()) + "/";
    // The result is ignored, so a folder that already exists is simply used again.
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
    // A new public function has to be added here as well, or the loop below reports it as an
    // internal symbol.
    const std::set<std::string> allowed = {
        "BeginPourMasterData", "AddCandyCategory", "AddCandyType", "AddFacilityKind", "AddFacilityCategory",
        "AddFacilityModel", "AddFacilityType", "PostPourMasterData", "ShowSolidDesignDialog", "ClearMasterData",
        "GetSolidViewLastError", "SaveSolidDesignPicture", "VariantInit", "VariantClear", "SysAllocString",
        "SysAllocStringLen", "SysFreeString", "SysStringLen", "SetRemoveTilesCallback"};
    // The path is joined to the command by literal concatenation, so SV_PLUGIN_PATH must be a
    // string literal.
    FILE* nm = popen("nm -D --defined-only " SV_PLUGIN_PATH, "r");
    ASSERT_NE(nm, nullptr);
    char line[1024];
    std::set<std::string> found;
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        char address[64], type[8], name[900];
        // Each width leaves one byte for the terminating zero, such as 63 characters in
        // address[64]. Lines without three fields are skipped.
        if (std::sscanf(line, "%63s %7s %899s", address, type, name) != 3)
            continue;
        std::string symbol = name;
        // A versioned symbol is cut at its first '@', so "VariantInit@@V1" is looked up as
        // "VariantInit".
        if (symbol.find('@') != std::string::npos)
            symbol = symbol.substr(0, symbol.find('@'));
        if (std::string(type) == "A")  // version nodes
            continue;
        found.insert(symbol);
        EXPECT_TRUE(allowed.count(symbol)) << "exported internal symbol " << symbol;
    }
    pclose(nm);
    // The other direction: without it the test would pass if nm printed nothing at all.
    for (const char* name :
         {"BeginPourMasterData", "ShowSolidDesignDialog", "ClearMasterData", "VariantClear", "SetRemoveTilesCallback"})
        EXPECT_TRUE(found.count(name)) << name;
}

TEST(PluginBoundary, PourAndClearRepeatedly)
{
    ASSERT_NE(Plugin(), nullptr);
    const std::string home = MakeHome("pour");
    // With keepPoured 0 each cycle ends in ClearMasterData, so the next one begins on an empty
    // catalog.
    for (int cycle = 0; cycle < 25; ++cycle) {
        SPourLog log{};
        char error[512] = "";
        ASSERT_EQ(RunPourCycle(Plugin(), home.c_str(), 0, &log, error, sizeof error), 0)
            << "cycle " << cycle << ": " << error;
        // RunPourCycle fails by itself on the other callbacks but leaves this counter to its
        // caller.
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
    // keepPoured is 1, so the second and third begin meet a catalog that is still there. The log
    // may be local to the loop because RunPourCycle stops counting into it before it returns.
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
    // The current directory belongs to the whole process, so it is remembered here and restored at
    // the end for the tests that follow.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(work.c_str()), 0);
    using Begin = int (*)(const char*, int, FreeModelDataProc, GetModelDataProc, int, AddHostProc, MoveHostProc,
                          DeleteHostProc, RotateHostProc, PlaceTilesProc, GetCandyImageProc);
    EXPECT_EQ(Symbol<Begin>("BeginPourMasterData")(nullptr, 92, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr),
              0);
    Symbol<void (*)()>("PostPourMasterData")();
    // With a null home the folder names are relative, so they appear under the directory entered
    // above.
    EXPECT_TRUE(IsFolder(work + "Render"));
    EXPECT_TRUE(IsFolder(work + "Render2"));
    // The variable must be set to an empty text: for an unset one getenv returns null, which
    // EXPECT_STREQ does not accept as equal to "".
    EXPECT_STREQ(std::getenv("PIXIEHOME"), "");
    Symbol<void (*)()>("ClearMasterData")();
    ASSERT_EQ(chdir(previous), 0);
}

// A row beyond a catalog limit is refused as it arrives, and the message names the limit.
TEST(PluginBoundary, ACatalogRowBeyondALimitIsRefusedNamingIt)
{
    ASSERT_NE(Plugin(), nullptr);
    const std::string home = MakeHome("limits");
    using Begin = int (*)(const char*, int, FreeModelDataProc, GetModelDataProc, int, AddHostProc, MoveHostProc,
                          DeleteHostProc, RotateHostProc, PlaceTilesProc, GetCandyImageProc);
    const auto lastError = Symbol<const char* (*)()>("GetSolidViewLastError");
    const auto addType = Symbol<AddCandyTypeFn*>("AddCandyType");
    Symbol<Begin>("BeginPourMasterData")(home.c_str(), 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr);
    // 65537 bytes, one more than the limit. Starting one character later, as the second row does,
    // leaves exactly 65536, the longest name accepted.
    const std::string name(64 * 1024 + 1, 'x');
    addType(101, name.c_str(), 1, 0, 300, 300, 0, 1, 0, nullptr, 0, 0);
    // The text is read right after the row and before the post, which shows that the row itself
    // was refused on arrival.
    EXPECT_STREQ(lastError(), "AddCandyType: a name of more than 65536 bytes in the candy types is beyond the catalog limit");
    addType(102, name.c_str() + 1, 1, 0, 300, 300, 0, 1, 0, nullptr, 0, 0);
    // An accepted row leaves the last error empty, so the earlier refusal does not stick.
    EXPECT_STREQ(lastError(), "");
    Symbol<void (*)()>("PostPourMasterData")();
    Symbol<void (*)()>("ClearMasterData")();
}

TEST(PluginBoundary, DialogWithoutAResultVariantEndsWithAnError)
{
    ASSERT_NE(Plugin(), nullptr);
    const unsigned short xml[] = {'<', 'a', '/', '>', 0};
    // The 0 says only that the export was found and the call came back. That the dialog refused to
    // run shows in the error text.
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
    // The length counts UTF-16 units without the terminator: 2 for the Chinese characters, 1 for
    // the space and 7 for "ceiling".
    EXPECT_EQ(length(text), 10u);
    EXPECT_EQ(std::u16string(text), u"吊顶 ceiling");
    freeString(text);

    BSTR part = allocLen(u"abcdef", 3);
    // The u16string constructor reads up to a zero, so this also proves that the shortened copy is
    // terminated after its three units.
    EXPECT_EQ(std::u16string(part), u"abc");
    // A null source with a length still gives a string of that length. Its contents are not looked
    // at here.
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
    // The variant takes over the string, so part is not passed to freeString: clear releases it,
    // and a second free would hit released memory.
    v.value.bstrVal = part;
    EXPECT_EQ(clear(&v), SV_S_OK);  // frees the string (the leak checker watches)
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(clear(nullptr), SV_E_INVALIDARG);
}

// The picture export with no X display at all (a server making thumbnails): the software
// driver on a device that needs no window system. While it runs, DISPLAY names nothing.
class CNoDisplay {
public:
    CNoDisplay()
    {
        // The value is copied before unsetenv, since the pointer from getenv need not stay valid
        // afterwards. had_ tells an empty DISPLAY from one that was not set.
        if (const char* display = std::getenv("DISPLAY"))
            saved_ = display, had_ = true;
        unsetenv("DISPLAY");
    }
    ~CNoDisplay()
    {
        if (had_)
            setenv("DISPLAY", saved_.c_str(), 1);
    }

private:
    std::string saved_;
    bool had_ = false;
};

std::string ReadAll(const std::string& path)
{
    // A file that cannot be opened gives an empty string, so callers check the size or the
    // content.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    // A folder that cannot be opened gives an empty set, just like an empty one, so a caller that
    // expects emptiness has to check separately that the folder exists.
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.insert(entry->d_name);
        closedir(dir);
    }
    return names;
}

uint32_t Le32(const std::string& bytes, size_t at)
{
    // Each char passes through uint8_t first, because a negative char would otherwise spread ones
    // over the higher bytes. The bytes 78 00 00 00 (hex) give 120. The caller makes sure that at +
    // 3 lies inside the string.
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
}

const char16_t kRoom[] = u"<design _ag=\"600\" _af=\"600\" _am=\"0,0 3000,0 3000,2400 0,2400\"/>";

// Each test gets a freshly poured catalog and no DISPLAY. The noDisplay member is constructed
// before SetUp and destroyed after TearDown, so pour, export and clear all run without the
// variable.
class PictureExport : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Plugin(), nullptr);
        home = MakeHome("picture");
        char error[512] = "";
        // The pour's callbacks keep counting into the log while the catalog stays poured.
        ASSERT_EQ(RunPourCycle(Plugin(), home.c_str(), 1, &pourLog, error, sizeof error), 0) << error;
    }
    void TearDown() override { Symbol<void (*)()>("ClearMasterData")(); }

    HRESULT Save(const std::string& path, int width = 120, int height = 80)
    {
        return Symbol<SaveSolidDesignPictureFn*>("SaveSolidDesignPicture")(kRoom, width, height, path.c_str());
    }
    std::string LastError() { return Symbol<const char* (*)()>("GetSolidViewLastError")(); }

    CNoDisplay noDisplay;
    std::string home;
    // RunPourCycle counts in here until it returns. Callbacks made later, during an export, go to
    // that helper's own static log.
    SPourLog pourLog{};
};

TEST_F(PictureExport, WorksWithoutAnyDisplay)
{
    const std::string path = home + "thumbnail.bmp";
    ASSERT_EQ(Save(path), SV_S_OK) << LastError();
    const std::string bmp = ReadAll(path);
    // 54 bytes are the two BMP headers, 14 and 40. Having more than that also keeps the header
    // reads below in bounds.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // In a BMP header the width is stored at byte 18, the height at byte 22 and the start of the
    // pixel data at byte 10.
    EXPECT_EQ(Le32(bmp, 18), 120u);
    EXPECT_EQ(Le32(bmp, 22), 80u);
    // The room is drawn: not every pixel is the white of the cleared frame.
    const uint32_t offset = Le32(bmp, 10);
    size_t coloured = 0;
    // Counts bytes, not pixels, and 250 lets nearly white ones pass as background. An offset
    // beyond the end leaves the count at 0, and the check below fails.
    for (size_t i = offset; i < bmp.size(); ++i)
        coloured += uint8_t(bmp[i]) < 250;
    EXPECT_GT(coloured, bmp.size() / 20) << "the picture is blank";
}

TEST_F(PictureExport, AFolderOrADeviceAtThePathIsLeftAsItWas)
{
    const std::string folder = home + "empty.bmp";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    EXPECT_EQ(Save(folder), SV_E_FAIL);
    EXPECT_THAT(LastError(), testing::HasSubstr(folder));
    EXPECT_THAT(LastError(), testing::HasSubstr("not a regular file"));
    EXPECT_TRUE(IsFolder(folder)) << "the folder was removed";
    // Emptiness also shows that no temporary file was left inside the folder.
    EXPECT_TRUE(FolderEntries(folder).empty());

    EXPECT_EQ(Save("/dev/null"), SV_E_FAIL);
    struct stat info;
    ASSERT_EQ(stat("/dev/null", &info), 0);
    // The path must still be a character device, not a regular file put in its place.
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(PictureExport, ReplacesAFileWholeAndLeavesNothingBeside)
{
    // A folder of its own, because home already holds the render folders and the listing at the
    // end must show just what the exports leave.
    const std::string folder = home + "pictures/";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "room.bmp";
    {
        std::ofstream old(path, std::ios::binary);
        old << "an older picture";
    }
    // chmod is not subject to the umask, so the mode is exactly 0640 and a file created with other
    // permissions would be noticed.
    chmod(path.c_str(), 0640);
    ASSERT_EQ(Save(path), SV_S_OK) << LastError();
    EXPECT_EQ(ReadAll(path).substr(0, 2), "BM");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
    // A symbolic link is written through, the link stays.
    const std::string link = folder + "link.bmp";
    // The target is relative and is resolved from the link's own folder.
    ASSERT_EQ(symlink("room.bmp", link.c_str()), 0);
    // A size other than the first export's 120 by 80, so a width of 60 read from room.bmp proves
    // that the write went through the link.
    ASSERT_EQ(Save(link, 60, 40), SV_S_OK) << LastError();
    EXPECT_EQ(Le32(ReadAll(path), 18), 60u);
    struct stat linkInfo;
    // lstat looks at the link itself, where stat would follow it to the picture.
    ASSERT_EQ(lstat(link.c_str(), &linkInfo), 0);
    EXPECT_TRUE(S_ISLNK(linkInfo.st_mode));
    // A failure (no such folder) leaves nothing anywhere.
    EXPECT_EQ(Save(folder + "missing/room.bmp"), SV_E_FAIL);
    // A leftover temporary file or a newly made "missing" folder would show up as an extra name.
    EXPECT_EQ(FolderEntries(folder), (std::set<std::string>{"link.bmp", "room.bmp"}));
}

}  // namespace
