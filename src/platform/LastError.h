#pragma once
// The text behind GetSolidViewLastError: set by an export that fails, cleared by one that
// succeeds. UTF-8, kept per thread.
#include <string>

void SetLastErrorText(const std::string& utf8);
void ClearLastError();
const std::string& LastErrorText();
