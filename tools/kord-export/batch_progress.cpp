/*
 * Counts finished files and reports them either as a bar redrawn in place or as occasional plain
 * lines. It reads no clock: the caller passes the elapsed seconds to FileDone once per file and
 * calls Close before writing anything else.
 */
#include "tools/kord-export/batch_progress.h"

#include <cmath>

namespace kord {
namespace {

constexpr int kBarWidth = 30;
constexpr int kFilesPerLine = 100;
constexpr double kRedrawSeconds = 0.1;

// Minutes are not folded into hours: 3675 seconds give "61:15".
std::string Duration(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

TBatchProgress::TBatchProgress(std::FILE* out, bool terminal, int total)
    : out_(out), terminal_(terminal), total_(total) {}

std::string TBatchProgress::Report(int done, int total, double elapsed) {
    // 100 of 300 files in 50 seconds make 2.0 files/s and "1:40 left".
    const double rate = elapsed > 0 ? done / elapsed : 0;
    const double left = rate > 0 ? (total - done) / rate : 0;
    char text[96];
    std::snprintf(text, sizeof text, "%d/%d files, %.1f files/s, %s left", done, total, rate,
                  Duration(left).c_str());
    return text;
}

void TBatchProgress::FileDone(double elapsed) {
    ++done_;
    if (!terminal_) {
        if (done_ % kFilesPerLine == 0 || done_ == total_)
            std::fprintf(out_, "%s\n", Report(done_, total_, elapsed).c_str());
        return;
    }
    // The initial -1 lets the first file draw at once; the last is always drawn.
    if (done_ != total_ && elapsed - lastDrawn_ < kRedrawSeconds) return;
    lastDrawn_ = elapsed;
    // Integer division rounds down: 50 of 200 files fill 7 cells.
    const int filled = total_ > 0 ? done_ * kBarWidth / total_ : kBarWidth;
    std::fprintf(out_, "\r[%s%s] %s\x1b[K", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kBarWidth - filled), '.').c_str(),
                 Report(done_, total_, elapsed).c_str());
    std::fflush(out_);
}

void TBatchProgress::Close() {
    if (terminal_ && lastDrawn_ >= 0) std::fputc('\n', out_);
}

}  // namespace kord
