// Resource packs that would fill the disk: an entry or a pack beyond its cap stops the job with
// the pack's failure and leaves no partial file, whether the pack states its size or lies.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>
#include "RenderRuntime.h"
#include "RenderTestSupport.h"

namespace {

// A pack of entries that inflate to `size` zero bytes each while their headers state
// `statedSize`: written by hand, so that gigabytes of zeros take a pack of a few megabytes and no
// time to make. Each megabyte of zeros is deflated once with a full flush, which makes every
// further megabyte the same bytes.
struct SZeroEntry {
    std::string name;
    uint64_t size;
    uint64_t statedSize;
};

void Put16(std::string& out, uint32_t v) { out.append({char(v & 0xFF), char(v >> 8 & 0xFF)}); }
void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void MakeZeroPack(const std::string& path, const std::vector<SZeroEntry>& entries)
{
    const uint64_t chunk = 1 << 20;
    const std::string zeros(chunk, '\0');
    std::string pack, directory;
    for (const SZeroEntry& entry : entries) {
        ASSERT_EQ(entry.size % chunk == 0 || entry.size < chunk, true);
        const uint64_t piece = std::min(entry.size, chunk);
        z_stream z{};
        ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
        std::string block(piece + 1024, '\0'), finish(64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = static_cast<uInt>(piece);
        z.next_out = reinterpret_cast<Bytef*>(block.data());
        z.avail_out = static_cast<uInt>(block.size());
        ASSERT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
        block.resize(block.size() - z.avail_out);
        z.next_out = reinterpret_cast<Bytef*>(finish.data());
        z.avail_out = static_cast<uInt>(finish.size());
        ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        finish.resize(finish.size() - z.avail_out);
        deflateEnd(&z);

        const uint64_t pieces = piece == 0 ? 0 : entry.size / piece;
        const uLong pieceCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(piece));
        uLong crc = 0;
        for (uint64_t i = 0; i < pieces; ++i)
            crc = crc32_combine(crc, pieceCrc, static_cast<z_off_t>(piece));
        const uint64_t compressed = pieces * block.size() + finish.size();

        const auto header = [&](std::string& out, bool central) {
            Put32(out, central ? 0x02014b50 : 0x04034b50);
            if (central)
                Put16(out, 20);
            for (uint32_t v : {20u, 0u, 8u, 0u, 0x21u})  // version, flags, deflate, time, date
                Put16(out, v);
            Put32(out, static_cast<uint32_t>(crc));
            Put32(out, static_cast<uint32_t>(compressed));
            Put32(out, static_cast<uint32_t>(entry.statedSize));
            Put16(out, static_cast<uint32_t>(entry.name.size()));
            Put16(out, 0);
            if (central) {
                for (int i = 0; i < 3; ++i)  // comment, disk, internal attributes
                    Put16(out, 0);
                Put32(out, 0);
                Put32(out, static_cast<uint32_t>(pack.size()));
            }
            out += entry.name;
        };
        header(directory, true);
        header(pack, false);
        for (uint64_t i = 0; i < pieces; ++i)
            pack += block;
        pack += finish;
    }
    const size_t directoryAt = pack.size();
    pack += directory;
    Put32(pack, 0x06054b50);
    Put16(pack, 0);
    Put16(pack, 0);
    Put16(pack, static_cast<uint32_t>(entries.size()));
    Put16(pack, static_cast<uint32_t>(entries.size()));
    Put32(pack, static_cast<uint32_t>(directory.size()));
    Put32(pack, static_cast<uint32_t>(directoryAt));
    Put16(pack, 0);
    WriteWhole(path, pack);
}

class ResourcePackCapsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakePack(home / kRuntimePack, {{"DebugCRT/msvcr90d.dll", "debug"}, {"CRT/msvcr90.dll", "release"}});
    }
    CTempHome home;
};

TEST_F(ResourcePackCapsTest, ATwoGibibyteEntryStopsTheJobBeforeAnythingIsWritten)
{
    const uint64_t twoGib = uint64_t(2) << 30;
    MakeZeroPack(home / kRendererPack, {{"SDR/MATTE.SDR", twoGib, twoGib}, {"SDR/PLASTIC.SDR", 1 << 20, 1 << 20}});
    struct stat pack;
    ASSERT_EQ(stat((home / kRendererPack).c_str(), &pack), 0);
    EXPECT_LT(pack.st_size, 8 << 20);

    std::string failure;
    EXPECT_EQ(ExtractRenderRuntime(home.Path(), &failure), ERuntimeResult::ShadersMissing);
    EXPECT_NE(failure.find("SDR/MATTE.SDR"), std::string::npos) << failure;
    EXPECT_NE(failure.find(std::to_string(kMaxResourceEntryBytes)), std::string::npos) << failure;
    EXPECT_TRUE(FolderNames(home / "shaders").empty());  // not even a staged file is left
}

TEST_F(ResourcePackCapsTest, AnEntryLargerThanItsHeaderSaysStopsAtTheCap)
{
    MakeZeroPack(home / kRendererPack, {{"SDR/MATTE.SDR", 3 << 20, 100}});
    SPackBudget budget;
    budget.entryBytes = 1 << 20;
    const SExtractResult result =
        ExtractResourceFiles(home.Path(), "shaders", false, kRendererPack, {"MATTE.SDR"}, "SDR", true, &budget);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.failure.empty());
    EXPECT_LE(budget.used, budget.entryBytes);
    EXPECT_TRUE(FolderNames(home / "shaders").empty());
}

TEST_F(ResourcePackCapsTest, APackGivingMoreThanItsCapInOneJobStopsIt)
{
    MakeZeroPack(home / kRendererPack, {{"SDR/MATTE.SDR", 400 << 10, 400 << 10},
                                        {"SDR/PLASTIC.SDR", 400 << 10, 400 << 10},
                                        {"DISPLAYS/FILE.DLL", 400 << 10, 400 << 10}});
    SPackBudget caps;
    caps.entryBytes = 1 << 20;
    caps.packBytes = 1 << 20;
    std::string failure;
    // Each entry is within its own cap; the shaders pass, the drivers then pass the pack's.
    EXPECT_EQ(ExtractRenderRuntime(home.Path(), &failure, caps), ERuntimeResult::ShadersMissing);
    EXPECT_NE(failure.find(kRendererPack), std::string::npos) << failure;
    EXPECT_EQ(FolderNames(home / "shaders"), (std::vector<std::string>{"matte.sdr", "plastic.sdr"}));
    EXPECT_FALSE(Exists(home / "file.dll"));

    // With the usual caps the same pack is fine.
    EXPECT_EQ(ExtractRenderRuntime(home.Path(), &failure), ERuntimeResult::Ready) << failure;
    EXPECT_EQ(ReadWhole(home / "file.dll").size(), size_t(400) << 10);
}

}  // namespace
