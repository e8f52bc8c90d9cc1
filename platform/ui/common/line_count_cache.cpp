#include "platform/ui/common/line_count_cache.h"

#include "platform/ui/common/cell_text.h"

namespace kord {

int TcxLineCountCache::WrappedLineCount(const QFont& font, const QFontMetrics& metrics,
                                        const QString& text, int width) {
    QString key = font.key();
    key += QChar(0x1F);
    key += QString::number(width);
    key += QChar(0x1F);
    key += text;
    if (const auto found = counts_.constFind(key); found != counts_.constEnd()) return *found;
    if (counts_.size() >= kMostEntries) counts_.clear();
    const int lines = kord::WrappedLineCount(font, metrics, text, width);
    counts_.insert(key, lines);
    return lines;
}

}  // namespace kord
