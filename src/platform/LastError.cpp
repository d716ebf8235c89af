#include "LastError.h"

namespace {
// One text per thread: a call refused on another thread leaves its message to that thread and
// never touches the text the pour's thread reads.
std::string& Text()
{
    thread_local std::string text;
    return text;
}
}

void SetLastErrorText(const std::string& utf8) { Text() = utf8; }

void ClearLastError() { Text().clear(); }

const std::string& LastErrorText() { return Text(); }
