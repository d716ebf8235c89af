// Hostile designs through the real library, loaded with dlopen as a host loads it: each design
// ends in a picture or a clear error, within bounded memory and time. Every case runs in a child
// process of its own, so that its peak memory is measured alone (wait4's ru_maxrss) and an
// address-space limit and an alarm stop a case that would run away instead of the machine.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include "SiblingMappings.h"
#include "solidview.h"

namespace {

// Peak resident memory a case may reach, and the address space and seconds after which it is
// stopped. The largest sound design here (a thousand grid mappings) stays near 350 MB.
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves terabytes of address space and doubles what is resident.
constexpr bool kLimitAddressSpace = false;
constexpr long kMaxResidentKb = 3L * 1024 * 1024;
#else
constexpr bool kLimitAddressSpace = true;
constexpr long kMaxResidentKb = 1024L * 1024;
#endif
constexpr rlim_t kAddressSpaceLimit = rlim_t(6) << 30;
constexpr unsigned kHangGuardSeconds = 120;

std::u16string Utf16(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

std::string Rect(double w, double h)
{
    const std::string W = std::to_string(w), H = std::to_string(h);
    return "0,0 " + W + ",0 " + W + "," + H + " 0," + H;
}

std::string Room(double w, double h, const std::string& inside = "", const std::string& attributes = "")
{
    return "<d _ag=\"600\" _af=\"600\" _am=\"" + Rect(w, h) + "\" " + attributes + ">" + inside + "</d>";
}

std::string WithBand(const std::string& height)
{
    return Room(4800, 3600,
                "<_dg _am=\"" + Rect(4800, 3600) +
                    "\"><_dk><_dn _do=\"0,0,0,1\" _cn=\"0,0,0\"/><_dq _cn=\"0,0,0\"/></_dk><_dh><_cp _cq=\"0\"><_cr>"
                    "<wallPart visible=\"true\" _ci=\"0\" _cj=\"" +
                    height + "\" _ck=\"2301\"/></_cr></_cp></_dh></_dg>");
}

std::string Corners(size_t count)
{
    std::string points;
    points.reserve(count * 24);
    for (size_t i = 0; i < count; ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(count);
        char point[64];
        std::snprintf(point, sizeof point, "%.3f,%.3f ", 5000 + 4000 * std::cos(a), 5000 + 4000 * std::sin(a));
        points += point;
    }
    return "<d _ag=\"600\" _af=\"600\" _am=\"" + points + "\"/>";
}

std::string Panels(int columns, int rows)
{
    std::string tiles = "<_an>";
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            tiles += "<t _ar=\"101\" _at=\"" + std::to_string(c) + "\" _au=\"" + std::to_string(r) + "\"/>";
    return Room(columns * 600.0, rows * 600.0, tiles + "</_an>");
}

struct SOutcome {
    bool finished = false;  // the child ended normally
    int signal = 0;
    long maxResidentKb = 0;
    int pictureResult = 0;
    int dialogResult = 0;   // scode of ShowSolidDesignDialog's error, 0 when not called or no error
    bool pictureWritten = false;
    std::string error;
};

template <class F>
F Symbol(void* lib, const char* name)
{
    return reinterpret_cast<F>(dlsym(lib, name));
}

// In the child: load, pour a small catalog, export the picture and, for a refused design, also
// ask for the dialog (it must refuse at once, before any window). Writes the outcome to fd.
[[noreturn]] void RunCase(const std::string& xml, bool alsoDialog, const std::string& home, int fd)
{
    const rlimit space = {kAddressSpaceLimit, kAddressSpaceLimit};
    if (kLimitAddressSpace) setrlimit(RLIMIT_AS, &space);
    alarm(kHangGuardSeconds);
    // The software driver: the same pixels on every machine, no GPU driver's threads.
    setenv("SOLIDVIEW_DRIVER", "burnings", 1);
    void* lib = dlopen(SV_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        dprintf(fd, "-1 0 0 dlopen failed: %s", dlerror());
        _exit(1);
    }
    Symbol<BeginPourMasterDataFn*>(lib, "BeginPourMasterData")(home.c_str(), 0, nullptr, nullptr, 0, nullptr, nullptr,
                                                              nullptr, nullptr, nullptr, nullptr);
    Symbol<AddCandyCategoryFn*>(lib, "AddCandyCategory")(10, "panels", 0);
    Symbol<AddCandyTypeFn*>(lib, "AddCandyType")(101, "panel", 1, 10, 600, 600, 0, 1, 0, nullptr, 0, 0);
    Symbol<AddCandyTypeFn*>(lib, "AddCandyType")(301, "lamp", 3, 10, 300, 300, 0, 1, 0, nullptr, 0, 0);
    Symbol<AddFacilityKindFn*>(lib, "AddFacilityKind")(7, "wall tiles");
    Symbol<AddFacilityModelFn*>(lib, "AddFacilityModel")(1301, "tile", 4, 0, 0, nullptr, 0, 300, 600, nullptr, 0, 1.0,
                                                         nullptr, 1.0, 1.0, nullptr, 0);
    Symbol<AddFacilityTypeFn*>(lib, "AddFacilityType")(2301, "tile", 7, 0, 1301);
    Symbol<PostPourMasterDataFn*>(lib, "PostPourMasterData")();

    const std::u16string text = Utf16(xml);
    const std::string picture = home + "picture.bmp";
    std::remove(picture.c_str());
    const HRESULT hr = Symbol<SaveSolidDesignPictureFn*>(lib, "SaveSolidDesignPicture")(text.c_str(), 320, 240,
                                                                                          picture.c_str());
    std::string error = Symbol<GetSolidViewLastErrorFn*>(lib, "GetSolidViewLastError")();
    struct stat info;
    const bool written = stat(picture.c_str(), &info) == 0 && info.st_size > 0;
    int dialog = 0;
    if (alsoDialog) {
        VARIANT v;
        Symbol<VariantInitFn*>(lib, "VariantInit")(&v);
        Symbol<ShowSolidDesignDialogFn*>(lib, "ShowSolidDesignDialog")(text.c_str(), &v);
        dialog = v.vt == VT_ERROR ? v.value.scode : -1;
        Symbol<VariantClearFn*>(lib, "VariantClear")(&v);
    }
    Symbol<ClearMasterDataFn*>(lib, "ClearMasterData")();
    dprintf(fd, "%d %d %d %s", hr, dialog, written ? 1 : 0, error.c_str());
    _exit(0);
}

SOutcome RunInChild(const std::string& xml, bool alsoDialog)
{
    const std::string home = std::string(testing::TempDir()) + "/hostile-" + std::to_string(getpid()) + "/";
    mkdir(home.c_str(), 0755);
    int fds[2];
    SOutcome outcome;
    if (pipe(fds) != 0) return outcome;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RunCase(xml, alsoDialog, home, fds[1]);
    }
    close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    outcome.finished = WIFEXITED(status);
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.maxResidentKb = usage.ru_maxrss;
    int written = 0, consumed = 0;
    if (std::sscanf(report.c_str(), "%d %d %d %n", &outcome.pictureResult, &outcome.dialogResult, &written, &consumed) >= 3) {
        outcome.pictureWritten = written != 0;
        outcome.error = report.substr(static_cast<size_t>(consumed));
    } else {
        outcome.error = report;
    }
    return outcome;
}

struct SHostileCase {
    const char* name;
    std::function<std::string()> design;
    // Null: the design shows (a picture is written); else the error names this.
    const char* refusal;
};

class HostileDesigns : public testing::TestWithParam<SHostileCase> {};

TEST_P(HostileDesigns, EndInAPictureOrAClearErrorWithinBoundedMemory)
{
    const SHostileCase& c = GetParam();
    const std::string xml = c.design();
    const SOutcome o = RunInChild(xml, c.refusal != nullptr);
    ASSERT_TRUE(o.finished) << "stopped by signal " << o.signal << " (" << strsignal(o.signal) << ")";
    EXPECT_LE(o.maxResidentKb, kMaxResidentKb) << "peak resident memory";
    if (c.refusal == nullptr) {
        EXPECT_EQ(o.pictureResult, SV_S_OK) << o.error;
        EXPECT_TRUE(o.pictureWritten);
        EXPECT_EQ(o.error, "");
    } else {
        EXPECT_EQ(o.pictureResult, SV_E_INVALIDARG) << o.error;
        EXPECT_EQ(o.dialogResult, SV_E_INVALIDARG) << "the dialog refuses the design too, before any window";
        EXPECT_NE(o.error.find(c.refusal), std::string::npos) << o.error;
        EXPECT_NE(o.error.find("limit"), std::string::npos) << o.error;
        EXPECT_FALSE(o.pictureWritten);
    }
    std::printf("[          ] %s: peak %ld MB\n", c.name, o.maxResidentKb / 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Boundary, HostileDesigns,
    testing::Values(
        SHostileCase{"BandOf1e38", [] { return WithBand("1e38"); }, "band height wallPart/_cj"},
        SHostileCase{"BandOfInfinity", [] { return WithBand("inf"); }, "band height wallPart/_cj inf mm"},
        SHostileCase{"Room10kmWide", [] { return Room(10000000, 4000); }, "ceiling outline _am width"},
        SHostileCase{"PlainRoom100m", [] { return Room(100000, 100000); }, nullptr},
        SHostileCase{"Room100mFullOfPanels", [] { return Panels(166, 166); }, nullptr},
        SHostileCase{"CeilingOf100000Corners", [] { return Corners(100000); }, "points of ceiling outline _am"},
        SHostileCase{"CeilingOf4096Corners", [] { return Corners(4096); }, nullptr},
        SHostileCase{"SiblingGridMappings1000", [] { return SiblingMappings(1000); }, nullptr},
        SHostileCase{"SiblingGridMappings1025", [] { return SiblingMappings(1025); }, "grid mappings of the ceiling"},
        SHostileCase{"Outline16MBOfDuplicatedPoints",
                     [] {
                         std::string points;
                         for (int i = 0; i < (2 << 20); ++i) points += "100,100 ";
                         return "<d _ag=\"600\" _af=\"600\" _am=\"" + points + "\"/>";
                     },
                     "points of ceiling outline _am: 2097152"}),
    [](const testing::TestParamInfo<SHostileCase>& info) { return std::string(info.param.name); });

}  // namespace
