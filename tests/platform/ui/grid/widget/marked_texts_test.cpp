// Every text the grid shows comes from its text keys: with each key set to a marked text, every
// menu, list, dialog and message box of the grid is opened as a user opens it, and each text on
// it is either marked or the data itself (captions, values, numbers).
//
// The texts the grid only paints (the group-by box, the filter box, group rows, footers, the empty
// view) are read from what it hands its painter, in each state that shows them.
//
// The file dialogs of filter files are the desktop's own: of them, the caption, the labels and
// the buttons that the grid sets are checked. The value boxes' edit menus are the grid's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <set>

#include "platform/core/texts/editor_strings.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/field_chooser.h"
#include "platform/ui/grid/view/view_info.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/modal_dialog_guard.h"
#include "tests/platform/ui/painted_texts.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::CenterOf;
using testing::GridFixture;
using testing::PaintedTexts;

constexpr const char* kMark = "~";

// The grid's keys, and the editors' that its dialogs' text boxes use.
std::vector<const TcxResourceString*> MarkedKeys() {
    std::vector<const TcxResourceString*> keys(std::begin(kGridStrings), std::end(kGridStrings));
    keys.insert(keys.end(), {&scxEditorCut, &scxEditorCopy, &scxEditorPaste, &scxEditorDelete});
    return keys;
}

// Runs `act` on the next modal window, whichever it is, once it is on screen.
void WhenModal(std::function<void(QWidget&)> act) {
    testing::ExpectModalDialogOnce("a window of the grid", [](const QWidget&) { return true; });
    QTimer::singleShot(0, [act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) act(*modal);
    });
}

void AddItemTexts(QWidget& widget, QStringList& texts) {
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&widget)) {
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            for (int c = 0; c < tree->columnCount(); ++c) texts << (*it)->text(c);
        }
    } else if (auto* menu = qobject_cast<QMenu*>(&widget)) {
        testing::ShownMenu shown;
        testing::ReadMenu(*menu, shown);
        texts << shown.texts;
    }
}

// The texts a window shows: its caption, and those of its labels, buttons, lists and menus.
QStringList TextsOf(QWidget& window) {
    QStringList texts{window.windowTitle()};
    if (auto* files = qobject_cast<QFileDialog*>(&window)) {
        for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                 QFileDialog::Accept, QFileDialog::Reject})
            texts << files->labelText(label);
        return texts;
    }
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        if (widget != &window && !widget->isVisibleTo(&window)) continue;
        if (widget->isWindow() && widget != &window) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text() << button->toolTip();
        if (auto* box = qobject_cast<QGroupBox*>(widget)) texts << box->title();
        if (auto* message = qobject_cast<QMessageBox*>(widget)) texts << message->text();
        AddItemTexts(*widget, texts);
    }
    return texts;
}

class MarkedTexts : public ::testing::Test {
protected:
    MarkedTexts() {
        for (const TcxResourceString* key : MarkedKeys())
            cxSetResourceString(*key, std::string(kMark) + key->builtIn);
        subject_.Attach({{"Гімназія", 3, 40}, {"Ліцей", 5, 120}, {"Академія", 1, 300}});
        subject_.view->OptionsView().Footer = true;
        subject_.view->OptionsView().GroupByBox = true;
        subject_.view->LayoutChanged();
        subject_.grid.show();
        // The data a window may show as it is: captions and the cells' texts.
        for (int i = 0; i < subject_.view->ColumnCount(); ++i)
            data_.insert(ToQString(subject_.view->Columns(i).Caption()));
        for (int b = 0; b < subject_.view->BandCount(); ++b)
            data_.insert(ToQString(subject_.view->Bands(b).Caption()));
        for (int r = 0; r < subject_.view->RecordCount(); ++r) {
            for (int i = 0; i < subject_.view->ColumnCount(); ++i)
                data_.insert(ToQString(subject_.view->DisplayText(subject_.view->Records(r),
                                                                  subject_.view->Columns(i))));
        }
    }
    ~MarkedTexts() override {
        for (const TcxResourceString* key : kGridStrings) cxSetResourceString(*key, key->builtIn);
    }

    // Every text is marked, or data, or holds no letter at all.
    void ExpectMarked(const QStringList& texts, const char* where) {
        EXPECT_FALSE(texts.isEmpty()) << where;
        for (const QString& text : texts) {
            const bool letters =
                std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
            EXPECT_TRUE(!letters || text.contains(kMark) || data_.contains(text))
                << where << ": \"" << text.toStdString() << "\"";
        }
        ++checked_;
    }
    void ExpectMarked(QWidget& window, const char* where) { ExpectMarked(TextsOf(window), where); }

    // A painted piece may also be data cut by the painter (a caption's line, a value before its
    // ellipsis) or data joined by signs (a group row's "caption : value").
    bool IsPaintedData(QString text) const {
        text.remove(QChar(0x2026));
        text = text.trimmed();
        for (const QString& data : data_) {
            if (data.contains(text)) return true;
        }
        std::vector<QString> longestFirst(data_.begin(), data_.end());
        std::sort(longestFirst.begin(), longestFirst.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& data : longestFirst) {
            if (!data.isEmpty()) text.remove(data);
        }
        return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    }
    // Paints the grid as it stands; every piece it paints is marked or data, and among them are
    // the key texts the state must show.
    void ExpectPaintedMarked(std::initializer_list<const TcxResourceString*> shown,
                             const char* where) {
        subject_.view->LayoutChanged();
        const QStringList painted = PaintedTexts::Of(subject_.grid);
        // The painter hands a line over in runs of one script each, and the mark, of no script,
        // ends the run before a marked text that follows data in another script ("Тип : Ліцей (~"
        // and "Sum=120)"): such a run is marked by the one before it.
        QString previous;
        for (const QString& text : painted) {
            EXPECT_TRUE(text.contains(kMark) || previous.endsWith(kMark) || IsPaintedData(text))
                << where << ": \"" << text.toStdString() << "\"";
            previous = text;
        }
        for (const TcxResourceString* key : shown) {
            EXPECT_TRUE(painted.contains(UiText(*key)))
                << where << ": no \"" << UiText(*key).toStdString() << "\" among \""
                << painted.join("\", \"").toStdString() << "\"";
        }
    }
    void ExpectMenuMarked(QPoint at, const char* where) {
        ExpectMarked(testing::RightClick(subject_.grid, at).texts, where);
    }
    const TcxGridTableViewInfo& Info() const { return subject_.view->ViewInfo(); }
    QPoint Header(const TcxGridColumn& column) const {
        return CenterOf(Info().ColumnHeaderOf(column)->OwnBounds()) - QPoint(8, 0);
    }
    QPushButton* ButtonOf(QWidget& window, const TcxResourceString& key) {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == UiText(key)) return button;
        }
        ADD_FAILURE() << "no button " << key.builtIn;
        return nullptr;
    }

    GridFixture subject_;
    std::set<QString> data_;
    int checked_ = 0;
};

TEST_F(MarkedTexts, EveryMenuListDialogAndMessageOfTheGridShowsOnlyKeyTexts) {
    TcxGridDBBandedTableView& view = *subject_.view;
    // The menus: a column header, a band header, the group-by box, the footer.
    ExpectMenuMarked(Header(*subject_.count), "header menu");
    ExpectMenuMarked(CenterOf(Info().Bands()[0].Header.Bounds), "band header menu");
    ExpectMenuMarked(CenterOf(Info().GroupByBoxBounds()), "group-by box menu");
    const QPoint footer(Header(*subject_.count).x(), Info().Footer().Bounds.Top + 4);
    ExpectMenuMarked(footer, "footer menu");

    // A group footer's menu, and a group row's summaries.
    view.GroupByColumn(*subject_.type, 0);
    view.OptionsView().GroupFooters = TcxGridGroupFootersMode::gfVisibleWhenExpanded;
    view.DataController().DefaultGroupSummaryItems().Add(
        subject_.count->Index(), TcxSummaryPosition::spGroup, TcxSummaryKind::skSum);
    view.DataController().FullExpand();
    view.LayoutChanged();
    ASSERT_FALSE(Info().Rows()[1].GroupFooters.empty());
    ExpectMenuMarked(
        QPoint(Header(*subject_.count).x(), Info().Rows()[1].GroupFooters[0].Bounds.Top + 4),
        "group footer menu");
    ExpectMarked({ToQString(view.DataController().GroupSummaryText(0))}, "group row summary");
    view.GroupByColumn(*subject_.type, -1);
    view.DataController().DefaultGroupSummaryItems().Clear();

    // The filter list of a column, then its custom filter dialog.
    const TRect header = Info().ColumnHeaderOf(*subject_.name)->Bounds;
    const QPoint filterButton(header.Right - 5, header.Top + header.Height() / 2);
    QTest::mouseMove(&subject_.grid, filterButton);
    QTest::mouseClick(&subject_.grid, Qt::LeftButton, {}, filterButton);
    auto* popup = qobject_cast<QWidget*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    ExpectMarked(*popup, "filter list");
    auto* list = popup->findChild<QListWidget*>();
    WhenModal([this](QWidget& dialog) {
        ExpectMarked(dialog, "custom filter dialog");
        QLineEdit& value = *dialog.findChildren<QComboBox*>()[1]->lineEdit();
        ExpectMarked(testing::RightClick(value, value.rect().center()).texts, "value edit menu");
        dialog.close();
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());

    // The filter box, after a choice in the list; its hints.
    subject_.view->DataController().Filter().Root().AddItem(
        subject_.count->Index(), TcxFilterOperatorKind::foGreater, Variant(int64_t{10}), "10");
    view.LayoutChanged();
    ExpectMarked({ToQString(Info().FilterBox().Text)}, "filter box");
    for (const TRect& button : {Info().FilterBox().CloseButton, Info().FilterBox().Switch}) {
        QHelpEvent hint(QEvent::ToolTip, CenterOf(button),
                        subject_.grid.mapToGlobal(CenterOf(button)));
        QApplication::sendEvent(&subject_.grid, &hint);
        ExpectMarked({QToolTip::text()}, "filter box hint");
    }

    // The filter builder from the filter box, with a nested group, its file dialogs, a damaged
    // file's message and the invalid-value message.
    QTemporaryDir folder;
    const QString damaged = folder.filePath("damaged.flt");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a filter");
    }
    WhenModal([this, damaged](QWidget& builder) {
        QTest::mouseClick(ButtonOf(builder, scxFilterAddGroup), Qt::LeftButton);
        ExpectMarked(builder, "filter builder");
        WhenModal([this](QWidget& files) {
            ExpectMarked(files, "open dialog");
            files.close();
        });
        QTest::mouseClick(ButtonOf(builder, scxFilterBuilderOpen), Qt::LeftButton);
        WhenModal([this](QWidget& files) {
            ExpectMarked(files, "save dialog");
            files.close();
        });
        QTest::mouseClick(ButtonOf(builder, scxFilterBuilderSaveAs), Qt::LeftButton);
        WhenModal([this, damaged](QWidget& files) {
            static_cast<QFileDialog&>(files).selectFile(damaged);
            WhenModal([this](QWidget& box) {
                ExpectMarked(box, "damaged file message");
                box.close();
            });
            static_cast<QDialog&>(files).accept();
        });
        QTest::mouseClick(ButtonOf(builder, scxFilterBuilderOpen), Qt::LeftButton);
        // The group's condition on the count, with a value that is no number.
        auto* tree = builder.findChild<QTreeWidget*>();
        QTreeWidgetItem* condition = tree->topLevelItem(0)->child(1)->child(0);
        auto* columns = static_cast<QComboBox*>(tree->itemWidget(condition, 0));
        columns->setCurrentIndex(columns->findData(subject_.count->Index()));
        static_cast<QComboBox*>(tree->itemWidget(condition, 2))->setEditText("abc");
        WhenModal([this](QWidget& box) {
            ExpectMarked(box, "invalid value message");
            box.close();
        });
        QTest::mouseClick(ButtonOf(builder, scxFilterBuilderApply), Qt::LeftButton);
        builder.close();
    });
    const QPoint customize = CenterOf(Info().FilterBox().CustomizeButton);
    QTest::mouseClick(&subject_.grid, Qt::LeftButton, {}, customize);

    // The field chooser, with a removed column.
    subject_.count->SetVisible(false);
    QWidget& chooser = ShowFieldChooser(view);
    ExpectMarked(chooser, "field chooser");
    chooser.close();

    // The empty view.
    subject_.Attach({});
    ExpectMarked({ToQString(Info().EmptyText())}, "empty view");
    EXPECT_EQ(checked_, 19);
}

// The grid's own painted texts: the group-by box without and with grouping, group rows with their
// summaries and group footers, the footer, the filter box with a filter on and off, the empty view.
TEST_F(MarkedTexts, EveryTextTheGridPaintsIsAKeyTextOrData) {
    TcxGridDBBandedTableView& view = *subject_.view;
    TcxGridDBDataController& data = view.DataController();
    data.FooterSummaryItems().Add(subject_.count->Index(), TcxSummaryPosition::spFooter,
                                  TcxSummaryKind::skSum);
    ExpectPaintedMarked({&scxGridGroupByBoxCaption}, "group-by box, no grouping");

    view.GroupByColumn(*subject_.type, 0);
    view.OptionsView().GroupFooters = TcxGridGroupFootersMode::gfVisibleWhenExpanded;
    data.DefaultGroupSummaryItems().Add(subject_.count->Index(), TcxSummaryPosition::spGroup,
                                        TcxSummaryKind::skSum);
    data.DefaultGroupSummaryItems().Add(subject_.count->Index(), TcxSummaryPosition::spFooter,
                                        TcxSummaryKind::skMax);
    data.FullExpand();
    ExpectPaintedMarked({}, "grouped, with group summaries and footers");

    data.Filter().Root().AddItem(subject_.count->Index(), TcxFilterOperatorKind::foGreater,
                                 Variant(int64_t{2}), "2");
    ExpectPaintedMarked({&scxGridFilterCustomizeButton}, "filter box, filter on");
    data.Filter().SetActive(false);
    ExpectPaintedMarked({&scxGridFilterCustomizeButton}, "filter box, filter off");

    view.GroupByColumn(*subject_.type, -1);
    subject_.Attach({});
    ExpectPaintedMarked({&scxGridNoDataText}, "empty view");
}

}  // namespace
}  // namespace kord
