// The render job: its name from the clock, the design XML and ceiling TIFF it writes, and the
// render program it starts and leaves running (and reaps).
#include <cerrno>
#include <csignal>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tiffio.h>
#include <unistd.h>
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "CodePage.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "RenderJob.h"
#include "RenderTestSupport.h"
#include "RoofImagePainter.h"

namespace {

// Most tests here let WriteRenderJob write a small design into a temporary home folder and read
// the results back from disk. RenderJobTest prepares that folder, and a recorder script installed
// as RenderHost stands in for the render program. The tests release the recorder by writing a file
// named go and learn from started.txt that it ran. Tests that don't look at the timing write go
// before the job. HostSigchldTest repeats the start under three different SIGCHLD dispositions.
struct SJobName {
    int64_t seconds;
    const char* name;
};

class RenderJobNameTest : public ::testing::TestWithParam<SJobName> {};

TEST_P(RenderJobNameTest, IsTheLow32BitsOfTheSecondsAsASignedNumber)
{
    EXPECT_EQ(RenderJobName(GetParam().seconds), GetParam().name);
}

// 2147483648 has only bit 31 set in its low half, which read as signed gives -2147483648.
// 4294967301 is 2^32 + 5, so only 5 is left, and -1 keeps all its bits and stays -1.
INSTANTIATE_TEST_SUITE_P(Clock, RenderJobNameTest,
                         ::testing::Values(SJobName{0, "0"}, SJobName{1766080000, "1766080000"},
                                           SJobName{2147483647, "2147483647"},
                                           SJobName{2147483648LL, "-2147483648"},  // 2038
                                           SJobName{4294967296LL + 5, "5"}, SJobName{-1, "-1"}));

// A decoded image with the top row first. Zero sizes mean the file did not open; sizes without
// pixels mean it opened but did not decode.
struct STiff {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> abgr;
};

STiff ReadTiff(const std::string& path)
{
    STiff t;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return t;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &t.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &t.height);
    // Widening one factor first makes the product size_t instead of a 32-bit number that could
    // wrap.
    t.abgr.resize(size_t(t.width) * t.height);
    // libtiff's default puts the bottom row first; asking for top-left makes row y here match
    // PixelAt(x, y). The last argument lets it go on after a decoding error.
    if (!TIFFReadRGBAImageOriented(tif, t.width, t.height, t.abgr.data(), ORIENTATION_TOPLEFT, 0))
        t.abgr.clear();
    TIFFClose(tif);
    return t;
}

// Waits (at most 30 s) for the condition; the tests never depend on how long it takes.
template <class F>
bool Eventually(F condition)
{
    // 3000 rounds of 10 ms give the 30 seconds; a condition that already holds returns without any
    // sleep.
    for (int i = 0; i < 3000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more look, for a condition that became true during the last sleep.
    return condition();
}

// Signal 0 delivers nothing and only checks that the process exists. ESRCH is asked for because
// kill also fails, with EPERM, for a process that exists but may not be signalled.
bool ProcessGone(pid_t pid)
{
    // A zombie still answers kill(pid, 0); only a reaped process is gone.
    return kill(pid, 0) != 0 && errno == ESRCH;
}

class RenderJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PostBuiltInCatalog();  // the default room needs its wall tiles
        // The trailing slash belongs to the value, since file names are appended to it directly.
        renderDir = home / "Render/";
        ASSERT_EQ(mkdir(renderDir.c_str(), 0777), 0);
        // The started program inherits this value. The last argument replaces what an earlier test
        // in the same process has set.
        setenv("PIXIEHOME", home.Path().c_str(), 1);
    }

    void InstallRecorder()
    {
        WriteWhole(home / "RenderHost", ReadWhole(SV_RECORD_START));
        // RenderHost is started as a program, so the copied script needs execute permission.
        ASSERT_EQ(chmod((home / "RenderHost").c_str(), 0755), 0);
    }

    // Builds a design on a 300 grid from outline corners given as "x,y x,y". The check is an
    // EXPECT because the ASSERT macros need a function that returns void.
    std::unique_ptr<CSolidDesign> Design(const char* outline)
    {
        auto design = ReadDesignUtf8(std::string("<design _ag=\"300\" _af=\"300\" _am=\"") + outline + "\"/>");
        EXPECT_TRUE(design && design->TopDesign());
        return design;
    }

    // googletest calls this after the test body has returned, so the body's own designs are
    // already destroyed when the catalog is cleared.
    void TearDown() override
    {
        ReleaseDesignResults();
        ClearCatalog();
    }

    CTempHome home;
    std::string renderDir;
};

TEST_F(RenderJobTest, WritesTheReturnedRoomTextAndTheCeilingImage)
{
    InstallRecorder();
    // With go already there, the recorder has nothing to wait for.
    WriteWhole(home / "go", "");
    auto design = Design("0,0 3000,0 3000,3000 0,3000");
    // Makes sure that the image checked further down can only have come from the job.
    ASSERT_TRUE(design->TopDesign()->roofImage.IsEmpty());
    const SRenderJob job = WriteRenderJob(*design, home.Path(), renderDir, 1766080000);
    EXPECT_EQ(job.name, "1766080000");
    EXPECT_EQ(job.xmlPath, renderDir + "1766080000.xml");
    EXPECT_EQ(job.tiffPath, renderDir + "1766080000_roof.tif");
    EXPECT_TRUE(job.Started()) << job.failure;
    EXPECT_GT(job.program, 0);

    // The XML file holds exactly the room text the dialog returns, in UTF-8.
    const std::string xml = ReadWhole(job.xmlPath);
    EXPECT_EQ(xml, Utf8FromUtf16(WriteDesign(*design)));
    // Guards the substr and back calls below against a text that is too short.
    ASSERT_GT(xml.size(), 4u);
    EXPECT_EQ(xml.substr(0, 4), "<_dg");
    EXPECT_NE(xml.back(), '\0');

    // The ceiling image was painted for the job, and the TIFF is that image.
    const CBitmap32& image = design->TopDesign()->roofImage;
    ASSERT_FALSE(image.IsEmpty());
    // The 3000 by 3000 room gives a square image, so the TIFF can be compared with it size for
    // size; a wide ceiling has its own test.
    ASSERT_EQ(image.Width(), image.Height());
    const STiff tiff = ReadTiff(job.tiffPath);
    ASSERT_EQ(tiff.width, uint32_t(image.Width()));
    ASSERT_EQ(tiff.height, uint32_t(image.Height()));
    ASSERT_FALSE(tiff.abgr.empty());
    // Counting gives one failure with a total instead of one message per wrong pixel.
    size_t differing = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // The mask drops the alpha byte, so only the colours are compared.
            const uint32_t bgra = image.PixelAt(x, y) & 0xFFFFFF;
            const uint32_t rgba = tiff.abgr[size_t(y) * tiff.width + x];
            // Swaps the red and blue bytes: pure red arrives from libtiff as 0x0000FF and becomes
            // 0xFF0000, the bitmap's order.
            const uint32_t asBgra = ((rgba & 0xFF) << 16) | (rgba & 0xFF00) | ((rgba >> 16) & 0xFF);
            differing += bgra != asBgra;
        }
    EXPECT_EQ(differing, 0u);
}

TEST_F(RenderJobTest, AWideCeilingGivesASquareTiffAndKeepsItsOwnImage)
{
    InstallRecorder();
    WriteWhole(home / "go", "");
    auto design = Design("0,0 6000,0 6000,1500 0,1500");
    RepaintRoofImage(*design->TopDesign());
    CBitmap32& image = design->TopDesign()->roofImage;
    ASSERT_GT(image.Width(), image.Height());
    // An image that exists is taken as it is, not painted again.
    *image.Pixel(0, 0) = 0xFF123456;
    const SRenderJob job = WriteRenderJob(*design, home.Path(), renderDir, 42);
    EXPECT_EQ(design->TopDesign()->roofImage.PixelAt(0, 0), 0xFF123456u);
    const STiff tiff = ReadTiff(job.tiffPath);
    EXPECT_EQ(tiff.width, uint32_t(image.Width()));
    // The image is wider than tall, so the TIFF keeps its width and has more rows than the image.
    EXPECT_EQ(tiff.height, tiff.width);
}

TEST_F(RenderJobTest, ASecondJobInTheSameSecondOverwritesTheFirst)
{
    InstallRecorder();
    WriteWhole(home / "go", "");
    auto first = Design("0,0 3000,0 3000,3000 0,3000");
    // The different width, 4200 against 3000, lets the XML show which of the two jobs is on disk.
    auto second = Design("0,0 4200,0 4200,3000 0,3000");
    WriteRenderJob(*first, home.Path(), renderDir, 1000);
    const SRenderJob job = WriteRenderJob(*second, home.Path(), renderDir, 1000);
    // The complete listing also proves that neither job leaves a temporary or renamed file behind.
    EXPECT_EQ(FolderNames(renderDir),
              (std::vector<std::string>{"1000.xml", "1000_ceiling.mtl", "1000_ceiling.obj", "1000_roof.tif"}));
    EXPECT_EQ(ReadWhole(job.xmlPath), Utf8FromUtf16(WriteDesign(*second)));
}

TEST_F(RenderJobTest, StartsTheRenderProgramWithoutWaitingAndReapsIt)
{
    InstallRecorder();
    struct sigaction before {};
    // A null new action only reads the current disposition, to be compared at the end.
    sigaction(SIGCHLD, nullptr, &before);

    auto design = Design("0,0 3000,0 3000,3000 0,3000");
    const SRenderJob job = WriteRenderJob(*design, home.Path(), renderDir, 77);
    ASSERT_GT(job.program, 0);
    // The job returned while the program still waits for the test.
    EXPECT_FALSE(Exists(home / "started.txt"));
    EXPECT_EQ(kill(job.program, 0), 0);

    WriteWhole(home / "go", "");
    ASSERT_TRUE(Eventually([&] { return Exists(home / "started.txt"); }));
    char real[PATH_MAX];
    // The working directory is expected with links resolved and no trailing slash, while PIXIEHOME
    // must arrive exactly as SetUp set it.
    ASSERT_NE(realpath(home.Path().c_str(), real), nullptr);
    const std::string cwd = real;
    std::string pixie = home.Path();
    EXPECT_EQ(ReadWhole(home / "started.txt"), "2\n77\n" + cwd + "\n" + pixie + "\n");
    // The report can appear before the program has ended and been reaped, so this needs a wait of
    // its own.
    EXPECT_TRUE(Eventually([&] { return ProcessGone(job.program); })) << "the render program stayed a zombie";

    struct sigaction after {};
    sigaction(SIGCHLD, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(after.sa_flags, before.sa_flags);
}

// However the host handles SIGCHLD (default, ignored, or a handler that reaps every child
// itself), the program is started, nothing waits for it, it leaves no zombie, and the host's
// disposition stays as the host set it.
void ReapAll(int)
{
    // The handler can interrupt any code between a failed call and its look at errno, and waitpid
    // sets errno to ECHILD once no child is left.
    const int saved = errno;
    // Several exits can merge into one SIGCHLD, hence the loop. WNOHANG ends it when the remaining
    // children are still running.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    errno = saved;
}

enum class EHostSigchld { Default, Ignored, OwnReaper };

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class HostSigchldTest : public RenderJobTest, public ::testing::WithParamInterface<EHostSigchld> {};

TEST_P(HostSigchldTest, TheProgramIsReapedAndTheHostsHandlingStays)
{
    InstallRecorder();
    struct sigaction host {}, previous {};
    sigemptyset(&host.sa_mask);
    host.sa_flags = SA_RESTART;
    // With SIG_IGN the kernel discards ended children itself, and with ReapAll the host may
    // collect the child first. In both cases a waitpid for it elsewhere can find nothing.
    host.sa_handler = GetParam() == EHostSigchld::Default   ? SIG_DFL
                      : GetParam() == EHostSigchld::Ignored ? SIG_IGN
                                                            : ReapAll;
    ASSERT_EQ(sigaction(SIGCHLD, &host, &previous), 0);

    auto design = Design("0,0 3000,0 3000,3000 0,3000");
    WriteWhole(home / "go", "");
    const SRenderJob job = WriteRenderJob(*design, home.Path(), renderDir, 9);
    ASSERT_GT(job.program, 0);
    EXPECT_TRUE(Eventually([&] { return Exists(home / "started.txt"); }));
    EXPECT_TRUE(Eventually([&] { return ProcessGone(job.program); }));

    struct sigaction after {};
    sigaction(SIGCHLD, nullptr, &after);
    EXPECT_EQ(after.sa_handler, host.sa_handler);
    // The disposition belongs to the whole process, which later tests share.
    sigaction(SIGCHLD, &previous, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Host, HostSigchldTest,
                         ::testing::Values(EHostSigchld::Default, EHostSigchld::Ignored, EHostSigchld::OwnReaper));

TEST_F(RenderJobTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell)
{
    // A home folder whose name a shell would read as commands.
    const std::string odd = home / "a b;touch injected'$(x)/";
    ASSERT_EQ(mkdir(odd.c_str(), 0777), 0);
    ASSERT_EQ(mkdir((odd + "Render/").c_str(), 0777), 0);
    WriteWhole(odd + "RenderHost", ReadWhole(SV_RECORD_START));
    ASSERT_EQ(chmod((odd + "RenderHost").c_str(), 0755), 0);
    WriteWhole(odd + "go", "");

    auto design = Design("0,0 3000,0 3000,3000 0,3000");
    // The seconds -5 give a job name that starts with a dash, which must also arrive as a plain
    // argument.
    const SRenderJob job = WriteRenderJob(*design, odd, odd + "Render/", -5);
    ASSERT_GT(job.program, 0);
    ASSERT_TRUE(Eventually([&] { return Exists(odd + "started.txt"); }));
    EXPECT_EQ(ReadWhole(odd + "started.txt").substr(0, 5), "2\n-5\n");
    // The file named in the folder's touch text is looked for in the home folder and in the test's
    // own working directory.
    EXPECT_FALSE(Exists(home / "injected"));
    EXPECT_FALSE(Exists("injected"));
    EXPECT_TRUE(Eventually([&] { return ProcessGone(job.program); }));
}

}  // namespace
