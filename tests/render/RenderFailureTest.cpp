// A render job that cannot be written or started: each failure is told, nothing of the job is
// left, the render program is not started, and a link below the home folder is never written
// through.
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "RenderJob.h"
#include "RenderTestSupport.h"

namespace {

const int64_t kNow = 1766080000;
const std::string kXml = "1766080000.xml";
const std::string kTiff = "1766080000_roof.tif";

class RenderFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PostBuiltInCatalog();  // the default room needs its wall tiles
        design = ReadDesignUtf8("<design _ag=\"300\" _af=\"300\" _am=\"0,0 3000,0 3000,3000 0,3000\"/>");
        ASSERT_TRUE(design);
        ASSERT_EQ(mkdir((home / "Render").c_str(), 0777), 0);
        WriteWhole(home / "RenderHost", ReadWhole(SV_RECORD_START));
        ASSERT_EQ(chmod((home / "RenderHost").c_str(), 0755), 0);
        WriteWhole(home / "go", "");
        WriteWhole(outside / "victim", "keep me");
    }
    void TearDown() override
    {
        design.reset();
        ReleaseDesignResults();
        ClearCatalog();
    }

    SRenderJob Job() { return WriteRenderJob(*design, home.Path(), home / "Render/", kNow); }

    // Nothing started, nothing of the job in the render folder, the outside untouched.
    void ExpectNothingDone(const SRenderJob& job, const char* reason)
    {
        EXPECT_FALSE(job.Started());
        EXPECT_EQ(job.program, -1);
        EXPECT_NE(job.failure.find(reason), std::string::npos) << job.failure;
        if (IsFolder(home / "Render"))
            for (const std::string& name : FolderNames(home / "Render")) {
                struct stat info;
                const bool planted = lstat((home / "Render/" + name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
                EXPECT_TRUE(planted || (name != kXml && name != kTiff && name.find(".new-") == std::string::npos))
                    << name;
            }
        EXPECT_EQ(ReadWhole(outside / "victim"), "keep me");
        EXPECT_EQ(FolderNames(outside.Path()), std::vector<std::string>{"victim"});
        usleep(100 * 1000);
        EXPECT_FALSE(Exists(home / "started.txt"));
    }

    std::string OutsideFolder() const { return outside.Path().substr(0, outside.Path().size() - 1); }

    CTempHome home, outside;
    std::unique_ptr<CSolidDesign> design;
};

TEST_F(RenderFailureTest, TheProgramMissingOrNotRunnableStartsNothingAndWritesNothing)
{
    const struct {
        const char* name;
        void (*plant)(const std::string& program);
        const char* reason;
    } cases[] = {
        {"missing", [](const std::string& p) { unlink(p.c_str()); }, "cannot be found"},
        {"not executable", [](const std::string& p) { chmod(p.c_str(), 0644); }, "cannot be run"},
        {"a folder", [](const std::string& p) { unlink(p.c_str()); mkdir(p.c_str(), 0777); }, "is not a file"},
        // Passes the checks, but the system cannot start it: the job's files, written by then,
        // go again.
        {"not a program", [](const std::string& p) { WriteWhole(p, "not a program\n"); chmod(p.c_str(), 0755); },
         "could not be started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = home / "RenderHost";
        c.plant(program);
        ExpectNothingDone(Job(), c.reason);
        if (IsFolder(home / "Render"))
            for (const std::string& name : FolderNames(home / "Render"))
                EXPECT_EQ(name.find("1766080000"), std::string::npos) << name;
        rmdir(program.c_str());
        WriteWhole(program, ReadWhole(SV_RECORD_START));
        chmod(program.c_str(), 0755);
    }
}

// A link or a file planted where the job writes.
TEST_F(RenderFailureTest, APlantedLinkOrFileRefusesTheJob)
{
    const struct {
        const char* name;
        const char* at;     // below the home folder
        bool linkToFolder;  // else a link to the victim file
        bool plainFile;     // a file instead of a link
        const char* reason;
    } cases[] = {
        {"link at the XML", "Render/1766080000.xml", false, false, "link"},
        {"link at the TIFF", "Render/1766080000_roof.tif", false, false, "link"},
        {"Render a link", "Render", true, false, "link"},
        {"Render a file", "Render", false, true, "not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string at = home / c.at;
        if (std::string(c.at) == "Render")
            rmdir(at.c_str());
        if (c.plainFile)
            WriteWhole(at, "a file");
        else
            ASSERT_EQ(symlink(c.linkToFolder ? OutsideFolder().c_str() : (outside / "victim").c_str(), at.c_str()), 0);
        ExpectNothingDone(Job(), c.reason);
        unlink(at.c_str());
        mkdir((home / "Render").c_str(), 0777);
    }
}

// A home folder the process may not write into (made immutable, since the tests may run as
// root, for whom permissions do not count).
TEST_F(RenderFailureTest, AReadOnlyHomeStartsNothing)
{
    const std::string render = home / "Render";
    if (std::system(("chattr +i '" + render + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "the file system cannot make a folder read-only here";
    const SRenderJob job = Job();
    std::system(("chattr -i '" + render + "'").c_str());
    ExpectNothingDone(job, "beside it");
}

// A file system that refuses the bytes half way (a full disk; here the file size limit of a
// child process): the job is told, no partial file stays, the program is not started.
TEST_F(RenderFailureTest, AWriteThatFailsHalfWayLeavesNoPartialJob)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const SRenderJob job = Job();
        _exit(!job.Started() && job.program == -1 && job.failure.find("writing failed") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(FolderNames(home / "Render").empty());
    usleep(100 * 1000);
    EXPECT_FALSE(Exists(home / "started.txt"));
}

}  // namespace
