#include "HomeFiles.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "WriteAll.h"

namespace {

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

bool IsPlainPart(const std::string& part)
{
    return !part.empty() && part != "." && part != ".." && part.find('\0') == std::string::npos;
}

std::string Joined(const std::vector<std::string>& parts, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += (i ? "/" : "") + parts[i];
    return text;
}

std::string Reason(int error) { return std::strerror(error); }

void CloseQuietly(int fd)
{
    if (fd >= 0)
        close(fd);
}

// Why the entry `name` in the folder is no folder we may enter.
std::string NotAFolderReason(int folderFd, const std::string& name, int error)
{
    struct stat info;
    if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            return "a link stands in the way (links below the home folder are not followed)";
        if (!S_ISDIR(info.st_mode))
            return "a file that is not a folder stands in the way";
    }
    return Reason(error);
}

std::atomic<unsigned> g_newFileCounter{0};

}  // namespace

struct CHomeFiles::SStaged {
    std::string relativePath;
    int folderFd = -1;
    std::string newName;  // the staged file beside the target
    std::string name;     // the target's own name in its folder
    bool placed = false;

    SStaged() = default;
    SStaged(const SStaged&) = delete;
    SStaged& operator=(const SStaged&) = delete;
    // A file staged and never placed goes with its entry.
    ~SStaged()
    {
        if (!placed && !newName.empty())
            unlinkat(folderFd, newName.c_str(), 0);
        CloseQuietly(folderFd);
    }
};

CHomeFiles::CHomeFiles(std::string homeDir) : homeDir_(std::move(homeDir))
{
    // The home folder itself is the host's choice, so a link there is followed.
    const std::string home = homeDir_.empty() ? std::string(".") : homeDir_;
    do {
        homeFd_ = open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (homeFd_ < 0 && errno == EINTR);
    if (homeFd_ < 0)
        throw CHomeWriteError("cannot write into the home folder " + home + ": " + Reason(errno));
}

CHomeFiles::~CHomeFiles()
{
    staged_.clear();
    CloseQuietly(homeFd_);
}

void CHomeFiles::Fail(const std::string& relativePath, const std::string& reason) const
{
    throw CHomeWriteError("cannot write " + homeDir_ + relativePath + ": " + reason);
}

int CHomeFiles::OpenFolder(const std::vector<std::string>& parts, size_t count, bool make,
                           const std::string& relativePath) const
{
    int fd = fcntl(homeFd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        Fail(relativePath, Reason(errno));
    for (size_t i = 0; i < count; ++i) {
        const char* part = parts[i].c_str();
        int next = openat(fd, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && make) {
            if (mkdirat(fd, part, 0777) != 0 && errno != EEXIST) {
                const int error = errno;
                close(fd);
                Fail(relativePath, "the folder " + Joined(parts, i + 1) + " cannot be made: " + Reason(error));
            }
            next = openat(fd, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            const std::string why = NotAFolderReason(fd, parts[i], errno);
            close(fd);
            Fail(relativePath, Joined(parts, i + 1) + ": " + why);
        }
        close(fd);
        fd = next;
    }
    return fd;
}

void CHomeFiles::Stage(const std::string& relativePath, std::string_view bytes)
{
    Stage(relativePath, [bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

void CHomeFiles::Stage(const std::string& relativePath, const FFillFile& fill)
{
    const std::vector<std::string> parts = SplitPath(relativePath);
    for (const std::string& part : parts)
        if (!IsPlainPart(part))
            Fail(relativePath, "not a plain path below the home folder");
    auto file = std::make_unique<SStaged>();
    file->relativePath = relativePath;
    file->name = parts.back();
    file->folderFd = OpenFolder(parts, parts.size() - 1, false, relativePath);
    SStaged& staged = *file;

    struct stat info;
    if (fstatat(staged.folderFd, staged.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            Fail(relativePath, "a link stands in its place (links below the home folder are not followed)");
        if (!S_ISREG(info.st_mode))
            Fail(relativePath, "something that is not a file stands in its place");
    }

    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        staged.newName = "." + staged.name + ".new-" + std::to_string(getpid()) + "-" +
                         std::to_string(g_newFileCounter++);
        // 0666 less the process's umask, as any new file of the host gets.
        fd = openat(staged.folderFd, staged.newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) {
            const int error = errno;
            staged.newName.clear();
            Fail(relativePath, "no new file can be made beside it: " + Reason(error));
        }
    }
    if (fd < 0) {
        staged.newName.clear();
        Fail(relativePath, "no free name for a new file beside it");
    }
    errno = 0;
    bool ok = false;
    try {
        ok = fill(fd);
    } catch (...) {
        close(fd);
        throw;
    }
    int error = errno;
    if (ok && fsync(fd) != 0)
        ok = false, error = errno;
    if (close(fd) != 0 && ok)
        ok = false, error = errno;
    if (!ok)
        Fail(relativePath, "writing failed: " + (error != 0 ? Reason(error) : std::string("the content is incomplete")));
    staged_.push_back(std::move(file));
}

void CHomeFiles::Commit()
{
    for (auto& file : staged_) {
        if (renameat(file->folderFd, file->newName.c_str(), file->folderFd, file->name.c_str()) == 0) {
            file->placed = true;
            continue;
        }
        const std::string why = Reason(errno);
        for (auto& other : staged_)
            if (other->placed)
                unlinkat(other->folderFd, other->name.c_str(), 0);
        Fail(file->relativePath, "the new file cannot take its place: " + why);
    }
    staged_.clear();
}

void CHomeFiles::MakeFolder(const std::string& relativePath)
{
    const std::vector<std::string> parts = SplitPath(relativePath);
    for (const std::string& part : parts)
        if (!IsPlainPart(part))
            Fail(relativePath, "not a plain path below the home folder");
    close(OpenFolder(parts, parts.size(), true, relativePath));
}

bool CHomeFiles::IsFolder(const std::string& relativePath) const
{
    const std::vector<std::string> parts = SplitPath(relativePath);
    for (const std::string& part : parts)
        if (!IsPlainPart(part))
            return false;
    try {
        close(OpenFolder(parts, parts.size(), false, relativePath));
        return true;
    } catch (const CHomeWriteError&) {
        return false;
    }
}

void CHomeFiles::Remove(const std::string& relativePath) const
{
    const std::vector<std::string> parts = SplitPath(relativePath);
    for (const std::string& part : parts)
        if (!IsPlainPart(part))
            return;
    try {
        const int folder = OpenFolder(parts, parts.size() - 1, false, relativePath);
        unlinkat(folder, parts.back().c_str(), 0);
        close(folder);
    } catch (const CHomeWriteError&) {
    }
}

void WriteHomeFile(const std::string& homeDir, const std::string& relativePath, std::string_view bytes)
{
    CHomeFiles files(homeDir);
    files.Stage(relativePath, bytes);
    files.Commit();
}
