#include "ReplaceFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include "WriteAll.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
    throw std::runtime_error("cannot write the file " + path + ": " + what + " (" + std::strerror(error) + ")");
}

// The file a path finally names: a symbolic link counts as the file it points to.
std::string FinalTarget(const std::string& path) {
    struct stat link;
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
    return path;  // a dangling link: the new file takes the link's place
}

struct SNewFile {
    std::string path;
    int fd = -1;
};

// A file of our own beside the target; the name cannot be taken by anyone else (O_EXCL).
SNewFile CreateBeside(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        SNewFile file;
        file.path = folder + "." + name + ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        // 0666 less the process's umask, as any new file of the host gets.
        file.fd = open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file.fd >= 0) return file;
        if (errno != EEXIST) Fail(target, "no new file can be made beside it", errno);
    }
    Fail(target, "no free name for a new file beside it", EEXIST);
}

}  // namespace

void ReplaceFile(const std::string& path, const void* bytes, std::size_t size) {
    if (path.empty()) throw std::runtime_error("cannot write a file without a name");
    const std::string target = FinalTarget(path);
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) Fail(path, "it is not a regular file", S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

    SNewFile file = CreateBeside(target);
    const auto discard = [&](const char* what) {
        const int error = errno;
        if (file.fd >= 0) close(file.fd);
        unlink(file.path.c_str());
        Fail(path, what, error);
    };
    if (!WriteAll(file.fd, bytes, size)) discard("writing failed");
    // The replaced file keeps its permissions.
    if (exists) (void)fchmod(file.fd, old.st_mode & 07777);
    if (fsync(file.fd) != 0) discard("writing failed");
    const int fd = file.fd;
    file.fd = -1;
    if (close(fd) != 0) discard("writing failed");
    if (rename(file.path.c_str(), target.c_str()) != 0) discard("the new file cannot take its place");
}
