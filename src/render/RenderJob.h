#pragma once
// One fine render job: the design XML and the square ceiling TIFF written into the render
// folder under the job's name, then the render program started on it and left running.
#include <cstdint>
#include <string>
#include <sys/types.h>

class CSolidDesign;

// The render program in the home folder (the Linux name of "RenderHost.exe").
extern const char* const kRenderProgram;  // "RenderHost"

// The job name: seconds since 1970 (UTC) as "%d" of their low 32 bits, a signed decimal number.
// Two jobs within one second get the same name, and the second overwrites the first.
std::string RenderJobName(int64_t secondsSince1970);

// Why homeDir + kRenderProgram cannot be started (missing, not a file, not executable), or ""
// when it can.
std::string RenderProgramProblem(const std::string& homeDir);

struct SRenderJob {
    std::string name;      // t
    std::string xmlPath;   // renderDir + t + ".xml"
    std::string tiffPath;  // renderDir + t + "_roof.tif"
    std::string ceilingPath;  // renderDir + t + "_ceiling.obj" (CeilingMeshFile.h)
    pid_t program = -1;    // the render program, or -1 when it could not be started
    std::string failure;   // why the job failed; empty when it was written and started
    bool Started() const { return failure.empty(); }
};

// Writes the design's room XML (the text the dialog returns to the host, UTF-8, no byte order
// mark, no terminating zero) and the ceiling image (painted first when the design has none) as a
// square TIFF, and the ceiling's geometry (CeilingMeshFile.h) beside them, then starts
// homeDir + kRenderProgram with the argument t in homeDir. The caller saves the view state into
// the design first. renderDir lies in homeDir (homeDir + "Render/"); the files are written as
// every file below the home folder is (HomeFiles.h), all in place or none. A failure (the program
// missing or not executable, a link or a file in the way, a write that fails) writes nothing,
// starts nothing and is told in `failure`; when the program cannot be started after all, the
// job's files are removed again.
SRenderJob WriteRenderJob(CSolidDesign& design, const std::string& homeDir, const std::string& renderDir,
                          int64_t secondsSince1970);
