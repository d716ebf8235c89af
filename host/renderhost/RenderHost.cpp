// The sample render program: started by the plug-in's fine render job as
//   RenderHost <job>
// in the home folder, it reads Render/<job>.xml (the room), Render/<job>_roof.tif (the ceiling
// image) and, when the plug-in wrote it, Render/<job>_ceiling.obj (the ceiling's geometry), reads
// the catalog's model files through the plug-in's model checks, writes the POV-Ray scene
// Render/<job>.pov with the pictures it needs beside it, and renders the photo Render/<job>.png at
// the size of the saved view, with radiosity. Its progress goes to its console and to
// Render/<job>.progress (RenderProgress.h); it ends by printing the photo's path.
//
// Options (for tests and by hand): --size <w>x<h>, --no-radiosity, --preview (quick, coarse
// radiosity and no anti-aliasing), --scene-only, --catalog <folder> (the sample catalog whose
// pictures and models it uses).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>
#include <vector>
#include "BuiltInPictures.h"
#include "CeilingObj.h"
#include "FacilityShapes.h"
#include "FolderNames.h"
#include "ModelMeshes.h"
#include "PovScene.h"
#include "RenderProgress.h"
#include "RoomJob.h"
#include "SampleCatalog.h"

#include <sys/stat.h>

#ifndef SV_SAMPLE_CATALOG
#define SV_SAMPLE_CATALOG "samples/catalog"
#endif
// The installed sample catalog, used when the tree's is not there.
#ifndef SV_INSTALLED_CATALOG
#define SV_INSTALLED_CATALOG "/usr/share/solidview/catalog"
#endif

// Handed to posix_spawnp, so POV-Ray inherits this program's environment.
extern char** environ;

namespace {

// Returns 1 so that a caller can print and leave in one statement; the value serves both as
// RunPovray's result and as the exit code of main.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "RenderHost: %s\n", message.c_str());
    return 1;
}

// For notes after which the render goes on, such as a fallback to the flat ceiling.
void Say(const std::string& message)
{
    std::fprintf(stderr, "RenderHost: %s\n", message.c_str());
}

// Job names are the plug-in's "%d" of a time: nothing else may reach a path.
bool IsJobName(const std::string& name)
{
    // Eleven characters hold the longest 32-bit value, -2147483648. The empty test must come first
    // because name[0] is read next.
    if (name.empty() || name.size() > 11)
        return false;
    const size_t first = name[0] == '-' ? 1 : 0;
    // At least one digit must follow the sign: for "-" alone, first is 1 and equals the size, so
    // it is refused.
    return first < name.size() &&
           std::all_of(name.begin() + long(first), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A file that cannot be opened gives an empty string, not an error, so a caller cannot tell it
// from an empty file.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    // Streaming a buffer that yields no characters sets the fail bit, so an empty source file
    // counts as a failed copy too.
    return bool(out);
}

// Reads the size from the TIFF's tags without decoding pixels. The fields must be uint32_t:
// TIFFGetField is variadic and writes through the pointers without a type check.
bool TiffSize(const std::string& path, uint32_t& width, uint32_t& height)
{
    // The handlers are global to the process. With both off, libtiff prints nothing and the return
    // value alone reports a bad file.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return false;
    const bool ok = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFClose(tif);
    return ok && width > 0 && height > 0;
}

// The shader files the plug-in wrote into shaders/: POV-Ray declarations, in name order.
std::string ShaderText()
{
    std::string text;
    // Each file's text follows a comment line with its name. The scene writer puts all of it
    // before its #ifndef defaults, so a shader file that declares SvMatte, for example, replaces
    // the default one.
    for (const std::string& name : NamesEndingWith("shaders", ".sdr"))
        text += "// shaders/" + name + "\n" + ReadText("shaders/" + name) + "\n";
    return text;
}

// Runs POV-Ray as a child process and returns 0 only when it exits normally with status 0. Both
// its output streams come through one pipe, which is read to its end before the child is waited
// for; waiting first could block for good once the pipe is full.
int RunPovray(const std::string& job, int width, int height, bool preview, CRenderProgress& progress)
{
    // The names carry no folder because the child runs inside Render/. +FN8 asks for a PNG with 8
    // bits per colour, -D turns the display off and +WT2 sets two worker threads.
    std::vector<std::string> arguments = {"povray",
                                          "+I" + job + ".pov",
                                          "+O" + job + ".png",
                                          "+FN8",
                                          "+W" + std::to_string(width),
                                          "+H" + std::to_string(height),
                                          "-D",
                                          "+WT2"};
    arguments.push_back(preview ? "-A" : "+A0.2");
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, so that vector must not change from here
    // until the spawn.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // POV-Ray's console text goes into Render/<job>.log; its pixel counts become the progress.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return Fail(std::string("cannot start povray: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // POV-Ray writes only into its current folder: it runs in Render/.
    posix_spawn_file_actions_addchdir_np(&actions, "Render");
    // Normal output and messages share the pipe, so the log keeps them in the order they were
    // written.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, so the message below uses started and not
    // errno.
    const int started = posix_spawnp(&pid, "povray", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or read would never report the end of the
    // stream after POV-Ray has gone.
    close(pipeEnds[1]);
    if (started != 0) {
        close(pipeEnds[0]);
        return Fail(std::string("cannot start povray: ") + std::strerror(started) + " (install the povray package)");
    }
    std::ofstream log("Render/" + job + ".log", std::ios::binary | std::ios::trunc);
    CPovrayProgressReader reader;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        // A signal can interrupt read before any data comes; that is no end of the stream, so the
        // read is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        log.write(chunk, got);
        long done = 0, total = 0;
        // A chunk may end anywhere in the text, so one reader is kept across all chunks and
        // progress is passed on only when Feed reports counts.
        if (reader.Feed(chunk, size_t(got), done, total))
            progress.Pixels(done, total);
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit status, so WIFEXITED is tested first and such an end
    // counts as a failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Fail("povray failed (its messages are in Render/" + job + ".log)");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    struct stat info;
    // The first catalog path is relative and so depends on the folder the program is started in;
    // --catalog replaces either choice.
    std::string job, catalog = stat(SV_SAMPLE_CATALOG, &info) == 0 ? SV_SAMPLE_CATALOG : SV_INSTALLED_CATALOG;
    int width = 0, height = 0;
    bool radiosity = true, sceneOnly = false, preview = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            // Both numbers must lie in 1 to 8192, so 640x480 passes and 0x480 ends the program. A
            // height of zero would break the camera's aspect ratio, which divides by it.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 1 || height < 1 || width > 8192 ||
                height > 8192)
                return Fail("--size wants <width>x<height>");
        } else if (a == "--no-radiosity") {
            radiosity = false;
        } else if (a == "--preview") {
            preview = true;
        } else if (a == "--scene-only") {
            sceneOnly = true;
        } else if (a == "--catalog" && i + 1 < argc) {
            catalog = argv[++i];
        } else if (job.empty()) {
            // An argument that matches no option is taken as the job, so -12 works as a name. An
            // option given last without its value lands here too, and IsJobName then refuses it.
            job = a;
        } else {
            return Fail("usage: RenderHost [--size <w>x<h>] [--no-radiosity] [--preview] [--scene-only] [--catalog <folder>] <job>");
        }
    }
    // Must stay ahead of the first path built from job. It also catches a call without any job,
    // since an empty name is refused.
    if (!IsJobName(job))
        return Fail("the job name must be a whole number, not \"" + job + "\"");

    const std::string base = "Render/" + job;
    CRenderProgress progress(base + ".progress", base + ".png");
    // Ends the run with the same message in the progress file and on the console. Failures before
    // this point have no progress file to write to.
    const auto stop = [&](const std::string& message) {
        progress.Failed(message);
        return Fail(message);
    };
    progress.Stage("reading", 0, "job " + job + ": reading " + base + ".xml and " + base + "_roof.tif");
    SRoomJob room;
    std::string error;
    if (!ReadRoomJob(base + ".xml", room, error))
        return stop(base + ".xml: " + error);
    // The sizes are used only in the scene message below; the read mainly proves that the ceiling
    // image can be opened before any further work.
    uint32_t side = 0, sideY = 0;
    if (!TiffSize(base + "_roof.tif", side, sideY))
        return stop(base + "_roof.tif is not a TIFF picture");

    SSceneOptions options;
    // A size from --size wins, then the saved view's, then 800 x 600.
    options.width = width > 0 ? width : (room.view.width > 0 ? room.view.width : 800);
    options.height = height > 0 ? height : (room.view.height > 0 ? room.view.height : 600);
    options.radiosity = radiosity;
    options.preview = preview;
    // Given without Render/ because POV-Ray looks it up from inside that folder.
    options.ceilingImage = job + "_roof.tif";
    options.shaderText = ShaderText();
    std::string ceilingNote = "the flat ceiling outline (the job has no ceiling mesh)";
    if (access((base + "_ceiling.obj").c_str(), F_OK) == 0) {
        // Also fills room.wallLines, which later place the walls. A failure is only noted, and the
        // run goes on.
        if (CeilingObjScene(base + "_ceiling.obj", "SvMatte ambient SvAmbient", options.ceilingMesh, room.wallLines,
                            error))
            ceilingNote = "the ceiling mesh " + base + "_ceiling.obj";
        else
            Say(error + ": the flat ceiling outline instead");
        // Lines and walls are paired by index, so 4 lines for 5 walls cannot be matched. With the
        // list cleared, PlacedWallLine takes each wall from its outline corner.
        if (!room.wallLines.empty() && room.wallLines.size() != room.walls.size()) {
            Say("the ceiling mesh gives " + std::to_string(room.wallLines.size()) + " wall lines for " +
                std::to_string(room.walls.size()) + " walls: the walls follow the room outline instead");
            room.wallLines.clear();
        }
    }

    // The catalog pictures are copied beside the scene: POV-Ray reads only its own folder.
    const CSampleCatalog pictures(catalog);
    struct SCopied {
        std::string name;
        int width = 0, height = 0;
    };
    // Holds one entry per key, failures included, so a picture used by many walls is copied once
    // and a failed one is not tried again.
    std::map<int, SCopied> copied;
    // Called while WritePovScene runs, so the pictures are in Render/ before POV-Ray starts. For
    // job 123, catalog key 7 with a .jpg file becomes 123-7.jpg and key -3 becomes
    // 123-builtin3.tif.
    const PictureLookup lookup = [&](int key, int& w, int& h) -> std::string {
        auto known = copied.find(key);
        if (known == copied.end()) {
            SCopied file;
            if (const SCatalogPicture* picture = pictures.Picture(key)) {
                file.width = picture->width;
                file.height = picture->height;
                // The ending is kept with its dot because PovImageType later picks the format from
                // it.
                const std::string ext = picture->path.substr(picture->path.find_last_of('.'));
                file.name = job + "-" + std::to_string(key) + ext;
                if (!CopyFile(picture->path, "Render/" + file.name))
                    file.name.clear();
            } else {
                // The plug-in's own tiles, which default walls and floors use.
                file.name = job + "-builtin" + std::to_string(-key) + ".tif";
                if (!WriteBuiltInPicture(key, "Render", file.name, file.width, file.height))
                    file.name.clear();
            }
            known = copied.emplace(key, file).first;
        }
        w = known->second.width;
        h = known->second.height;
        return known->second.name;
    };
    progress.Stage("models", 3, "reading the models of " + std::to_string(room.facilities.size()) + " facilities");
    CModelMeshes meshes("Render", job + "-");
    // Must come before WritePovScene, which writes the mesh declarations and placements gathered
    // here.
    const SFacilityShapes facilities = PlaceFacilities(room, pictures, meshes);
    for (const std::string& note : facilities.notes)
        Say(note);
    const std::string scene = WritePovScene(room, options, lookup, facilities);
    {
        // The inner block closes the stream, so the whole scene is written out before POV-Ray
        // opens it.
        std::ofstream out(base + ".pov", std::ios::binary | std::ios::trunc);
        out << scene;
        if (!out)
            return stop("cannot write " + base + ".pov");
    }
    progress.Stage("scene", 8,
                   "scene written to " + base + ".pov (" + std::to_string(room.walls.size()) + " walls, " +
                       std::to_string(room.facilities.size()) + " facilities, " + std::to_string(room.lights.size()) +
                       " lights, " + ceilingNote + ", ceiling image " + std::to_string(side) + " x " +
                       std::to_string(sideY) + ")");
    // Leaves the scene and its pictures in Render/ for a later or manual render.
    if (sceneOnly)
        return 0;
    progress.Stage("rendering", 10,
                   "rendering " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                       (radiosity ? " with radiosity" : " without radiosity") + (preview ? " (preview)" : "") + " ...");
    if (RunPovray(job, options.width, options.height, preview, progress) != 0) {
        // RunPovray has already printed its reason, so only the progress is told here; stop would
        // print a second message.
        progress.Failed("povray failed (its messages are in " + base + ".log)");
        return 1;
    }
    progress.Done();
    std::printf("%s\n", (base + ".png").c_str());
    return 0;
}
