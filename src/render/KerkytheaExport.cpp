/*
 * Builds the settings file from two embedded text resources, header first, each converted to UTF-8
 * before it is written.
 */
#include "KerkytheaExport.h"

#include <cstdio>
#include <string_view>
#include "CodePage.h"
#include "Resources.h"

namespace {

const int kHeaderTemplate = 108;
const int kFooterTemplate = 109;

std::string TemplateText(int id)
{
    const SResource resource = ReadOwnResource("HTML", id);
    if (!resource)
        return {};
    return Utf8FromAnsi(std::string_view(reinterpret_cast<const char*>(resource.data), resource.size));
}

}  // namespace

std::string KerkytheaFilePath(const std::string& render2Dir)
{
    return render2Dir + "1.xml";
}

bool ExportKerkytheaScene(const std::string& render2Dir)
{
    FILE* file = std::fopen(KerkytheaFilePath(render2Dir).c_str(), "w+b");
    if (!file)
        return false;
    bool ok = true;
    for (int id : {kHeaderTemplate, kFooterTemplate}) {
        const std::string text = TemplateText(id);
        // The write stands left of && so the footer is still written after a failed header; a
        // template that is not found yields empty text, whose 0 bytes count as written.
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size() && ok;
    }
    // Closing comes first so that it happens even after a failed write.
    return std::fclose(file) == 0 && ok;
}
