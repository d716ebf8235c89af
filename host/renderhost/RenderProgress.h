#pragma once
// What the render program tells while it works: one progress line on its console (rewritten in
// place on a terminal) and the progress file "<job>.progress" beside the job, which a host may
// read at any time. The file is replaced whole on every change:
//
//   stage <word>       reading, models, scene, rendering, done or failed
//   percent <0..100>   of the whole job
//   photo <path>       the photo's path (from the start; the file exists once stage is done)
//   message <text>     the last thing said
#include <string>

class CRenderProgress {
public:
    CRenderProgress(std::string progressPath, std::string photoPath);

    void Stage(const std::string& stage, int percent, const std::string& message);
    // Rendered pixels of the photo; the rendering stage runs from 10 to 100 percent.
    void Pixels(long done, long total);
    void Done();
    void Failed(const std::string& message);

    int Percent() const { return percent_; }

private:
    void Write();

    std::string path_, photo_, stage_ = "reading", message_;
    int percent_ = 0;
    bool terminal_;
};

// Reads POV-Ray's console text as it arrives and finds its "Rendered <n> of <m> pixels" counts.
class CPovrayProgressReader {
public:
    // Feeds a chunk; true when a new count was found (done/total are set).
    bool Feed(const char* data, size_t size, long& done, long& total);

private:
    std::string pending_;
};
