#include "platform/ui/common/line_count_cache.h"

#include <gtest/gtest.h>

#include "platform/ui/common/cell_text.h"

namespace kord::testing {
namespace {

// A remembered count is the one measuring gives, for the font, width and text it was measured
// for: the same text in a bolder font or another width is measured again, and a cache that
// starts again on being full keeps answering right.
TEST(LineCountCache, AnswersWhatMeasuringAnswersForEachFontWidthAndText) {
    QFont plain(QStringLiteral("DejaVu Sans"), 8);
    QFont bold = plain;
    bold.setBold(true);
    const QString texts[] = {
        QStringLiteral("Барська загальноосвітня школа І-ІІІ ступенів №2 Барської районної ради"),
        QStringLiteral("17.65"), QString(), QStringLiteral("середня загальноосвітня школа")};
    TcxLineCountCache cache(5);  // full after five: starts again several times below
    for (int pass = 0; pass < 2; ++pass) {
        for (const QFont& font : {plain, bold}) {
            const QFontMetrics metrics(font);
            for (const int width : {40, 120, 180, 600}) {
                for (const QString& text : texts) {
                    SCOPED_TRACE(text.toStdString() + " in " + std::to_string(width));
                    EXPECT_EQ(cache.WrappedLineCount(font, metrics, text, width),
                              WrappedLineCount(font, metrics, text, width));
                }
            }
        }
    }
    const QFontMetrics metrics(plain);
    EXPECT_GT(cache.WrappedLineCount(plain, metrics, texts[0], 120), 1);
    EXPECT_EQ(cache.WrappedLineCount(plain, metrics, texts[0], 2000), 1);
}

}  // namespace
}  // namespace kord::testing
