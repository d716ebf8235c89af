// Files below the home folder: written whole or not at all, never through a link below the home
// folder, the home folder itself followed when it is a link.
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "HomeFiles.h"

namespace {

// A file that cannot be opened reads as an empty text, so comparing with a non-empty text also
// proves that the file exists.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes directly, past the code under test, to lay out what a test finds on disk.
void WriteWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists dot files too, so that a temporary file left behind shows up whatever its name. The names
// are sorted because readdir promises no order; a folder that cannot be opened gives an empty
// list.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Puts the home folder and a folder outside it side by side under one private root. The file
// "victim" outside is what a write that escapes would damage.
class HomeFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X in place, so pattern holds the real path
        // afterwards.
        std::string pattern = testing::TempDir() + "svhome-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The three paths end in a slash, and the tests build file names by plain appending.
        root = pattern + "/";
        home = root + "home/";
        outside = root + "outside/";
        ASSERT_EQ(mkdir(home.c_str(), 0777), 0);
        ASSERT_EQ(mkdir(outside.c_str(), 0777), 0);
        ASSERT_EQ(mkdir((home + "Render").c_str(), 0777), 0);
        WriteWhole(outside + "victim", "keep me");
    }
    // rm removes a link itself and does not follow it, so planted links do no damage here.
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

    std::string root, home, outside;
};

TEST_F(HomeFilesTest, StagedFilesAppearOnlyAtCommitAndReplaceWhatWasThere)
{
    WriteWhole(home + "Render/1.xml", "old");
    {
        // The block destroys the group before the folder is listed, so a temporary file that
        // outlives it would appear among the names.
        CHomeFiles files(home);
        files.Stage("Render/1.xml", "new xml");
        // This form hands an open descriptor to a writer, whose result says whether the writing
        // succeeded.
        files.Stage("Render/1_roof.tif", [](int fd) { return write(fd, "tif", 3) == 3; });
        EXPECT_EQ(ReadWhole(home + "Render/1.xml"), "old");
        files.Commit();
    }
    EXPECT_EQ(ReadWhole(home + "Render/1.xml"), "new xml");
    EXPECT_EQ(Names(home + "Render"), (std::vector<std::string>{"1.xml", "1_roof.tif"}));
}

TEST_F(HomeFilesTest, AGroupThatFailsLeavesNoFileAndTheOldOnesAsTheyWere)
{
    WriteWhole(home + "Render/1.xml", "old");
    {
        CHomeFiles files(home);
        files.Stage("Render/1.xml", "new xml");
        // The writer puts down two bytes and then reports failure, since 2 < 0 is false. So there
        // is a partial file to clean up, as well as the new 1.xml staged before it.
        EXPECT_THROW(files.Stage("Render/1_roof.tif", [](int fd) { return write(fd, "ti", 2) < 0; }),
                     CHomeWriteError);
    }  // never committed
    EXPECT_EQ(ReadWhole(home + "Render/1.xml"), "old");
    EXPECT_EQ(Names(home + "Render"), std::vector<std::string>{"1.xml"});
}

// A link planted anywhere below the home folder refuses the write and its target stays as it was.
struct SPlanted {
    // Becomes part of the test's name, which allows letters, digits and underscores.
    const char* name;
    const char* linkAt;  // relative to the home folder
    const char* target;  // in the outside folder; "" is the folder itself
    // The path handed to WriteHomeFile. It is either the link itself or a file reached through it,
    // as shaders/matte.sdr is through a link at shaders.
    const char* written;
};

class PlantedLinkTest : public HomeFilesTest, public ::testing::WithParamInterface<SPlanted> {};

TEST_P(PlantedLinkTest, RefusesTheWriteAndLeavesTheTargetAlone)
{
    const SPlanted& c = GetParam();
    // An empty target means the outside folder, with its closing slash cut off.
    const std::string target = *c.target ? outside + c.target : outside.substr(0, outside.size() - 1);
    ASSERT_EQ(symlink(target.c_str(), (home + c.linkAt).c_str()), 0);
    try {
        WriteHomeFile(home, c.written, "hostile bytes");
        // Records the failure without leaving the test, so the checks below still tell whether the
        // file outside was harmed.
        ADD_FAILURE() << "the write went through";
    } catch (const CHomeWriteError& e) {
        // The message has to name the cause and the path that was asked for.
        EXPECT_NE(std::string(e.what()).find("link"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.written), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadWhole(outside + "victim"), "keep me");
    // Needed for the dangling link: writing through it would create new-file outside and leave
    // victim as it was, which reading victim alone would not show.
    EXPECT_EQ(Names(outside), std::vector<std::string>{"victim"});
}

// The cases put the link at the file itself, at its folder, and one folder deeper. In the last one
// the written path would land exactly on victim if the link were followed.
INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLinkTest,
    ::testing::Values(SPlanted{"AtTheFile", "Render/1.xml", "victim", "Render/1.xml"},
                      SPlanted{"AtTheFileNamingAFolder", "Render/1.xml", "", "Render/1.xml"},
                      SPlanted{"DanglingAtTheFile", "Render/1.xml", "new-file", "Render/1.xml"},
                      SPlanted{"AtAFolderOnTheWay", "shaders", "", "shaders/matte.sdr"},
                      SPlanted{"AtAFolderTwoDeep", "Render/sub", "", "Render/sub/victim"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ban on links starts below the home folder, so a host may keep the home folder elsewhere and
// link to it.
TEST_F(HomeFilesTest, TheHomeFolderItselfMayBeALink)
{
    const std::string linkedHome = root + "linked-home";
    ASSERT_EQ(symlink(home.c_str(), linkedHome.c_str()), 0);
    WriteHomeFile(linkedHome + "/", "Render/1.xml", "through the host's link");
    EXPECT_EQ(ReadWhole(home + "Render/1.xml"), "through the host's link");
}

TEST_F(HomeFilesTest, WhatIsNoFolderOrNoFileInTheWayIsRefused)
{
    // Sets up both mix-ups: a file where the path needs a folder, and below it a folder where the
    // path needs a file.
    WriteWhole(home + "Render2", "a file where the folder should be");
    ASSERT_EQ(mkdir((home + "Render/1.xml").c_str(), 0777), 0);
    EXPECT_THROW(WriteHomeFile(home, "Render2/1.xml", "x"), CHomeWriteError);
    EXPECT_THROW(WriteHomeFile(home, "Render/1.xml", "x"), CHomeWriteError);
    // A write does not create a missing folder; MakeFolder is there for that.
    EXPECT_THROW(WriteHomeFile(home, "Missing/1.xml", "x"), CHomeWriteError);
    // These are refused for their form: a step up, a "." part, an empty path and a path without a
    // file name. The second one would lead from Render up past the home folder to victim.
    for (const char* path : {"../outside/victim", "Render/../../outside/victim", "./Render/x", "", "Render/"})
        EXPECT_THROW(WriteHomeFile(home, path, "x"), CHomeWriteError) << path;
    EXPECT_THROW(WriteHomeFile(root + "no-such-home/", "x", "x"), CHomeWriteError);
    EXPECT_EQ(ReadWhole(outside + "victim"), "keep me");
    EXPECT_EQ(ReadWhole(home + "Render2"), "a file where the folder should be");
    // The one name left is the folder made above, so the refused writes left no temporary file
    // beside it.
    EXPECT_EQ(Names(home + "Render"), std::vector<std::string>{"1.xml"});
}

TEST_F(HomeFilesTest, MakeFolderMakesTheWayButNeverThroughALink)
{
    CHomeFiles files(home);
    files.MakeFolder("a/b");
    EXPECT_TRUE(files.IsFolder("a/b"));
    ASSERT_EQ(symlink(outside.c_str(), (home + "c").c_str()), 0);
    // Although the link leads to a real folder, IsFolder answers false, in line with MakeFolder
    // refusing to go through it.
    EXPECT_FALSE(files.IsFolder("c"));
    EXPECT_THROW(files.MakeFolder("c/d"), CHomeWriteError);
    EXPECT_EQ(Names(outside), std::vector<std::string>{"victim"});
}

// A file system that refuses more bytes (here the file size limit of a child process, as a full
// disk would): the write fails, and neither a partial file nor the new file beside it stays.
TEST_F(HomeFilesTest, AWriteThatTheFileSystemRefusesLeavesNothing)
{
    WriteWhole(home + "Render/1.xml", "old");
    // The size limit would stay in force for the rest of the test program, so a child process
    // takes it on.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends a process that writes past the limit. Ignored, it lets the
        // write fail with an error that the code can report.
        signal(SIGXFSZ, SIG_IGN);
        // The 100000 bytes go well past the 4096 allowed, so the failure can come after part of
        // the file is already written.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteHomeFile(home, "Render/1.xml", std::string(100000, 'x'));
        } catch (const CHomeWriteError& e) {
            // The child reports through its exit code: 0 for the expected message, 2 for another
            // message, 1 for a write that went through. _exit skips the test framework's clean-up,
            // which belongs to the parent.
            _exit(std::string(e.what()).find("writing failed") != std::string::npos ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The child has ended by now, so this is what its failed write left on disk.
    EXPECT_EQ(ReadWhole(home + "Render/1.xml"), "old");
    EXPECT_EQ(Names(home + "Render"), std::vector<std::string>{"1.xml"});
}

}  // namespace
