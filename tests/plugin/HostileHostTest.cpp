// A hostile host through the real library loaded with dlopen: from inside each callback the
// plug-in makes during a real dialog (under the test display) and during a picture export, the
// host calls every export and two from another thread. Each is refused with a message that says
// what the host did wrong, and the dialog or picture goes on to its ordinary end.
#include <gmock/gmock.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "HostProcess.h"
#include "HostileHost.h"
#include "PourCycle.h"

namespace {

using testing::HasSubstr;

const SExports& Exports()
{
    static SExports exports = [] {
        char error[512] = "";
        void* library = LoadPlugin(SV_PLUGIN_PATH, error, sizeof error);
        if (!library) ADD_FAILURE() << error;
        return library ? ExportsOf(library) : SExports();
    }();
    return exports;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Every answer a refusal: the code where the export has one, the message naming the export,
// the state and the callback (or the other thread).
void ExpectEveryExportRefused(const char* activity, const char* callback)
{
    ASSERT_EQ(Answers().size(), 15u) << "the callback " << callback << " never came";
    for (const SAnswer& a : Answers()) {
        SCOPED_TRACE(a.call);
        if (a.otherThread) {
            if (a.code != kNoResult) EXPECT_EQ(a.code, SV_E_WRONG_THREAD);
            EXPECT_THAT(a.message, HasSubstr(a.name + " was called on another thread than the one that began the pour"));
        } else {
            if (a.code != kNoResult) EXPECT_EQ(a.code, SV_E_ILLEGAL_METHOD_CALL);
            EXPECT_THAT(a.message, HasSubstr(a.name + " cannot be called while " + activity +
                                             " (the host called it from inside its " + callback + " callback)"));
        }
    }
}

class HostileHost : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Complete(Exports()));
        home = std::string(testing::TempDir()) + "/hostile-" + std::to_string(getpid()) + "/";
        mkdir(home.c_str(), 0755);
        StartHostileHost(Exports(), home);
        PourHostileCatalog();
        ASSERT_STREQ(Exports().lastError(), "");
    }
    void TearDown() override { Exports().clear(); }

    std::string home;
};

TEST_P(HostileHost, EveryExportFromInsideADialogCallbackIsRefusedAndTheDialogGoesOn)
{
    TurnHostile(GetParam());
    const int closer = StartCloser(SV_CLOSEWINDOW_PATH, "三维设计", 60);
    ASSERT_GT(closer, 0);
    VARIANT result;
    Exports().variantInit(&result);
    Exports().show(kHostileRoom, &result);
    EXPECT_TRUE(WaitForCloser(closer));
    ASSERT_EQ(result.vt, VT_BSTR) << Exports().lastError();
    EXPECT_STREQ(Exports().lastError(), "") << "a refusal inside the dialog is not the dialog's";
    // The room came back whole: the catalog the inner calls would have cleared was still there.
    const std::u16string room(result.value.bstrVal);
    EXPECT_NE(room.find(u"_ck=\"2001\""), std::u16string::npos);
    Exports().variantClear(&result);
    ExpectEveryExportRefused("a design dialog is open", GetParam());
    EXPECT_FALSE(Exists(home + "inner.bmp"));
    // The host goes on with the same catalog.
    TurnHostile("");
    EXPECT_EQ(Exports().picture(kHostileRoom, 120, 90, (home + "after.bmp").c_str()), SV_S_OK) << Exports().lastError();
}

TEST_P(HostileHost, EveryExportFromInsideAPictureCallbackIsRefusedAndThePictureIsSaved)
{
    TurnHostile(GetParam());
    const std::string path = home + "room.png";
    EXPECT_EQ(Exports().picture(kHostileRoom, 160, 120, path.c_str()), SV_S_OK) << Exports().lastError();
    EXPECT_STREQ(Exports().lastError(), "");
    EXPECT_TRUE(Exists(path));
    ExpectEveryExportRefused("SaveSolidDesignPicture is saving a picture", GetParam());
    EXPECT_FALSE(Exists(home + "inner.bmp"));
}

// The callbacks that come without the user: the meshes and pictures a room needs.
INSTANTIATE_TEST_SUITE_P(Callbacks, HostileHost, testing::Values("GetModelData", "FreeModelData", "GetCandyImage"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
