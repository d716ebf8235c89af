/*
 * Copies fixed lists of named resources out of two packs into folders below the home folder.
 * ExtractRenderRuntime runs up to four extractions in order and stops at the first that fails.
 * Each goes through ExtractResourceFiles, which opens the pack, copies the resources into staged
 * files under a size cap and commits them together. The budget handed along adds up the bytes
 * taken from one pack, so its limit spans both extractions from that pack.
 */
#include "RenderRuntime.h"

#include "CResourcePack.h"
#include "HomeFiles.h"

const char* const kRuntimePack = "VC90DebugCRT.zip";
const char* const kRendererPack = "RenderRes.zip";

namespace {

const std::vector<std::string> kDebugRuntime = {"Microsoft.VC90.DebugCRT.manifest", "msvcm90d.dll", "msvcp90d.dll",
                                                "msvcr90d.dll"};
const std::vector<std::string> kReleaseRuntime = {"Microsoft.VC90.CRT.manifest", "msvcm90.dll", "msvcp90.dll",
                                                  "msvcr90.dll"};
const std::vector<std::string> kShaders = {
    "AMBIENTLIGHT.SDR",     "DISTANTLIGHT.SDR",      "POINTLIGHT.SDR",    "SPOTLIGHT.SDR",
    "SHADOWDISTANT.SDR",    "SHADOWPOINT.SDR",       "SHADOWSPOT.SDR",    "LINEARPOINTLIGHT.SDR",
    "LINEARSPOTLIGHT.SDR",  "LINEARSHADOWPOINT.SDR", "LINEARSHADOWSPOT.SDR", "CONSTANT.SDR",
    "MATTE.SDR",            "PAINTEDPLASTIC.SDR",    "PLASTIC.SDR"};
const std::vector<std::string> kDisplayDrivers = {"FILE.DLL", "FRAMEBUFFER.DLL", "RGBE.DLL"};

// Changes ASCII letters only and does not depend on the locale: "MATTE.SDR" becomes "matte.sdr".
std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

SExtractResult ExtractResourceFiles(const std::string& homeDir, const std::string& folder, bool skipIfExists,
                                    const std::string& pack, const std::vector<std::string>& names,
                                    const std::string& type, bool lowerCase, SPackBudget* budget)
{
    SExtractResult result;
    const auto fail = [&](std::string why) {
        result.ok = false;
        result.failure = std::move(why);
        return result;
    };
    // The value "." means the home folder itself and is let through before the name check; any
    // other folder has to be a plain name.
    if (folder != "." && !IsPlainFileName(folder))
        return fail("the folder name " + folder + " does not stay in the home folder");
    SPackBudget ownBudget;
    if (budget == nullptr)
        budget = &ownBudget;
    try {
        CHomeFiles home(homeDir);
        const bool inHome = folder == ".";
        const bool exists = inHome || home.IsFolder(folder);
        // Leaves before the pack is opened, so a folder that is already there needs no pack. Its
        // contents are not looked at.
        if (exists && skipIfExists)
            return result;
        // The pack is opened before the folder is made: an empty folder left by a job without its
        // pack would otherwise be skipped by every later job, after the pack has come.
        CResourcePack resources(homeDir + pack);
        if (!resources.IsOpen())
            return fail(std::string());
        if (!exists)
            home.MakeFolder(folder);
        for (const std::string& name : names) {
            if (!IsPlainFileName(name) || !resources.Contains(type, name))
                continue;
            const std::string fileName = lowerCase ? LowerCase(name) : name;
            const std::string path = inHome ? fileName : folder + "/" + fileName;
            // The values are unsigned, so the comparison keeps the subtraction from wrapping to a
            // huge number once used has passed packBytes. With 256 MiB per pack, 64 MiB per entry
            // and 210 MiB used, 46 MiB are left; that is below the entry limit, so cap is 46 MiB
            // and packCapFirst is true.
            const std::uint64_t left = budget->packBytes > budget->used ? budget->packBytes - budget->used : 0;
            const bool packCapFirst = left < budget->entryBytes;
            const std::uint64_t cap = packCapFirst ? left : budget->entryBytes;
            home.Stage(path, [&](int fd) {
                std::uint64_t copied = 0;
                std::string why;
                const CResourcePack::ECopy copy = resources.CopyTo(type, name, fd, cap, copied, why);
                // Added before the outcome is looked at, so the bytes of a copy that stopped part
                // way count against the pack too.
                budget->used += copied;
                if (copy != CResourcePack::ECopy::Copied) {
                    // Only when the rest of the pack's budget was the tighter limit is the reason
                    // replaced by one about the pack. Otherwise the text from CopyTo stands.
                    if (packCapFirst && copy == CResourcePack::ECopy::TooLarge)
                        why = "the pack " + pack + " gives more than the limit of " +
                              std::to_string(budget->packBytes) + " bytes in one job";
                    home.Fail(path, why);
                }
                return true;
            });
        }
        home.Commit();
    } catch (const CHomeWriteError& e) {
        return fail(e.what());
    }
    return result;
}

ERuntimeResult ExtractRenderRuntime(const std::string& homeDir, std::string* failure, const SPackBudget& caps)
{
    SExtractResult step;
    // Each extraction below assigns its result to step, so the reason read here is that of the
    // extraction that failed last.
    const auto failed = [&](ERuntimeResult result) {
        if (failure)
            *failure = step.failure;
        return result;
    };
    // Two separate copies, since each pack has its own allowance. A used count that comes in with
    // caps is dropped.
    SPackBudget runtime = caps, renderer = caps;
    runtime.used = renderer.used = 0;
    // The || skips the second folder when the first fails. Both calls share one budget, so what
    // the first folder took is no longer available to the second. A first folder already committed
    // stays when the second fails.
    if (!(step = ExtractResourceFiles(homeDir, "Microsoft.VC90.DebugCRT", true, kRuntimePack, kDebugRuntime,
                                      "DebugCRT", false, &runtime)) ||
        !(step = ExtractResourceFiles(homeDir, "Microsoft.VC90.CRT", true, kRuntimePack, kReleaseRuntime, "CRT",
                                      false, &runtime)))
        return failed(ERuntimeResult::RuntimeMissing);
    if (!(step = ExtractResourceFiles(homeDir, "shaders", false, kRendererPack, kShaders, "SDR", true, &renderer)) ||
        !(step = ExtractResourceFiles(homeDir, ".", false, kRendererPack, kDisplayDrivers, "DISPLAYS", true,
                                      &renderer)))
        return failed(ERuntimeResult::ShadersMissing);
    // Clears a reason that the caller's string may still hold from an earlier call.
    if (failure)
        failure->clear();
    return ERuntimeResult::Ready;
}
