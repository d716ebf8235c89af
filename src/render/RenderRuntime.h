#pragma once
// The offline renderer's runtime files, carried in two resource packs in the home folder and
// written into the home folder before every render job.
#include <string>
#include <vector>

// The packs that stand in for the resource-only libraries "VC90DebugCRT" and "RenderRes".
extern const char* const kRuntimePack;   // "VC90DebugCRT.zip"
extern const char* const kRendererPack;  // "RenderRes.zip"

// Target folder homeDir + folder + "/". When it does not exist it is made; when it exists and
// skipIfExists is set, nothing is written and the call succeeds. Otherwise every named resource
// of `type` found in homeDir + pack is written into the folder (its name in lower case when
// lowerCase is set); missing resources and files that cannot be written are skipped. Fails only
// when the folder cannot be made or the pack cannot be opened. Folder and resource names must be
// plain names: one that would leave its folder ("..", "a/b", "/abs") is refused and never written.
bool ExtractResourceFiles(const std::string& homeDir, const std::string& folder, bool skipIfExists,
                          const std::string& pack, const std::vector<std::string>& names,
                          const std::string& type, bool lowerCase);

enum class ERuntimeResult {
    Ready,
    RuntimeMissing,   // the C runtime folders could not be written ("WriteDebugCRT 出错！")
    ShadersMissing,   // the shaders or display drivers could not be written ("WriteShaders 出错！")
};

// The two C runtime folders (only when they do not exist yet), then the shaders and the display
// drivers (every time).
ERuntimeResult ExtractRenderRuntime(const std::string& homeDir);
