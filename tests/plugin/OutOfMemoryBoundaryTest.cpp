// Memory that runs out inside the exports, through the real library loaded with dlopen: the
// picture export and the dialog end with SV_E_OUTOFMEMORY, leave nothing half done (the picture
// file keeps its old content), and the host goes on: the next calls work. The test allocator
// replaces operator new for the whole process, the plug-in included.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include "FailingAllocator.h"
#include "HostProcess.h"
#include "PourCycle.h"
#include "solidview.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class OutOfMemoryBoundary : public testing::Test {
protected:
    void SetUp() override {
        char error[512] = "";
        plugin = LoadPlugin(SV_PLUGIN_PATH, error, sizeof error);
        ASSERT_NE(plugin, nullptr) << error;
        // Failures inside the engine (built without exceptions) or the clipping library are
        // theirs to clean up; the plug-in's own allocations are made to fail.
        SpareAllocationsOf("libIrrlicht");
        SpareAllocationsOf("libpolyclipping");
        picture = reinterpret_cast<SaveSolidDesignPictureFn*>(dlsym(plugin, "SaveSolidDesignPicture"));
        show = reinterpret_cast<ShowSolidDesignDialogFn*>(dlsym(plugin, "ShowSolidDesignDialog"));
        clear = reinterpret_cast<ClearMasterDataFn*>(dlsym(plugin, "ClearMasterData"));
        lastError = reinterpret_cast<GetSolidViewLastErrorFn*>(dlsym(plugin, "GetSolidViewLastError"));
        variantClear = reinterpret_cast<VariantClearFn*>(dlsym(plugin, "VariantClear"));
        home = std::string(testing::TempDir()) + "/oom-" + std::to_string(getpid()) + "/";
        ASSERT_EQ(system(("mkdir -p '" + home + "'").c_str()), 0);
        // The pour's callbacks keep counting into the log while the catalog stays poured.
        ASSERT_EQ(RunPourCycle(plugin, home.c_str(), 1, &pourLog, error, sizeof error), 0) << error;
        design = ReadDesignUtf16(SV_SAMPLES_DIR "/designs/furnished.xml");
        ASSERT_FALSE(design.empty());
    }
    void TearDown() override {
        AllowAllocations();
        if (clear) clear();
    }

    void* plugin = nullptr;
    SaveSolidDesignPictureFn* picture = nullptr;
    ShowSolidDesignDialogFn* show = nullptr;
    ClearMasterDataFn* clear = nullptr;
    GetSolidViewLastErrorFn* lastError = nullptr;
    VariantClearFn* variantClear = nullptr;
    std::string home;
    std::u16string design;
    SPourLog pourLog{};
};

TEST_F(OutOfMemoryBoundary, EveryFailedAllocationOfAPictureEndsWithOutOfMemory) {
    const std::string path = home + "room.bmp";
    // The engine device is made by the first picture and stays until the clear.
    ASSERT_EQ(picture(design.c_str(), 96, 64, path.c_str()), SV_S_OK) << lastError();
    const std::string good = ReadAll(path);
    std::ofstream(path, std::ios::binary) << "old";
    long failures = 0;
    for (long n = 1;; ++n) {
        // Every allocation of the plug-in's own from a few hundred bytes up: the nodes, their
        // geometry, the ceiling image and its texture file, the frame, the encoded picture.
        FailNthAllocation(n, 256);
        const HRESULT result = picture(design.c_str(), 96, 64, path.c_str());
        const bool failed = AllocationFailed();
        AllowAllocations();
        if (!failed) {
            EXPECT_EQ(result, SV_S_OK) << lastError();
            break;
        }
        ++failures;
        ASSERT_EQ(result, SV_E_OUTOFMEMORY) << "allocation " << n << ": " << lastError();
        EXPECT_NE(std::string(lastError()).find("out of memory"), std::string::npos) << lastError();
        ASSERT_EQ(ReadAll(path), "old") << "allocation " << n << ": a failed export leaves the file as it was";
    }
    EXPECT_GT(failures, 20);
    EXPECT_EQ(ReadAll(path), good) << "the host goes on: the last picture is whole";
}

TEST_F(OutOfMemoryBoundary, DialogEndsWithOutOfMemoryAndTheNextOneOpens) {
    // No block of a quarter megabyte can be had by the plug-in's own code (the toolkit's tables
    // are spared): the ceiling node's geometry, built in its constructor while the dialog starts
    // its view, cannot be made.
    SpareAllocationsOf("libwx_");
    LimitAllocations(256 * 1024);
    VARIANT result;
    result.vt = VT_EMPTY;
    show(design.c_str(), &result);
    const bool failed = AllocationFailed();
    AllowAllocations();
    ASSERT_TRUE(failed);
    EXPECT_EQ(result.vt, VT_ERROR);
    EXPECT_EQ(result.value.scode, SV_E_OUTOFMEMORY) << lastError();
    EXPECT_NE(std::string(lastError()).find("out of memory"), std::string::npos) << lastError();

    // The host goes on: a picture, and a dialog that opens and is closed.
    EXPECT_EQ(picture(design.c_str(), 96, 64, (home + "after.bmp").c_str()), SV_S_OK) << lastError();
    const int closer = StartCloser(SV_CLOSEWINDOW_PATH, "三维设计", 60);
    ASSERT_GT(closer, 0);
    show(design.c_str(), &result);
    EXPECT_TRUE(WaitForCloser(closer));
    ASSERT_EQ(result.vt, VT_BSTR) << lastError();
    EXPECT_NE(std::u16string(result.value.bstrVal).find(u"<_dg"), std::u16string::npos);
    variantClear(&result);
}

}  // namespace
