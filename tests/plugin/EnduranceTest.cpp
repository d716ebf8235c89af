// A host that runs for a long time: pour, picture and clear, over and over, with a dialog now
// and then (closed as a window manager would). The open file descriptors and the resident memory
// stay flat: every cycle gives back its X connections, its device and its memory. Cycles and
// dialogs come from SV_ENDURANCE_CYCLES and SV_ENDURANCE_DIALOGS.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <unistd.h>
#include "HostProcess.h"
#include "PourCycle.h"
#include "solidview.h"

namespace {

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

struct SFigures {
    int descriptors;
    long kilobytes;
};

SFigures Now() { return SFigures{OpenFileDescriptors(), ResidentKilobytes()}; }

TEST(Endurance, DescriptorsAndMemoryStayFlatOverManyCycles) {
    const int cycles = Setting("SV_ENDURANCE_CYCLES", 1000);
    const int dialogs = Setting("SV_ENDURANCE_DIALOGS", 10);
    char error[512] = "";
    void* plugin = LoadPlugin(SV_PLUGIN_PATH, error, sizeof error);
    ASSERT_NE(plugin, nullptr) << error;
    auto picture = reinterpret_cast<SaveSolidDesignPictureFn*>(dlsym(plugin, "SaveSolidDesignPicture"));
    auto show = reinterpret_cast<ShowSolidDesignDialogFn*>(dlsym(plugin, "ShowSolidDesignDialog"));
    auto clear = reinterpret_cast<ClearMasterDataFn*>(dlsym(plugin, "ClearMasterData"));
    auto lastError = reinterpret_cast<GetSolidViewLastErrorFn*>(dlsym(plugin, "GetSolidViewLastError"));
    auto variantClear = reinterpret_cast<VariantClearFn*>(dlsym(plugin, "VariantClear"));
    ASSERT_TRUE(picture && show && clear && lastError && variantClear);

    // A small room for the plain cycles (a picture costs what its ceiling image costs); the
    // furnished sample for the cycles with a dialog.
    const std::u16string room = u"<design _ag=\"600\" _af=\"600\" _am=\"0,0 1200,0 1200,1200 0,1200\"/>";
    const std::u16string furnished = ReadDesignUtf16(SV_SAMPLES_DIR "/designs/furnished.xml");
    ASSERT_FALSE(furnished.empty());
    const std::string home = std::string(testing::TempDir()) + "/endurance-" + std::to_string(getpid()) + "/";
    ASSERT_EQ(system(("mkdir -p '" + home + "'").c_str()), 0);
    const std::string picturePath = home + "room.bmp";

    // The first cycles set up what a process keeps once (the toolkit's type system, fonts, the
    // GL driver's libraries); the figures count from the end of them.
    const int warmUp = cycles >= 100 ? cycles / 10 : 2;
    const int dialogEvery = dialogs > 0 ? (cycles + dialogs - 1) / dialogs : 0;
    const SFigures start = Now();
    SFigures settled{};
    std::string settledDescriptors;
    int dialogsShown = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SPourLog log{};
        ASSERT_EQ(RunPourCycle(plugin, home.c_str(), 1, &log, error, sizeof error), 0) << "cycle " << cycle << ": " << error;
        const bool withDialog = dialogEvery > 0 && cycle % dialogEvery == 0;
        const std::u16string& design = withDialog ? furnished : room;
        ASSERT_EQ(picture(design.c_str(), 160, 120, picturePath.c_str()), SV_S_OK) << "cycle " << cycle << ": " << lastError();
        if (withDialog) {
            const int closer = StartCloser(SV_CLOSEWINDOW_PATH, "三维设计", 60);
            ASSERT_GT(closer, 0);
            VARIANT result;
            result.vt = VT_EMPTY;
            show(design.c_str(), &result);
            EXPECT_TRUE(WaitForCloser(closer)) << "cycle " << cycle;
            ASSERT_EQ(result.vt, VT_BSTR) << "cycle " << cycle << ": " << lastError();
            variantClear(&result);
            ++dialogsShown;
        }
        clear();
        if (cycle + 1 == warmUp) {
            settled = Now();
            settledDescriptors = DescribeFileDescriptors();
        }
    }
    const SFigures end = Now();
    std::printf("endurance: %d cycles, %d dialogs\n", cycles, dialogsShown);
    std::printf("endurance: at the start %d descriptors, %ld kB; after %d cycles %d descriptors, %ld kB; "
                "at the end %d descriptors, %ld kB\n",
                start.descriptors, start.kilobytes, warmUp, settled.descriptors, settled.kilobytes, end.descriptors,
                end.kilobytes);
    std::printf("endurance: descriptors open at the end:\n%s", DescribeFileDescriptors().c_str());
    EXPECT_EQ(end.descriptors, settled.descriptors) << "after the first cycles:\n"
                                                    << settledDescriptors << "at the end:\n"
                                                    << DescribeFileDescriptors();
    // A leak of one device or one scene a cycle is a megabyte a cycle; what the allocator keeps
    // for reuse is a few megabytes whatever the count.
    EXPECT_LT(end.kilobytes - settled.kilobytes, 8 * 1024);
}

}  // namespace
