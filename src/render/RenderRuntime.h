#pragma once
// The offline renderer's runtime files, carried in two resource packs in the home folder and
// written into the home folder before every render job.
#include <cstdint>
#include <string>
#include <vector>

// The packs that stand in for the resource-only libraries "VC90DebugCRT" and "RenderRes".
extern const char* const kRuntimePack;   // "VC90DebugCRT.zip"
extern const char* const kRendererPack;  // "RenderRes.zip"

// Caps on what one job takes out of the packs, far above any real shader, driver or runtime
// library (each a few megabytes at most): a pack that inflates to gigabytes stops the job
// instead of filling the disk on every render press.
constexpr std::uint64_t kMaxResourceEntryBytes = std::uint64_t(64) << 20;  // one resource: 64 MiB
constexpr std::uint64_t kMaxResourcePackBytes = std::uint64_t(256) << 20;  // one pack per job: 256 MiB

// What one pack may still give in this job.
struct SPackBudget {
    std::uint64_t entryBytes = kMaxResourceEntryBytes;
    std::uint64_t packBytes = kMaxResourcePackBytes;
    std::uint64_t used = 0;  // bytes written from the pack so far
};

struct SExtractResult {
    bool ok = true;
    // Why it failed; empty when the pack itself is missing (its message says it all).
    std::string failure;
    explicit operator bool() const { return ok; }
};

// Target folder homeDir + folder + "/". When it does not exist it is made; when it exists and
// skipIfExists is set, nothing is written and the call succeeds. Otherwise every named resource
// of `type` found in homeDir + pack is written into the folder (its name in lower case when
// lowerCase is set); missing resources are skipped. Files are written as every file below the
// home folder is (HomeFiles.h): no link below the home folder is followed, and the folder's files
// are put in place together or not at all. Fails when the folder cannot be made, the pack cannot
// be opened, a resource is beyond the budget or a file cannot be written. Folder and resource
// names must be plain names: one that would leave its folder ("..", "a/b", "/abs") is refused
// and never written. Without a budget the caps above hold for this call alone.
SExtractResult ExtractResourceFiles(const std::string& homeDir, const std::string& folder, bool skipIfExists,
                                    const std::string& pack, const std::vector<std::string>& names,
                                    const std::string& type, bool lowerCase, SPackBudget* budget = nullptr);

enum class ERuntimeResult {
    Ready,
    RuntimeMissing,   // the C runtime folders could not be written ("WriteDebugCRT 出错！")
    ShadersMissing,   // the shaders or display drivers could not be written ("WriteShaders 出错！")
};

// The two C runtime folders (only when they do not exist yet), then the shaders and the display
// drivers (every time). Each pack has one budget for the whole call (caps give its limits);
// `failure` gets the reason of a failure other than a missing pack.
ERuntimeResult ExtractRenderRuntime(const std::string& homeDir, std::string* failure = nullptr,
                                    const SPackBudget& caps = SPackBudget());
