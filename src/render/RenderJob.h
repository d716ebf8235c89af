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

struct SRenderJob {
    std::string name;      // t
    std::string xmlPath;   // renderDir + t + ".xml"
    std::string tiffPath;  // renderDir + t + "_roof.tif"
    std::string ceilingPath;  // renderDir + t + "_ceiling.obj" (CeilingMeshFile.h)
    pid_t program = -1;    // the render program, or -1 when it could not be started
};

// Writes the design's room XML (the text the dialog returns to the host, UTF-8, no byte order
// mark, no terminating zero) and the ceiling image (painted first when the design has none) as a
// square TIFF, and the ceiling's geometry (CeilingMeshFile.h) beside them, then starts
// homeDir + kRenderProgram with the argument t in homeDir. The caller
// saves the view state into the design first. Files that cannot be written and a program that
// cannot be started are not reported as errors; the result tells what happened.
SRenderJob WriteRenderJob(CSolidDesign& design, const std::string& homeDir, const std::string& renderDir,
                          int64_t secondsSince1970);
