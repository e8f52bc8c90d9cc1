// The number of lines texts take word-wrapped, remembered by font, width and text: a tree or list
// that lays out its rows on every paint measures each text once for as long as neither its font
// nor its width changes, instead of shaping it again for each paint. Any font serves: the key is
// the font's own description.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace kord {

class TcxLineCountCache {
public:
    // WrappedLineCount (cell_text.h) of the text in `width` pixels, from the cache when it has it.
    int WrappedLineCount(const QFont& font, const QFontMetrics& metrics, const QString& text,
                         int width);

private:
    // A cache that outgrows any tree's nodes in all their fonts and widths starts again.
    static constexpr qsizetype kMostEntries = 8192;

    QHash<QString, int> counts_;
};

}  // namespace kord
