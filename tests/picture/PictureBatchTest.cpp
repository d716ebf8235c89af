// The batch arithmetic of solidview-picture: command-line values, the shards of a split batch
// and the list of designs with the pictures they become.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "PictureBatch.h"

namespace fs = std::filesystem;

// Both parsers answer 0 for an accepted text. Their outputs are compared only for accepted rows,
// so the tables make no promise about what a refused text leaves in them.
TEST(PictureBatch, SizeAndShardTexts)
{
    // a and b are width and height in the size table, index and count in the shard table. Their
    // defaults let a refused row end after false.
    struct Case {
        const char* text;
        bool good;
        int a = 0, b = 0;
    };
    // The accepted rows mark both ends of the range: 1 and 16384 pass, 0 and 16385 do not. The
    // refused rows also hold the parser to the whole text: a missing number, a second x, a leading
    // space or a capital X is an error, and so is a number too large for an int.
    const Case sizes[] = {{"800x600", true, 800, 600}, {"1x1", true, 1, 1}, {"16384x16384", true, 16384, 16384},
                          {"16385x10", false}, {"0x600", false}, {"800x0", false}, {"800", false},
                          {"800x", false}, {"x600", false}, {"-800x600", false}, {"800x600x", false},
                          {" 800x600", false}, {"800X600", false}, {"99999999999x1", false}};
    for (const Case& c : sizes) {
        // No accepted row expects -1, so a parser that answers 0 without filling in both values
        // fails the comparison below.
        int w = -1, h = -1;
        EXPECT_EQ(PictureParseSize(c.text, &w, &h) == 0, c.good) << c.text;
        if (c.good) {
            EXPECT_TRUE(w == c.a && h == c.b) << c.text;
        }
    }
    // The index counts from zero: 3/4 is the last of four shards and 4/4 is already outside. A
    // split into zero shards is refused too.
    const Case shards[] = {{"0/1", true, 0, 1}, {"3/4", true, 3, 4}, {"0/64", true, 0, 64}, {"4/4", false},
                           {"1/0", false}, {"-1/4", false}, {"1/-4", false}, {"1", false}, {"1/", false},
                           {"/4", false}, {"1/4/", false}, {"a/4", false}};
    for (const Case& c : shards) {
        int i = -1, n = -1;
        EXPECT_EQ(PictureParseShard(c.text, &i, &n) == 0, c.good) << c.text;
        if (c.good) {
            EXPECT_TRUE(i == c.a && n == c.b) << c.text;
        }
    }
}

// Every design lands in exactly one shard, shards differ in size by at most one, and shard I
// takes the designs I, I+N, I+2N, ...
TEST(PictureBatch, ShardsPartitionTheBatch)
{
    // The sizes cover an empty batch, batches smaller than the split, an even division and one
    // design too many. With 65 designs in 64 shards, shard 0 takes designs 0 and 64 and the others
    // take one, so the sizes are 2 and 1. With 5 designs in 7 shards, shards 5 and 6 stay empty.
    for (size_t designs : {0u, 1u, 5u, 64u, 65u}) {
        for (int count : {1, 2, 3, 7, 64, 100}) {
            // Holds the shard that claimed a design, -1 while unclaimed. A claim on an entry that
            // is no longer -1 is an overlap; an entry still -1 after the last shard is a design
            // nobody would draw.
            std::vector<int> owner(designs, -1);
            // Starting at the largest and smallest possible sizes lets the first shard set both
            // values.
            size_t smallest = designs, largest = 0;
            for (int index = 0; index < count; ++index) {
                size_t taken = 0;
                for (size_t d = 0; d < designs; ++d)
                    if (PictureInShard(d, index, count)) {
                        EXPECT_EQ(owner[d], -1) << d << " in two shards of " << count;
                        owner[d] = index;
                        // The design's place in the list alone decides its shard, so separate runs
                        // that build the same list need not talk to each other to split it.
                        EXPECT_EQ(d % count, static_cast<size_t>(index));
                        ++taken;
                    }
                smallest = std::min(smallest, taken);
                largest = std::max(largest, taken);
            }
            EXPECT_TRUE(std::none_of(owner.begin(), owner.end(), [](int o) { return o < 0; }));
            if (designs > 0) {
                EXPECT_LE(largest - smallest, 1u) << designs << " designs, " << count << " shards";
            }
        }
    }
    // A split into zero shards and a negative index must answer false; a plain remainder by zero
    // would be undefined.
    EXPECT_FALSE(PictureInShard(0, 0, 0));
    EXPECT_FALSE(PictureInShard(0, -1, 2));
}

// Builds a small tree of design files anew for each test. The process id in the folder name keeps
// test processes running side by side apart.
class PictureListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("picture-list-" + std::to_string(::getpid()));
        // Process ids come round again, so a tree left by an earlier run that ended early is
        // cleared first.
        fs::remove_all(root);
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        // The names are written out of order on purpose, and room1 exists in both folders. The
        // text file and the dot file must not turn up in the list, while the upper-case extension
        // must.
        for (const char* name : {"a/room2.xml", "a/room1.xml", "a/notes.txt", "a/.hidden.xml", "b/room1.xml",
                                 "b/Upper.XML", "b/tab\tname.xml", "single.xml"})
            std::ofstream(root / name) << "<design/>";
        // A folder whose name ends like a design; the list expected below does not contain it.
        fs::create_directories(root / "a" / "folder.xml");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(PictureListTest, FoldersInNameOrderAndTakenNamesRefused)
{
    // One folder is passed without a trailing slash and one with it, so both spellings are covered
    // next to a plain file.
    const std::string a = (root / "a").string(), b = (root / "b").string() + "/", single = (root / "single.xml").string();
    // The array points into the strings above, which therefore have to outlive the call. The file
    // comes first to show that arguments keep their order and that sorting happens within a
    // folder.
    const char* paths[] = {single.c_str(), a.c_str(), b.c_str()};
    SPictureList list = {nullptr, 0};
    ASSERT_EQ(PictureListDesigns(&list, paths, 3, "out", "png"), 0);
    std::vector<std::string> designs, pictures, refused;
    for (size_t i = 0; i < list.count; ++i) {
        // Made relative to the root, so that the expected names do not depend on the temporary
        // folder.
        designs.push_back(fs::path(list.items[i].design).lexically_relative(root).string());
        pictures.push_back(list.items[i].picture);
        // A design that is not refused has a null reason, which becomes an empty text here.
        refused.push_back(list.items[i].refused ? list.items[i].refused : "");
    }
    // Names sort by character code, so Upper.XML comes before room1.xml. Refused designs keep
    // their place in the list.
    EXPECT_EQ(designs, (std::vector<std::string>{"single.xml", "a/room1.xml", "a/room2.xml", "b/Upper.XML", "b/room1.xml",
                                                 "b/tab\tname.xml"}));
    // A picture's name is the output folder, the design's name without its extension, and the new
    // extension. The design's own folder is dropped, which is how two room1 designs come to want
    // one picture.
    EXPECT_EQ(pictures, (std::vector<std::string>{"out/single.png", "out/room1.png", "out/room2.png", "out/Upper.png",
                                                  "out/room1.png", "out/tab\tname.png"}));
    EXPECT_TRUE(refused[0].empty() && refused[1].empty() && refused[2].empty() && refused[3].empty());
    // The second room1 would overwrite the first one's picture; a tab cannot travel to a worker.
    EXPECT_NE(refused[4].find("a/room1.xml"), std::string::npos) << refused[4];
    EXPECT_NE(refused[5].find("tab"), std::string::npos) << refused[5];

    // Of the six entries, shard 1 of 2 keeps places 1, 3 and 5 and moves them up to 0, 1 and 2.
    // The refused tab name is among them, so refused entries count in the split.
    PictureKeepShard(&list, 1, 2);
    ASSERT_EQ(list.count, 3u);
    EXPECT_EQ(fs::path(list.items[0].design).filename(), "room1.xml");
    EXPECT_EQ(fs::path(list.items[1].design).filename(), "Upper.XML");
    EXPECT_EQ(fs::path(list.items[2].design).filename(), "tab\tname.xml");
    PictureFreeList(&list);
}

TEST_F(PictureListTest, MissingPathFails)
{
    const std::string missing = (root / "none").string();
    const char* paths[] = {missing.c_str()};
    // Starting from a null list gives the PictureFreeList call below something defined to work on
    // even though the listing fails.
    SPictureList list = {nullptr, 0};
    EXPECT_EQ(PictureListDesigns(&list, paths, 1, "out", "bmp"), -1);
    PictureFreeList(&list);
}
