#pragma once
// Files the plug-in writes below its home folder (render jobs, the Kerkythea file, the
// renderer's runtime files). The home folder is the host's: it may itself be a link. Below it
// nothing is followed: every folder on the way is opened without following a link, and each file
// is made new beside its target and renamed into place, so a link planted anywhere below the
// home folder can never send our bytes to a file elsewhere. A link found on the way refuses the
// write.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Why a file below the home folder could not be written; the text names the path and the reason.
class CHomeWriteError : public std::runtime_error {
public:
    explicit CHomeWriteError(const std::string& what) : std::runtime_error(what) {}
};

// Fills a new file through its descriptor; false (errno telling why) when the content could not
// be made whole. It may also throw; the new file is removed either way.
using FFillFile = std::function<bool(int fd)>;

// A group of files written together: each is staged (written whole beside its target), and only
// Commit puts them in place. Staged files not committed are removed when the group goes, so a
// failure leaves no partial file. Relative paths are '/'-separated plain names ("Render/1.xml");
// "." and ".." are refused.
class CHomeFiles {
public:
    // Throws CHomeWriteError when the home folder cannot be opened.
    explicit CHomeFiles(std::string homeDir);
    ~CHomeFiles();
    CHomeFiles(const CHomeFiles&) = delete;
    CHomeFiles& operator=(const CHomeFiles&) = delete;

    // Stages one file; the folders on its way must exist (MakeFolder makes them).
    void Stage(const std::string& relativePath, std::string_view bytes);
    void Stage(const std::string& relativePath, const FFillFile& fill);
    // Renames every staged file into place. When one cannot take its place, the ones already
    // placed are removed again and the error thrown.
    void Commit();

    // Makes the folder (and the ones on its way) when missing, without following links.
    void MakeFolder(const std::string& relativePath);
    // True when the relative path names a folder reached without a link on the way.
    bool IsFolder(const std::string& relativePath) const;
    // Removes a file written earlier (a job whose program did not start); quiet when it is gone.
    void Remove(const std::string& relativePath) const;

    const std::string& HomeDir() const { return homeDir_; }
    // Throws CHomeWriteError "cannot write <home><path>: <reason>".
    [[noreturn]] void Fail(const std::string& relativePath, const std::string& reason) const;

private:
    struct SStaged;
    int OpenFolder(const std::vector<std::string>& parts, size_t count, bool make,
                   const std::string& relativePath) const;

    std::string homeDir_;
    int homeFd_ = -1;
    std::vector<std::unique_ptr<SStaged>> staged_;
};

// One file in one call: staged and committed at once.
void WriteHomeFile(const std::string& homeDir, const std::string& relativePath, std::string_view bytes);
