/*
 * Unpacks the renderer's files from two packs into the home folder and folders below it.
 * ExtractRenderRuntime makes up to four passes through ExtractResourceFiles and stops at the first
 * that fails, so its result names the earliest group in trouble. Paths are joined without a
 * separator, so homeDir must already end in a slash.
 */
#include "RenderRuntime.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "CResourcePack.h"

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

// Changes A to Z only, whatever the locale, so the file names come out the same on every host.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Created or truncated; others may read it. A link in its place is not followed, so a file
// planted there cannot send the bytes elsewhere.
int OpenTarget(const std::string& path)
{
    // An open interrupted by a signal is tried again; any other error comes back as -1.
    int fd;
    do {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

bool ExtractResourceFiles(const std::string& homeDir, const std::string& folder, bool skipIfExists,
                          const std::string& pack, const std::vector<std::string>& names,
                          const std::string& type, bool lowerCase)
{
    // "." stands for the home folder itself and is let through ahead of the plain-name test.
    if (folder != "." && !IsPlainFileName(folder))
        return false;
    const std::string target = homeDir + folder + "/";
    const bool exists = IsFolder(target);
    if (exists && skipIfExists)
        return true;
    // The pack is opened before the folder is made: an empty folder left by a job without its
    // pack would otherwise be skipped by every later job, after the pack has come.
    CResourcePack resources(homeDir + pack);
    if (!resources.IsOpen())
        return false;
    if (!exists && mkdir(target.c_str(), 0777) != 0)
        return false;
    for (const std::string& name : names) {
        // Looking the resource up before opening the target matters: OpenTarget truncates, so a
        // name absent from the pack would empty a file written earlier.
        if (!IsPlainFileName(name) || !resources.Contains(type, name))
            continue;
        // Only the file on disk gets the lower-case name, the pack is still searched with the
        // original: MATTE.SDR is written as shaders/matte.sdr.
        const std::string fileName = lowerCase ? LowerCase(name) : name;
        const int fd = OpenTarget(target + fileName);
        if (fd < 0)
            continue;
        resources.CopyTo(type, name, fd);
        close(fd);
    }
    return true;
}

ERuntimeResult ExtractRenderRuntime(const std::string& homeDir)
{
    // With both folders present these passes return before opening the pack, so it may then be
    // absent.
    if (!ExtractResourceFiles(homeDir, "Microsoft.VC90.DebugCRT", true, kRuntimePack, kDebugRuntime, "DebugCRT",
                              false) ||
        !ExtractResourceFiles(homeDir, "Microsoft.VC90.CRT", true, kRuntimePack, kReleaseRuntime, "CRT", false))
        return ERuntimeResult::RuntimeMissing;
    // Nothing is skipped here: "." exists in any usable home folder, so skipping on existence
    // would keep the drivers from ever being written.
    if (!ExtractResourceFiles(homeDir, "shaders", false, kRendererPack, kShaders, "SDR", true) ||
        !ExtractResourceFiles(homeDir, ".", false, kRendererPack, kDisplayDrivers, "DISPLAYS", true))
        return ERuntimeResult::ShadersMissing;
    return ERuntimeResult::Ready;
}
