// What a batch export shows while it runs: on a terminal one line redrawn in place with a bar, the
// count, the rate and the time left; elsewhere (a log, a pipe) one line per hundred files.
#pragma once

#include <cstdio>
#include <string>

namespace kord {

class TBatchProgress {
public:
    TBatchProgress(std::FILE* out, bool terminal, int total);

    // One more file done, `elapsed` seconds after the start.
    void FileDone(double elapsed);
    // Ends the line drawn in place, so that what follows starts on a line of its own.
    void Close();

    // "1234/8668 files, 95.2 files/s, 1:18 left": the text of one report.
    static std::string Report(int done, int total, double elapsed);

private:
    std::FILE* out_;
    bool terminal_;
    int total_;
    int done_ = 0;
    double lastDrawn_ = -1;
};

}  // namespace kord
