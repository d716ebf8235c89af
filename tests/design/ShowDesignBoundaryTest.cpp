// ShowSolidDesignDialog on malformed designs, through the real library loaded with dlopen: the
// call ends with an error variant and a message, and the host goes on.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include "solidview.h"

namespace {

// Looks functions up by name instead of linking to them. The name and the type given to Get must
// belong to the same function, since the cast cannot check it.
struct SPlugin {
    void* handle = nullptr;
    template <class F>
    F Get(const char* name) const
    {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
};

const SPlugin& Plugin()
{
    // Loaded once, at first use, and kept for the rest of the run, so the library's state carries
    // over from one call to the next.
    static SPlugin plugin = [] {
        SPlugin p;
        // RTLD_NOW resolves the symbols at load, so an unresolved one shows up as a null handle
        // here rather than in the middle of a call. RTLD_LOCAL keeps the library's symbols out of
        // the lookup of others.
        p.handle = dlopen(SV_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        return p;
    }();
    return plugin;
}

class ShowDesignBoundaryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Plugin().handle, nullptr) << dlerror();
        // A member, so the pointer passed below stays valid until the test object is destroyed.
        home = std::string(testing::TempDir()) + "/";
        Plugin().Get<decltype(&BeginPourMasterData)>("BeginPourMasterData")(home.c_str(), 0, nullptr, nullptr, 0,
                                                                            nullptr, nullptr, nullptr, nullptr,
                                                                            nullptr, nullptr);
        Plugin().Get<decltype(&AddFacilityModel)>("AddFacilityModel")(1001, "m", 1, 0, 0, nullptr, 0, 0, 0, nullptr,
                                                                      0, 1.0, nullptr, 1.0, 1.0, nullptr, 0);
        Plugin().Get<decltype(&AddFacilityType)>("AddFacilityType")(2001, "f", 3, 0, 1001);
        Plugin().Get<decltype(&PostPourMasterData)>("PostPourMasterData")();
    }
    void TearDown() override { Plugin().Get<decltype(&ClearMasterData)>("ClearMasterData")(); }

    VARIANT Show(const char16_t* xml)
    {
        VARIANT v;
        Plugin().Get<decltype(&VariantInit)>("VariantInit")(&v);
        // A result the host left in the variant is cleared by the call.
        v.vt = VT_BSTR;
        // Allocated through the library as well, so that the string and the call that clears it
        // share one allocator.
        v.value.bstrVal = Plugin().Get<decltype(&SysAllocString)>("SysAllocString")(u"old");
        Plugin().Get<decltype(&ShowSolidDesignDialog)>("ShowSolidDesignDialog")(xml, &v);
        return v;
    }
    std::string LastError() { return Plugin().Get<decltype(&GetSolidViewLastError)>("GetSolidViewLastError")(); }

    std::string home;
};

TEST_F(ShowDesignBoundaryTest, MalformedDesignsEndWithAnErrorVariant)
{
    // The cases are a size with two numbers instead of three, corner 9 of an outline with four
    // corners, and a grid size of 0.
    const struct {
        const char16_t* xml;
        const char* message;
    } cases[] = {
        {u"<d _ag=\"600\" _af=\"600\" _am=\"0,0 600,0 600,600 0,600\"><_dg _am=\"0,0 600,0 600,600 0,600\">"
         u"<_dk><_dn _do=\"0,0,0,1\" _cn=\"0,0,0\"/><_dq _cn=\"0,0,0\"/></_dk><_dh><_cp/></_dh>"
         u"<_di><f _ck=\"2001\" _cv=\"1,2\" _cn=\"0,0,0\"/></_di></_dg></d>",
         "facility size _cv needs 3 numbers, has 2"},
        {u"<d _ag=\"600\" _af=\"600\" _am=\"0,0 600,0 600,600 0,600\"><_dg _am=\"0,0 600,0 600,600 0,600\">"
         u"<_dk><_dn _do=\"0,0,0,1\" _cn=\"0,0,0\"/><_dq _cn=\"0,0,0\"/></_dk><_dh><_cp _cq=\"9\"/></_dh></_dg></d>",
         "wall corner index 9 lies outside the room outline of 4 corners"},
        {u"<d _ag=\"0\" _af=\"0\" _am=\"0,0 600,0 600,600 0,600\"/>", "ceiling grid size 0 x 0"},
    };
    // The second round shows that a failed call leaves nothing behind that alters the next one.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            VARIANT v = Show(c.xml);
            EXPECT_EQ(v.vt, VT_ERROR);
            EXPECT_EQ(v.value.scode, SV_E_INVALIDARG);
            EXPECT_NE(LastError().find(c.message), std::string::npos) << LastError();
            // rfind from position 0 can only match at the very start, so this tests for a prefix.
            EXPECT_EQ(LastError().rfind("ShowSolidDesignDialog: ", 0), 0u) << LastError();
        }
    }
}

}  // namespace
