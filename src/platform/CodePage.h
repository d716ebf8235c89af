#pragma once
// Text conversions at the plug-in boundary. "ANSI" is the code set of the process's LC_CTYPE
// locale (nl_langinfo(CODESET)); the C/POSIX locale counts as UTF-8. Conversions use iconv;
// bytes that do not convert are replaced, never dropped silently into a crash.
#include <string>
#include <string_view>

std::string AnsiCodeSet();
std::string AnsiFromUtf16(std::u16string_view text);
std::u16string Utf16FromAnsi(std::string_view text);
std::string AnsiFromUtf8(std::string_view text);
std::string Utf8FromAnsi(std::string_view text);
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);
