/*
 * Checks that the render program can be run, stages the design XML, the ceiling image and the
 * ceiling geometry through one CHomeFiles object, commits them and starts the program with the job
 * name as its argument. The start comes after the commit, so that the files already stand under
 * their final names. Failures met on the way are returned as text in the job.
 */
#include "RenderJob.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "CSolidDesign.h"
#include "CeilingMeshFile.h"
#include "DesignWriter.h"
#include "HomeFiles.h"
#include "RoofImagePainter.h"
#include "SavePictureAsTiff.h"
#include "StartProgram.h"

const char* const kRenderProgram = "RenderHost";

std::string RenderJobName(int64_t secondsSince1970)
{
    // The unsigned steps keep the low 32 bits, and the last cast reads them as signed: 2147483647
    // stays as it is, 2147483648 becomes "-2147483648".
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(secondsSince1970)));
    return std::to_string(low);
}

std::string RenderProgramProblem(const std::string& homeDir)
{
    // The program is the host's own installation: a link to it is the host's choice.
    const std::string path = homeDir + kRenderProgram;
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return "the render program " + path + " cannot be found: " + std::strerror(errno);
    // stat follows links, so a link to a regular file passes. A folder has to be stopped here,
    // because the X_OK test below would accept one that can be searched.
    if (!S_ISREG(info.st_mode))
        return "the render program " + path + " is not a file";
    if (access(path.c_str(), X_OK) != 0)
        return "the render program " + path + " cannot be run: " + std::strerror(errno);
    return {};
}

namespace {

// The render folder as a path below the home folder ("Render/" in "/home/Render/").
std::string FolderBelowHome(const std::string& homeDir, const std::string& renderDir)
{
    // An empty result stands for "not below the home folder". A renderDir equal to homeDir gives
    // the same result, and the caller treats both as a failure.
    if (renderDir.compare(0, homeDir.size(), homeDir) != 0)
        return {};
    std::string folder = renderDir.substr(homeDir.size());
    // The job's file names are appended directly to this text, so it has to end in a slash.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace

SRenderJob WriteRenderJob(CSolidDesign& design, const std::string& homeDir, const std::string& renderDir,
                          int64_t secondsSince1970)
{
    SRenderJob job;
    job.name = RenderJobName(secondsSince1970);
    job.xmlPath = renderDir + job.name + ".xml";
    job.tiffPath = renderDir + job.name + "_roof.tif";
    // Tested before anything is staged, so a job without a usable program leaves the render folder
    // as it was.
    job.failure = RenderProgramProblem(homeDir);
    if (!job.failure.empty())
        return job;
    const std::string folder = FolderBelowHome(homeDir, renderDir);
    if (folder.empty()) {
        job.failure = "the render folder " + renderDir + " is not in the home folder " + homeDir;
        return job;
    }
    const std::string xmlFile = folder + job.name + ".xml";
    const std::string tiffFile = folder + job.name + "_roof.tif";
    try {
        CHomeFiles files(homeDir);
        files.Stage(xmlFile, WriteDesignUtf8(design));
        if (CRoofDesign* top = design.TopDesign()) {
            if (top->roofImage.IsEmpty())
                RepaintRoofImage(*top);
            files.Stage(tiffFile, [&](int fd) { return SavePictureAsTiff(top->roofImage, fd); });
        }
        // The ceiling's geometry beside the two files, for render programs that draw its regions.
        const SCeilingMeshFile ceiling = MakeCeilingMeshFile(design, job.name);
        // The number of images varies with the design, so the names are collected here for the
        // removal after a failed start.
        std::vector<std::string> ceilingFiles{folder + ceiling.objName, folder + ceiling.mtlName};
        files.Stage(ceilingFiles[0], ceiling.obj);
        files.Stage(ceilingFiles[1], ceiling.mtl);
        for (const SCeilingMeshImage& image : ceiling.images) {
            ceilingFiles.push_back(folder + image.fileName);
            // No test for an empty image is needed as for the top design: MakeCeilingMeshFile has
            // painted the images it lists.
            files.Stage(ceilingFiles.back(), [&](int fd) { return SavePictureAsTiff(image.design->roofImage, fd); });
        }
        job.ceilingPath = renderDir + ceiling.objName;
        files.Commit();
        job.program = StartProgram(homeDir + kRenderProgram, {job.name}, homeDir);
        // The commit is done by now and cannot be dropped as a whole, so the files are taken away
        // one by one.
        if (job.program < 0) {
            files.Remove(xmlFile);
            files.Remove(tiffFile);
            for (const std::string& file : ceilingFiles) files.Remove(file);
            job.failure = "the render program " + homeDir + kRenderProgram + " could not be started";
        }
    } catch (const CHomeWriteError& e) {
        job.failure = e.what();
    }
    return job;
}
