#include "RenderJob.h"

#include <cstdio>
#include "CSolidDesign.h"
#include "CeilingMeshFile.h"
#include "DesignWriter.h"
#include "RoofImagePainter.h"
#include "SavePictureAsTiff.h"
#include "StartProgram.h"

const char* const kRenderProgram = "RenderHost";

std::string RenderJobName(int64_t secondsSince1970)
{
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(secondsSince1970)));
    return std::to_string(low);
}

namespace {

void WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

SRenderJob WriteRenderJob(CSolidDesign& design, const std::string& homeDir, const std::string& renderDir,
                          int64_t secondsSince1970)
{
    SRenderJob job;
    job.name = RenderJobName(secondsSince1970);
    job.xmlPath = renderDir + job.name + ".xml";
    job.tiffPath = renderDir + job.name + "_roof.tif";

    WriteBytes(job.xmlPath, WriteDesignUtf8(design));
    if (CRoofDesign* top = design.TopDesign()) {
        if (top->roofImage.IsEmpty())
            RepaintRoofImage(*top);
        SavePictureAsTiff(top->roofImage, job.tiffPath);
    }
    // The ceiling's geometry beside the two files, for render programs that draw its regions.
    const SCeilingMeshFile ceiling = MakeCeilingMeshFile(design, job.name);
    job.ceilingPath = renderDir + ceiling.objName;
    WriteBytes(job.ceilingPath, ceiling.obj);
    WriteBytes(renderDir + ceiling.mtlName, ceiling.mtl);
    for (const SCeilingMeshImage& image : ceiling.images)
        SavePictureAsTiff(image.design->roofImage, renderDir + image.fileName);
    job.program = StartProgram(homeDir + kRenderProgram, {job.name}, homeDir);
    return job;
}
