/*
 * Joins two embedded text resources into one string and writes it as a single file below the home
 * folder. Problems found on the way come back as text in the result.
 */
#include "KerkytheaExport.h"

#include <string_view>
#include "CodePage.h"
#include "HomeFiles.h"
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

SKerkytheaExport ExportKerkytheaScene(const std::string& homeDir, const std::string& render2Dir)
{
    SKerkytheaExport result;
    result.path = KerkytheaFilePath(render2Dir);
    // The prefix must match before substr cuts homeDir off to get the relative name: "/home/" and
    // "/home/Render2/" give "Render2/1.xml". A render2Dir equal to homeDir is turned down as well.
    if (render2Dir.compare(0, homeDir.size(), homeDir) != 0 || render2Dir.size() == homeDir.size()) {
        result.failure = "the folder " + render2Dir + " is not in the home folder " + homeDir;
        return result;
    }
    std::string text;
    for (int id : {kHeaderTemplate, kFooterTemplate})
        text += TemplateText(id);
    try {
        WriteHomeFile(homeDir, result.path.substr(homeDir.size()), text);
    } catch (const CHomeWriteError& e) {
        result.failure = e.what();
    }
    return result;
}
