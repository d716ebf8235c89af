/*
 * Gives tests a design text in UTF-16, figures about their own process, and a child process that
 * closes a dialog. The figures come from /proc, so they describe the caller at the moment of the
 * call. StartCloser must run before the dialog blocks the caller, and its result goes to
 * WaitForCloser, which reaps the child.
 */
#include "HostProcess.h"

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

std::u16string ReadDesignUtf16(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte tells the sequence length: 0xE6 is below 0xF0, so three bytes, and its low
        // four bits begin the code.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < length && i + size_t(k) < bytes.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(bytes[i + size_t(k)]) & 0x3F);
        i += size_t(length);
        // Only a leading byte order mark is dropped; a later U+FEFF stays in the text.
        if (code == 0xFEFF && text.empty()) continue;
        if (code >= 0x10000) {
            code -= 0x10000;
            // Beyond 16 bits a surrogate pair is needed: U+20000 leaves 0x10000, which gives
            // 0xD840 and 0xDC00.
            text += char16_t(0xD800 + (code >> 10));
            text += char16_t(0xDC00 + (code & 0x3FF));
        } else {
            text += char16_t(code);
        }
    }
    return text;
}

int OpenFileDescriptors() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int count = 0;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    return count - 1;  // the directory's own descriptor
}

std::string DescribeFileDescriptors() {
    std::string lines;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return lines;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        char target[512] = "";
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // readlink does not terminate the text, hence the byte held back for the zero.
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0) target[n] = 0;
        lines += std::string(entry->d_name) + " -> " + target + "\n";
    }
    closedir(dir);
    return lines;
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // The second field of statm counts resident pages; with 4096-byte pages each one adds 4 kB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int StartCloser(const std::string& closewindow, const char* title, int seconds) {
    const std::string wait = std::to_string(seconds), self = std::to_string(getpid());
    // These pointers borrow from the strings above, which outlive the spawn call. The last
    // argument limits the helper to windows of this process.
    std::vector<char*> argv = {const_cast<char*>(closewindow.c_str()), const_cast<char*>(title),
                               const_cast<char*>(wait.c_str()), const_cast<char*>(self.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, closewindow.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

bool WaitForCloser(int pid) {
    int status = 0;
    // A failed start arrives here as 0, which waitpid would take as any child in the process
    // group.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
