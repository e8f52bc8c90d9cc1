// Every command of the search, the chart, the comparison and the ranking from its key, pressed as
// the window system delivers it (the window's shortcuts first, after the focused widget has had
// its say): Ctrl+F, Ctrl+D on a hit of the search and on a grid's row, Ctrl+T, Ctrl+Shift+R,
// Ctrl+Shift+D, Ctrl+R and Ctrl+G; and in the comparison and ranking windows, a letter of its own
// (Alt+letter) for every button and list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <map>

#include "features_fixture.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::MainFormFixture;

class FeatureKeys : public ::testing::Test {
protected:
    // The main window active again (a command may have brought another to the front), with the
    // keyboard on `widget`.
    void FocusOn(QWidget& widget) {
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
        widget.setFocus();
    }
    void Press(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &form_, static_cast<Qt::Key>(key), modifiers);
    }

    MainFormFixture fixture_;
    TMainForm& form_ = fixture_.form;
    TMainFormFeatures& features_ = form_.Features();
};

TEST_F(FeatureKeys, EveryCommandRunsFromItsKey) {
    ASSERT_TRUE(form_.FocusTerritory("0520200000"));  // Барський район
    FocusOn(form_.Grid(0));
    Press(Qt::Key_F, Qt::ControlModifier);
    TSearchField& field = form_.SearchField();
    ASSERT_TRUE(field.hasFocus());
    testing::Type(field, QString::fromUtf8("жмерин"));
    ASSERT_TRUE(field.HitList().isVisible());
    const TSearchEntry hit = *field.HitList().CurrentHit()->entry;
    Press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(features_.Pinned().Size(), 1U) << "the search's hit";
    EXPECT_EQ(features_.Pinned().Rows()[0].territoryId, hit.territoryId);
    EXPECT_TRUE(features_.Comparison().isVisible());
    features_.Comparison().hide();

    FocusOn(form_.Grid(0));
    form_.View(0).SetFocusedRecordIndex(1);
    const std::optional<TShownResultRow> row = FocusedResultRow(form_.View(0));
    ASSERT_TRUE(row.has_value());
    Press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(features_.Pinned().Size(), 2U) << "the grid's row";
    EXPECT_EQ(features_.Pinned().Rows()[1].name, row->name);

    FocusOn(form_.Grid(0));
    Press(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(features_.Pinned().Size(), 3U) << "the district's total";
    EXPECT_EQ(features_.Pinned().Rows()[2].kind, TPinnedKind::Total);
    EXPECT_EQ(features_.Pinned().Rows()[2].territoryId, "0520200000");

    FocusOn(form_.Grid(0));
    Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(features_.Pinned().Size(), 30U) << "and the 27 regions";

    features_.Comparison().hide();
    FocusOn(form_.Grid(0));
    Press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(features_.Comparison().isVisible());

    FocusOn(form_.Grid(0));
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(features_.Ranking().isVisible());
    EXPECT_EQ(features_.Ranking().TerritoryId(), "0520200000");

    FocusOn(form_.Grid(0));
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(form_.Chart().isVisible());
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form_.Chart().isVisible());
}

// The letter after "&" in a text, lower case; none without one.
QChar Mnemonic(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// Each button and each label of a list in `window` has a letter, and no two share one.
void ExpectOwnLetters(const QWidget& window) {
    std::map<QChar, QString> owners;
    const auto claim = [&](const QString& text) {
        const QChar letter = Mnemonic(text);
        EXPECT_FALSE(letter.isNull()) << text.toStdString();
        if (letter.isNull()) return;
        const auto [owner, fresh] = owners.emplace(letter, text);
        EXPECT_TRUE(fresh) << text.toStdString() << " and " << owner->second.toStdString();
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        claim(button->text());
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() != nullptr) claim(label->text());
    EXPECT_GE(owners.size(), 3U);
}

TEST_F(FeatureKeys, EveryButtonAndListOfTheWindowsHasALetterOfItsOwn) {
    ExpectOwnLetters(features_.Comparison());
    ExpectOwnLetters(features_.Ranking());
}

}  // namespace
}  // namespace kord
