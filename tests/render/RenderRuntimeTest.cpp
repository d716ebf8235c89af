// The renderer's runtime files: what comes out of the two packs, where, in which case, and what
// a missing pack or a name that would leave its folder does.
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include "RenderRuntime.h"
#include "RenderTestSupport.h"

namespace {

// The tests build small packs in a temporary home folder, extract them and compare the resulting
// folders and bytes. The name lists serve both as pack contents and as the expected result, and a
// packed file's bytes repeat its entry name, so each output can be traced to its entry.
// ExtractRenderRuntime works in two steps, first the runtime pack and then the renderer pack, and
// its result tells which step stopped. The parameterised fixtures derive from RenderRuntimeTest
// and vary which pack is absent or which folder is a link.
const std::vector<std::string> kDebugRuntime = {"Microsoft.VC90.DebugCRT.manifest", "msvcm90d.dll", "msvcp90d.dll",
                                                "msvcr90d.dll"};
const std::vector<std::string> kReleaseRuntime = {"Microsoft.VC90.CRT.manifest", "msvcm90.dll", "msvcp90.dll",
                                                  "msvcr90.dll"};
// The pack holds these names in upper case, while the files are expected in lower case in the
// shaders folder.
const std::vector<std::string> kShaders = {
    "AMBIENTLIGHT.SDR",    "DISTANTLIGHT.SDR",      "POINTLIGHT.SDR",       "SPOTLIGHT.SDR",
    "SHADOWDISTANT.SDR",   "SHADOWPOINT.SDR",       "SHADOWSPOT.SDR",       "LINEARPOINTLIGHT.SDR",
    "LINEARSPOTLIGHT.SDR", "LINEARSHADOWPOINT.SDR", "LINEARSHADOWSPOT.SDR", "CONSTANT.SDR",
    "MATTE.SDR",           "PAINTEDPLASTIC.SDR",    "PLASTIC.SDR"};
// These also change to lower case, but they land directly in the home folder, not in a folder of
// their own.
const std::vector<std::string> kDisplayDrivers = {"FILE.DLL", "FRAMEBUFFER.DLL", "RGBE.DLL"};

std::string Lower(std::string text)
{
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes a copy, so the shared constant lists keep their order. The expected lists are sorted to
// match the order in which FolderNames gives a folder's files.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LowerAll(const std::vector<std::string>& names)
{
    std::vector<std::string> lower;
    for (const std::string& name : names)
        lower.push_back(Lower(name));
    // Sorting comes after the change of case, because that change can alter the order of names.
    return Sorted(lower);
}

class RenderRuntimeTest : public ::testing::Test {
protected:
    // Both runtimes go into the same pack under different types, DebugCRT and CRT, and end up in
    // two separate folders.
    void MakeRuntimePack(SPackEntries extra = {})
    {
        SPackEntries entries = EntriesFor("DebugCRT", kDebugRuntime);
        const SPackEntries release = EntriesFor("CRT", kReleaseRuntime);
        // The lists are joined first because MakePack gets the whole content of the pack in one
        // call.
        entries.insert(entries.end(), release.begin(), release.end());
        entries.insert(entries.end(), extra.begin(), extra.end());
        MakePack(home / kRuntimePack, entries);
    }
    // Shaders and display drivers share this pack, so a failure with either of them gives the same
    // result, ShadersMissing.
    void MakeRendererPack(SPackEntries extra = {})
    {
        SPackEntries entries = EntriesFor("SDR", kShaders);
        const SPackEntries drivers = EntriesFor("DISPLAYS", kDisplayDrivers);
        entries.insert(entries.end(), drivers.begin(), drivers.end());
        entries.insert(entries.end(), extra.begin(), extra.end());
        MakePack(home / kRendererPack, entries);
    }

    // googletest builds a new fixture for each test, so no extracted file carries over to the next
    // one.
    CTempHome home;
};

TEST_F(RenderRuntimeTest, EveryFileLandsInItsFolderWithItsBytesAndCase)
{
    MakeRuntimePack();
    MakeRendererPack();
    ASSERT_EQ(ExtractRenderRuntime(home.Path()), ERuntimeResult::Ready);

    // Comparing the full listing catches surplus files as well as missing ones.
    EXPECT_EQ(FolderNames(home / "Microsoft.VC90.DebugCRT"), Sorted(kDebugRuntime));
    EXPECT_EQ(FolderNames(home / "Microsoft.VC90.CRT"), Sorted(kReleaseRuntime));
    EXPECT_EQ(FolderNames(home / "shaders"), LowerAll(kShaders));
    // The file is looked up by its lower-case name, but its bytes still carry the upper-case name
    // of the entry it came from.
    for (const std::string& driver : kDisplayDrivers)
        EXPECT_EQ(ReadWhole(home / Lower(driver)), "bytes of " + driver);
    EXPECT_EQ(ReadWhole(home / "shaders/matte.sdr"), "bytes of MATTE.SDR");
    EXPECT_EQ(ReadWhole(home / "Microsoft.VC90.CRT/msvcr90.dll"), "bytes of msvcr90.dll");
    // Nothing but the packs, the four folders' worth and the drivers in the home folder.
    EXPECT_FALSE(Exists(home / "FILE.DLL"));
}

TEST_F(RenderRuntimeTest, AnExistingEmptyRuntimeFolderIsLeftAsItIs)
{
    MakeRuntimePack();
    MakeRendererPack();
    // For the runtime files the existence of the folder decides, not its content: this one stays
    // empty and the result is still Ready. The debug folder is judged separately and gets filled.
    ASSERT_EQ(mkdir((home / "Microsoft.VC90.CRT").c_str(), 0777), 0);
    ASSERT_EQ(ExtractRenderRuntime(home.Path()), ERuntimeResult::Ready);
    EXPECT_TRUE(FolderNames(home / "Microsoft.VC90.CRT").empty());
    EXPECT_EQ(FolderNames(home / "Microsoft.VC90.DebugCRT"), Sorted(kDebugRuntime));
}

TEST_F(RenderRuntimeTest, ShadersAndDriversAreRewrittenEveryTimeRuntimeFilesAreNot)
{
    MakeRuntimePack();
    MakeRendererPack();
    ASSERT_EQ(ExtractRenderRuntime(home.Path()), ERuntimeResult::Ready);
    // One file of each kind is changed between two extractions. The shader and the driver get
    // their packed bytes back, while the runtime file keeps the change because its folder already
    // exists.
    WriteWhole(home / "shaders/plastic.sdr", "changed");
    WriteWhole(home / "rgbe.dll", "changed");
    WriteWhole(home / "Microsoft.VC90.DebugCRT/msvcp90d.dll", "changed");
    ASSERT_EQ(ExtractRenderRuntime(home.Path()), ERuntimeResult::Ready);
    EXPECT_EQ(ReadWhole(home / "shaders/plastic.sdr"), "bytes of PLASTIC.SDR");
    EXPECT_EQ(ReadWhole(home / "rgbe.dll"), "bytes of RGBE.DLL");
    EXPECT_EQ(ReadWhole(home / "Microsoft.VC90.DebugCRT/msvcp90d.dll"), "changed");
}

TEST_F(RenderRuntimeTest, AMissingResourceIsSkippedAndTheRestWritten)
{
    MakeRuntimePack();
    // Only two of the fifteen shaders and one of the three drivers are in this pack, and the
    // extraction still has to report Ready.
    SPackEntries entries = EntriesFor("SDR", {"MATTE.SDR", "PLASTIC.SDR"});
    entries.emplace_back("DISPLAYS/FILE.DLL", "driver");
    // An entry of the right name under another type is not the resource.
    entries.emplace_back("SDR/RGBE.DLL", "wrong type");
    MakePack(home / kRendererPack, entries);
    ASSERT_EQ(ExtractRenderRuntime(home.Path()), ERuntimeResult::Ready);
    EXPECT_EQ(FolderNames(home / "shaders"), (std::vector<std::string>{"matte.sdr", "plastic.sdr"}));
    EXPECT_EQ(ReadWhole(home / "file.dll"), "driver");
    EXPECT_FALSE(Exists(home / "rgbe.dll"));
}

TEST_F(RenderRuntimeTest, PackNamesAreFoundWithoutRegardToCase)
{
    MakeRuntimePack();
    // Type and name are both in lower case here, where the other tests pack SDR/MATTE.SDR; the
    // output path is the same. The pack holds no driver at all, which does not spoil the result
    // either.
    MakePack(home / kRendererPack, {{"sdr/matte.sdr", "lower-case entry"}});
    ASSERT_EQ(ExtractRenderRuntime(home.Path()), ERuntimeResult::Ready);
    EXPECT_EQ(ReadWhole(home / "shaders/matte.sdr"), "lower-case entry");
}

struct SMissingPack {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool runtimePack;
    bool rendererPack;
    // The result of the first extraction, made before the absent pack is supplied.
    ERuntimeResult result;
    std::vector<std::string> folders;  // what the home folder holds afterwards besides the packs
};

class MissingPackTest : public RenderRuntimeTest, public ::testing::WithParamInterface<SMissingPack> {};

TEST_P(MissingPackTest, StopsWithItsResultAndLeavesNoEmptyFolderBehind)
{
    const SMissingPack& c = GetParam();
    if (c.runtimePack)
        MakeRuntimePack();
    if (c.rendererPack)
        MakeRendererPack();
    EXPECT_EQ(ExtractRenderRuntime(home.Path()), c.result);
    std::vector<std::string> expected = c.folders;
    if (c.runtimePack)
        expected.push_back(kRuntimePack);
    if (c.rendererPack)
        expected.push_back(kRendererPack);
    // An empty folder left behind would show up in this listing. It would also do lasting harm: an
    // existing runtime folder is taken as done, so the next job would never fill it.
    EXPECT_EQ(FolderNames(home.Path()), Sorted(expected));

    // Once the pack is there, the next job fills what the failed one could not.
    MakeRuntimePack();
    // Both packs are written again, whether or not the case had them, so the second extraction
    // starts from the same packs in each case.
    MakeRendererPack();
    ASSERT_EQ(ExtractRenderRuntime(home.Path()), ERuntimeResult::Ready);
    EXPECT_EQ(FolderNames(home / "Microsoft.VC90.CRT"), Sorted(kReleaseRuntime));
    EXPECT_EQ(FolderNames(home / "shaders").size(), kShaders.size());
}

// Without the runtime pack the work stops before the shaders, even if the renderer pack is
// present, so no folder appears. Without the renderer pack the runtime step has already finished,
// and its two folders stay.
INSTANTIATE_TEST_SUITE_P(
    Packs, MissingPackTest,
    ::testing::Values(SMissingPack{"NoPacks", false, false, ERuntimeResult::RuntimeMissing, {}},
                      SMissingPack{"NoRuntimePack", false, true, ERuntimeResult::RuntimeMissing, {}},
                      SMissingPack{"NoRendererPack", true, false, ERuntimeResult::ShadersMissing,
                                   {"Microsoft.VC90.CRT", "Microsoft.VC90.DebugCRT"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderRuntimeTest, APackThatIsNoZipCountsAsMissing)
{
    // The pack exists but cannot be opened as an archive, which must give the same result as no
    // pack at all.
    WriteWhole(home / kRuntimePack, "not a zip file");
    EXPECT_EQ(ExtractRenderRuntime(home.Path()), ERuntimeResult::RuntimeMissing);
}

TEST_F(RenderRuntimeTest, NamesThatWouldLeaveTheirFolderAreNeverWritten)
{
    CTempHome outside;
    // The other temp folder's name, as seen from the home folder: "../<name>".
    const std::string& o = outside.Path();
    // The search starts at size - 2 to pass over the trailing slash. For "/tmp/abc/" it starts at
    // index 7, finds the slash at 4 and yields "abc/", so sibling is "../abc/".
    const std::string sibling = "../" + o.substr(o.rfind('/', o.size() - 2) + 1, std::string::npos);
    // The outward names really are in the pack, so their absence on disk cannot be explained by a
    // missing entry. The second has two steps up, one out of shaders and one out of the home
    // folder.
    MakePack(home / kRendererPack, {{"SDR/../escaped.sdr", "escaped"},
                                    {"SDR/../" + sibling + "escaped.sdr", "escaped"},
                                    {"SDR/" + o + "absolute.sdr", "escaped"},
                                    {"SDR/good.sdr", "good"}});
    const std::vector<std::string> names = {"../escaped.sdr", "../" + sibling + "escaped.sdr", o + "absolute.sdr",
                                            "..", "good.sdr"};
    // Refused names are passed over like missing ones: the call still succeeds and good.sdr is
    // written.
    ASSERT_TRUE(ExtractResourceFiles(home.Path(), "shaders", false, kRendererPack, names, "SDR", true));
    EXPECT_EQ(FolderNames(home / "shaders"), (std::vector<std::string>{"good.sdr"}));
    EXPECT_TRUE(FolderNames(o).empty());
    // From the shaders folder, "../escaped.sdr" would end up here.
    EXPECT_FALSE(Exists(home / "escaped.sdr"));

    // Nor may the folder itself lie outside the home folder.
    for (const std::string& folder : {std::string(".."), sibling, o.substr(0, o.size() - 1)})
        EXPECT_FALSE(ExtractResourceFiles(home.Path(), folder, false, kRendererPack, {"good.sdr"}, "SDR", true))
            << folder;
    // good.sdr is a valid entry, so the folder argument is the only reason for the refusals above,
    // and nothing may have been written before them.
    EXPECT_TRUE(FolderNames(o).empty());
}

TEST_F(RenderRuntimeTest, ALinkPlantedInThePlaceOfAFileIsNotFollowed)
{
    CTempHome outside;
    MakeRuntimePack();
    MakeRendererPack();
    ASSERT_EQ(mkdir((home / "shaders").c_str(), 0777), 0);
    WriteWhole(outside / "victim", "keep me");
    // The folder itself is real and only the one file in it is a link, so the check has to be made
    // for each file.
    ASSERT_EQ(symlink((outside / "victim").c_str(), (home / "shaders/matte.sdr").c_str()), 0);
    std::string failure;
    // Unlike a missing entry, a link stops the whole step, and the message has to name the file
    // and the cause.
    ASSERT_EQ(ExtractRenderRuntime(home.Path(), &failure), ERuntimeResult::ShadersMissing);
    EXPECT_NE(failure.find("shaders/matte.sdr"), std::string::npos) << failure;
    EXPECT_NE(failure.find("link"), std::string::npos) << failure;
    EXPECT_EQ(ReadWhole(outside / "victim"), "keep me");
    // The folder's files go in together or not at all.
    EXPECT_FALSE(Exists(home / "shaders/plastic.sdr"));
}

// A link in the place of a folder the runtime files go into: nothing is written through it,
// whichever pack's step meets it.
struct SLinkedFolder {
    const char* name;
    const char* folder;
    // Tells which step met the link: both runtime folders belong to the first step, shaders to the
    // second.
    ERuntimeResult result;
};

class LinkedFolderTest : public RenderRuntimeTest, public ::testing::WithParamInterface<SLinkedFolder> {};

TEST_P(LinkedFolderTest, StopsTheStepAndWritesNothingThroughIt)
{
    CTempHome outside;
    MakeRuntimePack();
    MakeRendererPack();
    // The path ends in a slash, which is cut off for the link's target.
    const std::string target = outside.Path().substr(0, outside.Path().size() - 1);
    ASSERT_EQ(symlink(target.c_str(), (home / GetParam().folder).c_str()), 0);
    std::string failure;
    EXPECT_EQ(ExtractRenderRuntime(home.Path(), &failure), GetParam().result);
    EXPECT_NE(failure.find("link"), std::string::npos) << failure;
    // The link leads to a real, empty folder, so anything written through it would be found here.
    EXPECT_TRUE(FolderNames(outside.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, LinkedFolderTest,
                         ::testing::Values(SLinkedFolder{"DebugRuntime", "Microsoft.VC90.DebugCRT",
                                                         ERuntimeResult::RuntimeMissing},
                                           SLinkedFolder{"ReleaseRuntime", "Microsoft.VC90.CRT",
                                                         ERuntimeResult::RuntimeMissing},
                                           SLinkedFolder{"Shaders", "shaders", ERuntimeResult::ShadersMissing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderRuntimeTest, ALinkInThePlaceOfADisplayDriverIsNotFollowed)
{
    CTempHome outside;
    MakeRuntimePack();
    MakeRendererPack();
    WriteWhole(outside / "victim", "keep me");
    // Drivers go straight into the home folder, so the link is placed there and not in a
    // subfolder.
    ASSERT_EQ(symlink((outside / "victim").c_str(), (home / "rgbe.dll").c_str()), 0);
    std::string failure;
    // The runtime step has succeeded by now; the drivers come from the renderer pack, hence
    // ShadersMissing although no shader is at fault.
    EXPECT_EQ(ExtractRenderRuntime(home.Path(), &failure), ERuntimeResult::ShadersMissing);
    EXPECT_NE(failure.find("rgbe.dll"), std::string::npos) << failure;
    EXPECT_EQ(ReadWhole(outside / "victim"), "keep me");
}

}  // namespace
