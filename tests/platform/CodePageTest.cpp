#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include "CodePage.h"

namespace {

// Sets LC_CTYPE for one test and puts the previous one back.
class LocaleScope {
public:
    explicit LocaleScope(const char* name)
    {
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        previous_ = current != nullptr ? current : "C";
        ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_CTYPE, previous_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

struct SRoundTrip {
    const char* utf8;
    std::u16string utf16;
};

const SRoundTrip kTexts[] = {
    {"", u""},
    {"ceiling", u"ceiling"},
    {"扣板", u"扣板"},
    {"只有在专业光照模型下才能放置光源！", u"只有在专业光照模型下才能放置光源！"},
    {"珠光白方板 600×600", u"珠光白方板 600×600"},
    {"𠀀 outside the basic plane", u"𠀀 outside the basic plane"},
};

TEST(CodePage, TheCLocaleCountsAsUtf8)
{
    LocaleScope c("C");
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(AnsiCodeSet(), "UTF-8");
    EXPECT_EQ(AnsiFromUtf8("电器"), "电器");
}

TEST(CodePage, ChineseTextRoundTripsThroughUtf16)
{
    LocaleScope c("C");
    for (const SRoundTrip& t : kTexts) {
        SCOPED_TRACE(t.utf8);
        EXPECT_EQ(Utf16FromUtf8(t.utf8), t.utf16);
        EXPECT_EQ(Utf8FromUtf16(t.utf16), t.utf8);
        EXPECT_EQ(Utf16FromAnsi(AnsiFromUtf16(t.utf16)), t.utf16);
        EXPECT_EQ(Utf8FromAnsi(AnsiFromUtf8(t.utf8)), t.utf8);
    }
}

TEST(CodePage, UndecodableInputIsReplacedNotDropped)
{
    LocaleScope c("C");
    // A stray continuation byte and a cut-off sequence at the end.
    EXPECT_EQ(Utf16FromUtf8("a\x80z\xE6\x89"), u"a\uFFFDz\uFFFD\uFFFD");
    // A lone surrogate in UTF-16.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    EXPECT_EQ(Utf8FromUtf16(lone), "x\xEF\xBF\xBDy");
}

// The Chinese Windows code page is GBK: when the machine has no such locale, one is compiled
// into a private folder for the test.
bool UseGbkLocale()
{
    if (std::setlocale(LC_CTYPE, "zh_CN.GBK") != nullptr)
        return true;
    const std::string folder = std::string(testing::TempDir()) + "/locales-" + std::to_string(getpid());
    const std::string command = "localedef -i zh_CN -f GBK '" + folder + "/zh_CN.GBK' >/dev/null 2>&1";
    if (std::system(("mkdir -p '" + folder + "'").c_str()) != 0 || std::system(command.c_str()) != 0)
        return false;
    setenv("LOCPATH", folder.c_str(), 1);
    const bool ok = std::setlocale(LC_CTYPE, "zh_CN.GBK") != nullptr;
    std::system(("rm -rf '" + folder + "'").c_str());
    return ok;
}

TEST(CodePage, GbkLocaleConvertsChineseBothWays)
{
    LocaleScope restore("C");
    if (!UseGbkLocale())
        GTEST_SKIP() << "no zh_CN.GBK locale and no localedef to make one";
    EXPECT_EQ(AnsiCodeSet(), "GBK");
    const std::string ansi = AnsiFromUtf8("艺术天花");
    EXPECT_EQ(ansi, "\xD2\xD5\xCA\xF5\xCC\xEC\xBB\xA8");
    EXPECT_EQ(Utf16FromAnsi(ansi), u"艺术天花");
    EXPECT_EQ(Utf8FromAnsi(ansi), "艺术天花");
    EXPECT_EQ(AnsiFromUtf16(u"只有在专业光照模型下才能放置光源！"), AnsiFromUtf8("只有在专业光照模型下才能放置光源！"));
    // A character GBK lacks becomes one "?" instead of ending the conversion.
    EXPECT_EQ(AnsiFromUtf16(u"a😀b"), "a?b");
    EXPECT_EQ(AnsiFromUtf8("a😀b"), "a?b");
    unsetenv("LOCPATH");
}

}  // namespace
