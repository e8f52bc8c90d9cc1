// The number of lines texts take word-wrapped, remembered by font, width and text: a tree that
// lays out its rows on every paint, or a grid whose columns repeat the same numbers and types,
// measures each text once for as long as neither its font nor its width changes, instead of
// shaping it again for each paint, each cell and each read of the rows. Any font serves: fonts
// are told apart as Qt compares them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <vector>

namespace kord {

class TcxLineCountCache {
public:
    // A cache that outgrows `mostEntries` starts again.
    explicit TcxLineCountCache(qsizetype mostEntries = 8192) : mostEntries_(mostEntries) {}

    // WrappedLineCount (cell_text.h) of the text in `width` pixels, from the cache when it has it.
    int WrappedLineCount(const QFont& font, const QFontMetrics& metrics, const QString& text,
                         int width);

    struct Key {
        int font;  // its place among fonts_
        int width;
        QString text;
        friend bool operator==(const Key&, const Key&) = default;
    };

private:
    int FontNumber(const QFont& font);

    qsizetype mostEntries_;
    std::vector<QFont> fonts_;  // the fonts measured, in the order first seen; a handful
    QHash<Key, int> counts_;
};

inline size_t qHash(const TcxLineCountCache::Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.width, key.text);
}

}  // namespace kord
