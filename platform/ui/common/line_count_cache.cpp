/*
 * Looks up a text's line count by font number, width and text, and measures it only on a miss.
 */
#include "platform/ui/common/line_count_cache.h"

#include "platform/ui/common/cell_text.h"

namespace kord {

int TcxLineCountCache::FontNumber(const QFont& font) {
    for (size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i] == font) return static_cast<int>(i);
    }
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size()) - 1;
}

int TcxLineCountCache::WrappedLineCount(const QFont& font, const QFontMetrics& metrics,
                                        const QString& text, int width) {
    Key key{FontNumber(font), width, text};
    if (const auto found = counts_.constFind(key); found != counts_.constEnd()) return *found;
    if (counts_.size() >= mostEntries_) {
        counts_.clear();
        fonts_.clear();
        // The key still holds a number from the list just emptied; numbering the font again gives
        // it 0, so that later lookups match this entry.
        key.font = FontNumber(font);
    }
    const int lines = kord::WrappedLineCount(font, metrics, text, width);
    counts_.insert(std::move(key), lines);
    return lines;
}

}  // namespace kord
