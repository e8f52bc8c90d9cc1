// The face drawn where the grids ask for Tahoma: measured on the grids' own texts, it keeps every
// school type on one line in its 200-pixel column, plain and bold, and every score-band caption
// on two lines, where the other faces Debian packages do not.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/common/screen_faces.h"
#include "platform/ui/grid/view/view_info.h"

namespace kord {
namespace {

using testing::MainFormFixture;
using Info = TcxGridTableViewInfo;

constexpr int kTahomaPixels = 11;  // 8 points at 96 dots per inch

std::vector<QString> SchoolTypeNames(TDataM& dataM) {
    std::vector<QString> names;
    TdxMemData& types = dataM.mdSCType;
    for (types.First(); !types.Eof(); types.Next())
        names.push_back(ToQString(types.FieldByName("TypeName").AsString()));
    return names;
}

// The width of the widest text on one line, in a face of the font database or, for a face that
// is a file only (the Tahoma-compatible face lives outside the font configuration), read from
// the file, so that the process never learns of a Tahoma of its own.
struct Candidate {
    const char* family;
    const char* file;  // bold face beside it ends in "bd.ttf"
};

std::optional<int> WidestText(const Candidate& candidate, bool bold,
                              const std::vector<QString>& texts) {
    if (candidate.file != nullptr) {
        QString path = QString::fromLatin1(candidate.file);
        if (bold) path.replace(QStringLiteral(".ttf"), QStringLiteral("bd.ttf"));
        const QRawFont raw(path, kTahomaPixels);
        if (!raw.isValid()) return std::nullopt;
        int widest = 0;
        for (const QString& text : texts) {
            qreal width = 0;
            for (const QPointF& advance :
                 raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text)))
                width += advance.x();
            widest = std::max(widest, static_cast<int>(std::ceil(width)));
        }
        return widest;
    }
    if (!QFontDatabase::families().contains(QString::fromLatin1(candidate.family)))
        return std::nullopt;
    QFont font(QString::fromLatin1(candidate.family));
    font.setPixelSize(kTahomaPixels);
    font.setBold(bold);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

TEST(ScreenFont, TahomaIsDrawnInTheFaceThatKeepsTypesOnOneLineAndBandCaptionsOnTwo) {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        GTEST_SKIP() << "this desktop has Tahoma itself";
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    EXPECT_EQ(QFontInfo(form.font()).family(), QString::fromLatin1(kTahomaScreenFace));
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    TcxGridDBBandedTableView& view = form.View(0);
    ASSERT_GT(view.RecordCount(), 0);
    const Info& info = view.ViewInfo();
    const TcxGridColumn& type = *view.FindColumnByFieldName("ScTypeID");
    const TcxGridColumnHeaderViewInfo* typeHeader = info.ColumnHeaderOf(type);
    ASSERT_NE(typeHeader, nullptr);
    const int room = Info::CellTextWidth(*typeHeader);
    EXPECT_EQ(room, 195);
    const TFont plain = view.ContentParams(view.Records(0), &type).Font;
    TFont bold = plain;
    bold.Style.Include(TFontStyle::fsBold);  // the focused row's sSelect
    for (const QString& name : SchoolTypeNames(fixture.dataM)) {
        EXPECT_EQ(info.LineCount(plain, ToAnsi(name), room), 1) << name.toStdString();
        EXPECT_EQ(info.LineCount(bold, ToAnsi(name), room), 1) << name.toStdString();
    }
    // The score-band captions: the column header row is two header lines high.
    const TcxGridColumn& firstBand = *view.FindColumnByFieldName("C1Per");
    const TcxGridColumnHeaderViewInfo& bandHeader = *info.ColumnHeaderOf(firstBand);
    const int headerLine = info.Metrics(bandHeader.Params.Font).height();
    EXPECT_EQ(bandHeader.Bounds.Height(), 2 * headerLine + 2 * Info::kHeaderTextMargin);
    for (int field = 1; field <= 10; ++field) {
        const TcxGridColumn& column =
            *view.FindColumnByFieldName("C" + std::to_string(field) + "Per");
        const TcxGridColumnHeaderViewInfo& header = *info.ColumnHeaderOf(column);
        EXPECT_LE(info.LineCount(header.Params.Font, header.Text,
                                 header.Bounds.Width() - 2 * Info::kHeaderTextMargin),
                  2)
            << header.Text;
    }
}

TEST(ScreenFont, OtherPackagedFacesNeedMoreThanTheTypeColumnForTheLongestType) {
    MainFormFixture fixture;
    const std::vector<QString> types = SchoolTypeNames(fixture.dataM);
    constexpr int kRoom = 195;
    const Candidate chosen{kTahomaScreenFace, nullptr};
    const Candidate others[] = {
        {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf"},  // fonts-wine
        {"DejaVu Sans", nullptr},                        // fonts-dejavu-core
        {"DejaVu Sans Condensed", nullptr},              // fonts-dejavu-extra
        {"Liberation Sans", nullptr},                    // fonts-liberation2
        {"Noto Sans", nullptr},                          // fonts-noto-core
    };
    int measured = 0;
    for (const bool bold : {false, true}) {
        const std::optional<int> fit = WidestText(chosen, bold, types);
        ASSERT_TRUE(fit.has_value()) << "fonts-paratype is not installed";
        std::printf("%-22s %-5s widest type %3d px of %d\n", chosen.family, bold ? "bold" : "plain",
                    *fit, kRoom);
        EXPECT_LE(*fit, kRoom);
        for (const Candidate& other : others) {
            const std::optional<int> width = WidestText(other, bold, types);
            if (!width) continue;
            ++measured;
            std::printf("%-22s %-5s widest type %3d px of %d\n", other.family,
                        bold ? "bold" : "plain", *width, kRoom);
            EXPECT_GT(*width, kRoom) << other.family;
        }
    }
    // The build's own DejaVu Sans at least is always there to compare with.
    EXPECT_GE(measured, 2);
}

}  // namespace
}  // namespace kord
