// The rules the plug-in holds a careless host to, through the real library loaded with dlopen:
// calls out of order, calls from a second thread, and design text that is not XML. A refused
// call changes nothing and says what the host did wrong; the host goes on afterwards.
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <future>
#include <gmock/gmock.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "PourCycle.h"
#include "solidview.h"

namespace {

using testing::HasSubstr;

// Loads the library once for the whole test program. Its state therefore carries over from one
// test to the next, which is why the fixture clears it before and after. A failed load is reported
// once and leaves a null pointer, at which SetUp stops the test.
void* Plugin()
{
    static void* plugin = [] {
        char error[512] = "";
        void* p = LoadPlugin(SV_PLUGIN_PATH, error, sizeof error);
        if (p == nullptr)
            ADD_FAILURE() << error;
        return p;
    }();
    return plugin;
}

// The cast is not checked: F has to be the Fn type that belongs to the name. A name the library
// does not export gives null.
template <class F>
F* Export(const char* name)
{
    return reinterpret_cast<F*>(dlsym(Plugin(), name));
}

// Returns a copy that later calls into the plug-in cannot change. The tests below show that the
// message belongs to the calling thread, so it must be read on the thread that made the call.
std::string LastError() { return Export<GetSolidViewLastErrorFn>("GetSolidViewLastError")(); }

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Pictures render on the software driver without any display, so that no test here needs one
// and a dialog that would wrongly open ends at once for want of a display.
class CNoDisplay {
public:
    CNoDisplay()
    {
        // The value is copied before unsetenv, which may make the pointer invalid. had_ tells a
        // variable that was not set from one that was set to an empty text.
        if (const char* display = std::getenv("DISPLAY"))
            saved_ = display, had_ = true;
        unsetenv("DISPLAY");
    }
    ~CNoDisplay()
    {
        if (had_)
            setenv("DISPLAY", saved_.c_str(), 1);
    }

private:
    std::string saved_;
    bool had_ = false;
};

// The default design of Picture and Show. It is well-formed, so a refusal in the tests that use it
// comes from the order or the thread of the call and not from the text.
const char16_t kRoom[] = u"<design _ag=\"600\" _af=\"600\" _am=\"0,0 1200,0 1200,1200 0,1200\"/>";

class CallRules : public testing::Test {
public:
    void SetUp() override
    {
        ASSERT_NE(Plugin(), nullptr);
        // Shared by the tests of one process; when the folder is already there, mkdir simply fails
        // and the folder is used as it is.
        home = std::string(testing::TempDir()) + "/rules-" + std::to_string(getpid()) + "/";
        mkdir(home.c_str(), 0755);
        // Starts the test with no pour under way and no message left by the test before.
        Export<ClearMasterDataFn>("ClearMasterData")();
    }
    void TearDown() override { Export<ClearMasterDataFn>("ClearMasterData")(); }

    // Starts a pour without host callbacks and passes on the export's result: 0 when it went well,
    // an error code when the call is refused.
    int Begin(const std::string& at)
    {
        return Export<BeginPourMasterDataFn>("BeginPourMasterData")(at.c_str(), 0, nullptr, nullptr, 0, nullptr,
                                                                    nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    // Runs a complete pour, after which pictures can be saved. A failed assertion leaves this
    // helper but not the test that called it.
    void Pour()
    {
        SPourLog log{};
        char error[512] = "";
        ASSERT_EQ(RunPourCycle(Plugin(), home.c_str(), 1, &log, error, sizeof error), 0) << error;
    }
    // Saves under the home folder, so a test can look for home + name to see whether a refused
    // call wrote something.
    HRESULT Picture(const char16_t* xml = kRoom, const std::string& name = "room.bmp")
    {
        return Export<SaveSolidDesignPictureFn>("SaveSolidDesignPicture")(xml, 80, 60, (home + name).c_str());
    }
    // The dialog's HRESULT (S_OK when it returned a room).
    HRESULT Show(const char16_t* xml = kRoom)
    {
        // The dialog has no return value and reports an error inside the VARIANT, marked by
        // VT_ERROR. The code is taken out before VariantClear, which empties the variant.
        VARIANT result;
        Export<VariantInitFn>("VariantInit")(&result);
        Export<ShowSolidDesignDialogFn>("ShowSolidDesignDialog")(xml, &result);
        const HRESULT hr = result.vt == VT_ERROR ? result.value.scode : SV_S_OK;
        Export<VariantClearFn>("VariantClear")(&result);
        return hr;
    }

    // As a member it takes DISPLAY away before SetUp runs and puts it back after TearDown.
    CNoDisplay noDisplay;
    std::string home;
};

// How far the host has come when the wrong call is made: nothing begun, begun but not posted, or
// posted.
enum class EStage { None, Pouring, Posted };

// Every call a careless host makes out of order: its answer, its message, and nothing changed
// (the next pour, post and picture work as if it had never come).
TEST_F(CallRules, CallsOutOfOrderAreRefusedAndChangeNothing)
{
    const int kNoCode = 1;  // the export has no result; only the message tells
    const float size[3] = {1, 2, 3};
    const struct {
        EStage stage;
        const char* what;
        std::function<HRESULT(CallRules&)> call;
        HRESULT code;
        const char* message;
    } cases[] = {
        {EStage::None, "post before begin", [](CallRules&) { Export<PostPourMasterDataFn>("PostPourMasterData")(); return kNoCode; },
         kNoCode, "PostPourMasterData was called before BeginPourMasterData"},
        {EStage::None, "candy category before begin",
         [](CallRules&) { Export<AddCandyCategoryFn>("AddCandyCategory")(1, "c", 0); return kNoCode; }, kNoCode,
         "AddCandyCategory was called before BeginPourMasterData"},
        {EStage::None, "candy type before begin",
         [](CallRules&) { Export<AddCandyTypeFn>("AddCandyType")(1, "t", 1, 1, 300, 300, 0, 1, 0, nullptr, 0, 0); return kNoCode; },
         kNoCode, "AddCandyType was called before BeginPourMasterData"},
        {EStage::None, "facility kind before begin",
         [](CallRules&) { Export<AddFacilityKindFn>("AddFacilityKind")(1, "k"); return kNoCode; }, kNoCode,
         "AddFacilityKind was called before BeginPourMasterData"},
        {EStage::None, "facility category before begin",
         [](CallRules&) { Export<AddFacilityCategoryFn>("AddFacilityCategory")(1, 0, "c"); return kNoCode; }, kNoCode,
         "AddFacilityCategory was called before BeginPourMasterData"},
        {EStage::None, "facility model before begin",
         [&](CallRules&) {
             // size fills both three-number arguments. The reference to it stays valid because the
             // table is used up within this test.
             Export<AddFacilityModelFn>("AddFacilityModel")(1, "m", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 1.0, size,
                                                           1.0, 1.0, size, 0);
             return kNoCode;
         },
         kNoCode, "AddFacilityModel was called before BeginPourMasterData"},
        {EStage::None, "facility type before begin",
         [](CallRules&) { Export<AddFacilityTypeFn>("AddFacilityType")(1, "f", 1, 0, 1); return kNoCode; }, kNoCode,
         "AddFacilityType was called before BeginPourMasterData"},
        {EStage::None, "remove-tiles callback before begin",
         [](CallRules&) { Export<SetRemoveTilesCallbackFn>("SetRemoveTilesCallback")(nullptr); return kNoCode; },
         kNoCode, "SetRemoveTilesCallback was called before BeginPourMasterData"},
        {EStage::None, "dialog before any pour", [](CallRules& t) { return t.Show(); }, SV_E_ILLEGAL_METHOD_CALL,
         "ShowSolidDesignDialog was called before the catalog was poured"},
        {EStage::None, "picture before any pour", [](CallRules& t) { return t.Picture(); }, SV_E_ILLEGAL_METHOD_CALL,
         "SaveSolidDesignPicture was called before the catalog was poured"},
        {EStage::Pouring, "dialog before post", [](CallRules& t) { return t.Show(); }, SV_E_ILLEGAL_METHOD_CALL,
         "ShowSolidDesignDialog was called before PostPourMasterData"},
        {EStage::Pouring, "picture before post", [](CallRules& t) { return t.Picture(); }, SV_E_ILLEGAL_METHOD_CALL,
         "SaveSolidDesignPicture was called before PostPourMasterData"},
        {EStage::Posted, "row after post",
         [](CallRules&) { Export<AddCandyTypeFn>("AddCandyType")(1, "t", 1, 1, 300, 300, 0, 1, 0, nullptr, 0, 0); return kNoCode; },
         kNoCode, "AddCandyType was called after PostPourMasterData"},
        {EStage::Posted, "post twice", [](CallRules&) { Export<PostPourMasterDataFn>("PostPourMasterData")(); return kNoCode; },
         kNoCode, "PostPourMasterData was called twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's place in the table names its folder, so the row at place 3 begins its pour in
        // home/3/ and not where an earlier row has already worked.
        const std::string at = home + std::to_string(&c - cases) + "/";
        mkdir(at.c_str(), 0755);
        // Brings the plug-in to the row's stage step by step; a Posted row passes through both
        // conditions.
        if (c.stage != EStage::None)
            ASSERT_EQ(Begin(at), 0);
        if (c.stage == EStage::Posted)
            Export<PostPourMasterDataFn>("PostPourMasterData")();
        EXPECT_EQ(c.call(*this), c.code);
        // Asked straight after the call, before another call can replace the message. For the
        // exports without a result this is the check that counts.
        EXPECT_THAT(LastError(), HasSubstr(c.message));
        if (c.stage == EStage::None)
            EXPECT_FALSE(Exists(at + "Render")) << "a refused post made the render folder";
        // The host goes on: a clear, a whole pour and a picture work.
        Export<ClearMasterDataFn>("ClearMasterData")();
        // The clear ends whatever pour the row had begun and also wipes the message of the
        // refusal.
        EXPECT_EQ(LastError(), "");
        Pour();
        EXPECT_EQ(Picture(), SV_S_OK) << LastError();
        // Takes the plug-in back to the stage None, where the next row expects to start.
        Export<ClearMasterDataFn>("ClearMasterData")();
    }
}

TEST_F(CallRules, ClearOfNothingAndASecondBeginAreHarmless)
{
    // SetUp has already cleared, so both calls find nothing to clear, and neither may leave a
    // message.
    Export<ClearMasterDataFn>("ClearMasterData")();
    Export<ClearMasterDataFn>("ClearMasterData")();
    EXPECT_EQ(LastError(), "");
    Pour();
    // The begin makes the post below valid again; without it this would be the "post twice" case
    // from the table above. No rows are added in between, and the room is still drawn.
    EXPECT_EQ(Begin(home), 0) << "a begin during a pour starts a fresh one";
    Export<PostPourMasterDataFn>("PostPourMasterData")();
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(Picture(), SV_S_OK) << LastError();
}

// Runs the calls of another thread of the host and waits for them.
void OnOtherThread(const std::function<void()>& calls)
{
    // The join makes the two threads take turns, so the test is about who calls and not about
    // timing. It also keeps the caller's local variables alive while the other thread uses them.
    std::thread other(calls);
    other.join();
}

TEST_F(CallRules, CallsFromASecondThreadAreRefused)
{
    // Makes this thread the owner of the pour, and so the other one a stranger.
    Pour();
    const struct {
        // The expected message starts with this text, so it has to be spelled like the export.
        // Where the export has no result, the call returns the expected code itself and the
        // message alone decides.
        const char* name;
        std::function<HRESULT(CallRules&)> call;
        HRESULT code;
    } cases[] = {
        {"SaveSolidDesignPicture", [](CallRules& t) { return t.Picture(); }, SV_E_WRONG_THREAD},
        {"ShowSolidDesignDialog", [](CallRules& t) { return t.Show(); }, SV_E_WRONG_THREAD},
        {"BeginPourMasterData", [](CallRules& t) { return HRESULT(t.Begin(t.home)); }, SV_E_WRONG_THREAD},
        {"ClearMasterData", [](CallRules&) { Export<ClearMasterDataFn>("ClearMasterData")(); return SV_E_WRONG_THREAD; },
         SV_E_WRONG_THREAD},
        {"PostPourMasterData", [](CallRules&) { Export<PostPourMasterDataFn>("PostPourMasterData")(); return SV_E_WRONG_THREAD; },
         SV_E_WRONG_THREAD},
        {"AddFacilityKind", [](CallRules&) { Export<AddFacilityKindFn>("AddFacilityKind")(9, "k"); return SV_E_WRONG_THREAD; },
         SV_E_WRONG_THREAD},
        {"SetRemoveTilesCallback",
         [](CallRules&) { Export<SetRemoveTilesCallbackFn>("SetRemoveTilesCallback")(nullptr); return SV_E_WRONG_THREAD; },
         SV_E_WRONG_THREAD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HRESULT code = SV_S_OK;
        std::string message;
        // The message is fetched on the other thread, because that is where the refusal left it.
        // Back on this thread LastError must still be empty.
        OnOtherThread([&] {
            code = c.call(*this);
            message = LastError();
        });
        EXPECT_EQ(code, c.code);
        EXPECT_THAT(message, HasSubstr(std::string(c.name) + " was called on another thread than the one that began the pour"));
        EXPECT_EQ(LastError(), "") << "the pour's thread keeps its own message";
    }
    // The catalog is as it was: the pour's thread saves its picture; nothing was cleared.
    EXPECT_EQ(Picture(), SV_S_OK) << LastError();
    // After the clear, another thread may begin a pour of its own, and then holds the plug-in
    // until it clears.
    Export<ClearMasterDataFn>("ClearMasterData")();
    // The two promises fix the order. poured tells this thread that the other one now holds the
    // plug-in; tried keeps the other from clearing before the refused picture has been tried.
    // Without the second, that picture could come after the clear, when no thread holds the
    // plug-in.
    std::promise<void> poured, tried;
    std::thread second([&] {
        // If the pour fails, its assertion only leaves Pour, so poured is still set and the main
        // thread does not wait forever.
        Pour();
        EXPECT_EQ(Picture(), SV_S_OK) << LastError();
        poured.set_value();
        tried.get_future().wait();
        Export<ClearMasterDataFn>("ClearMasterData")();
    });
    poured.get_future().wait();
    // The roles are now reversed: the thread that held the first pour is the stranger. Ownership
    // goes with the pour, not with the thread that used the plug-in first.
    EXPECT_EQ(Picture(), SV_E_WRONG_THREAD);
    tried.set_value();
    second.join();
    // The join has made sure that the other thread's clear is finished, so the plug-in is free to
    // be taken again.
    Pour();
    EXPECT_EQ(Picture(), SV_S_OK) << LastError();
}

// Two threads at once: the pour's thread saves pictures while another saves, clears and pours
// as fast as it can. Under the sanitizers this finds any state the refusal touches.
TEST_F(CallRules, ASecondThreadHammeringDuringPicturesChangesNothing)
{
    Pour();
    std::atomic<bool> done{false};
    // refused counts the expected answer and other counts everything else, so one wrong answer
    // among many rounds is not lost.
    std::atomic<int> refused{0}, other{0};
    std::thread hammer([&] {
        const std::string path = home + "other.bmp";
        while (!done) {
            // These two exports return a code, which can be counted directly. The clear and the
            // post below return nothing.
            for (HRESULT hr : {Export<SaveSolidDesignPictureFn>("SaveSolidDesignPicture")(kRoom, 40, 30, path.c_str()),
                               HRESULT(Begin(home))}) {
                (hr == SV_E_WRONG_THREAD ? refused : other)++;
            }
            Export<ClearMasterDataFn>("ClearMasterData")();
            Export<PostPourMasterDataFn>("PostPourMasterData")();
            // Reads the message of the latest call, the post, and counts it as wrong if it does
            // not blame the thread.
            if (LastError().find("another thread") == std::string::npos)
                other++;
        }
    });
    // The owner's pictures must keep succeeding while the other thread tries to clear and restart
    // the pour under them.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Picture(kRoom, "mine.bmp"), SV_S_OK) << LastError();
    // The counters and the folder are looked at after the join, when the other thread can no
    // longer change them.
    done = true;
    hammer.join();
    // Shows that the other thread did get calls in; without this, a count of zero wrong answers
    // would prove nothing.
    EXPECT_GT(refused.load(), 0);
    EXPECT_EQ(other.load(), 0);
    EXPECT_FALSE(Exists(home + "other.bmp"));
}

// Malformed text and blank text are treated differently: the first is refused with the place of
// the error, the second stands for a room the plug-in supplies.
TEST_F(CallRules, TextThatIsNotXmlIsRefusedAndBlankTextIsTheDefaultRoom)
{
    Pour();
    // Plain words, an element that is not closed, and a byte order mark with a declaration but no
    // element. The last one has to stay last, because the check after the loop reads its message.
    for (const char16_t* text : {u"not xml", u"<design _ag=\"600\"><_an></design>", u"\uFEFF<?xml version=\"1.0\"?>"}) {
        // With no display a dialog could not open, so this code shows that the text is judged
        // first.
        EXPECT_EQ(Show(text), SV_E_INVALIDARG);
        EXPECT_THAT(LastError(), HasSubstr("ShowSolidDesignDialog: the design is not well-formed XML: "));
        // The pattern has to match the whole message, so the position must stand at its end, as
        // line, column and character.
        EXPECT_THAT(LastError(), testing::MatchesRegex(".* at line [0-9]+, column [0-9]+ \\(character [0-9]+\\)"));
        EXPECT_EQ(Picture(text, "bad.bmp"), SV_E_INVALIDARG);
        EXPECT_THAT(LastError(), HasSubstr("SaveSolidDesignPicture: the design is not well-formed XML: "));
    }
    // Still the message of the loop's last text, which has a declaration but no element.
    EXPECT_THAT(LastError(), HasSubstr("No document element found"));
    EXPECT_FALSE(Exists(home + "bad.bmp"));
    EXPECT_EQ(Picture(u"<a><b></a>"), SV_E_INVALIDARG);
    // The text stops before the column number, so the check fixes the line and the cause but not
    // the exact column.
    EXPECT_THAT(LastError(), HasSubstr("Start-end tags mismatch at line 1, column"));
    for (const char16_t* blank : {u"", u" \r\n\t "}) {
        EXPECT_EQ(Picture(blank, "blank.bmp"), SV_S_OK) << LastError();
        EXPECT_TRUE(Exists(home + "blank.bmp"));
    }
    // A null design is accepted like a blank one and saves a picture.
    EXPECT_EQ(Export<SaveSolidDesignPictureFn>("SaveSolidDesignPicture")(nullptr, 40, 30, (home + "null.bmp").c_str()),
              SV_S_OK);
}

}  // namespace
