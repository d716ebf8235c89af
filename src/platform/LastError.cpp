/*
 * Keeps one string, built on first use; LastErrorText's reference shows later changes.
 */
#include "LastError.h"

namespace {
std::string& Text()
{
    static std::string text;
    return text;
}
}

void SetLastErrorText(const std::string& utf8) { Text() = utf8; }

void ClearLastError() { Text().clear(); }

const std::string& LastErrorText() { return Text(); }
