/*
 * Stage is the one path by which progress leaves: Pixels, Done and Failed turn their news into a
 * stage, a percentage and a message, and Stage keeps these, prints them and has Write renew the
 * file. The reader below feeds the other end, picking counts out of text that arrives in arbitrary
 * pieces and keeping the unfinished tail between calls.
 */
#include "RenderProgress.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

CRenderProgress::CRenderProgress(std::string progressPath, std::string photoPath)
    : path_(std::move(progressPath)), photo_(std::move(photoPath)), terminal_(isatty(STDOUT_FILENO) != 0)
{
}

void CRenderProgress::Stage(const std::string& stage, int percent, const std::string& message)
{
    stage_ = stage;
    percent_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    message_ = message;
    // On a terminal the rendering counts rewrite one line; elsewhere (logs) each stage is a line
    // and the counts come every tenth.
    if (terminal_)
        std::printf("\r\033[KRenderHost: %3d%% %s", percent_, message_.c_str());
    else
        std::printf("RenderHost: %3d%% %s\n", percent_, message_.c_str());
    std::fflush(stdout);
    Write();
}

void CRenderProgress::Pixels(long done, long total)
{
    if (total <= 0)
        return;
    // Half the pixels give 10 + 90 * 0.5 = 55.
    const int percent = int(10 + 90 * double(done) / double(total));
    // In a log, 55 to 59 passes silently and 60 is reported, as 60 / 10 differs from 55 / 10.
    const bool step = terminal_ ? percent != percent_ : percent / 10 != percent_ / 10;
    if (!step && percent < 100)
        return;
    Stage("rendering", percent, "rendering: " + std::to_string(done) + " of " + std::to_string(total) + " pixels");
}

void CRenderProgress::Done()
{
    // Stage clears the current terminal line, so this newline is what keeps the last count
    // visible.
    if (terminal_)
        std::printf("\n");
    Stage("done", 100, "the photo is " + photo_);
    if (terminal_)
        std::printf("\n");
}

void CRenderProgress::Failed(const std::string& message)
{
    if (terminal_)
        std::printf("\n");
    // The percentage reached is kept, so the file tells how far the job came.
    Stage("failed", percent_, message);
    if (terminal_)
        std::printf("\n");
}

void CRenderProgress::Write()
{
    const std::string temporary = path_ + ".new";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file)
        return;
    std::fprintf(file, "stage %s\npercent %d\nphoto %s\nmessage %s\n", stage_.c_str(), percent_, photo_.c_str(),
                 message_.c_str());
    // The text is buffered, so a full disk may show only on closing; the old file then stays.
    const bool written = std::fclose(file) == 0;
    if (written)
        std::rename(temporary.c_str(), path_.c_str());
    else
        std::remove(temporary.c_str());
}

bool CPovrayProgressReader::Feed(const char* data, size_t size, long& done, long& total)
{
    pending_.append(data, size);
    bool found = false;
    static const std::string kWord = "Rendered ";
    for (;;) {
        const size_t at = pending_.find(kWord);
        if (at == std::string::npos)
            break;
        const size_t end = pending_.find(" pixels", at);
        if (end == std::string::npos) {
            pending_.erase(0, at);  // the count is not whole yet
            return found;
        }
        long d = 0, t = 0;
        if (std::sscanf(pending_.c_str() + at, "Rendered %ld of %ld pixels", &d, &t) == 2 && t > 0) {
            done = d;
            total = t;
            found = true;
        }
        // Erased even when the numbers did not parse, or the next find would stop at the same
        // place forever.
        pending_.erase(0, end);
    }
    // Keep only what could be the start of a count.
    if (pending_.size() > kWord.size())
        pending_.erase(0, pending_.size() - kWord.size());
    return found;
}
