// The search field as a user drives it: typing lists every school and territory whose name holds
// the text, the best first and the text marked; Enter or a click shows the hit's territory, page
// and row.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

#include "features_fixture.h"
#include "tests/app/shell/tables_folder.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::AllRows;
using testing::MainFormFixture;

// Names as a reader would fold them: lower case, no apostrophe of any form.
QString Plain(const QString& name) {
    // Removes five apostrophe characters but leaves spaces alone, so this plain folding suits only
    // search texts where spacing beside "№" plays no part.
    QString plain = name.toLower();
    plain.remove(QRegularExpression(QStringLiteral("['’ʼ‘`]")));
    return plain;
}

// The schools of every per-school table (district, type, name) and territories whose name holds
// `text`, counted without the viewer's index.
size_t CountHolding(TDataM& dataM, const QString& text) {
    // A school appears in the table of each subject its pupils took. The set counts it once by
    // district, type and name, while schools of the same name in two districts stay separate.
    std::set<std::tuple<std::string, int, std::string>> schools;
    for (const TSubjectTables& subject : dataM.Subjects()) {
        // Only the table names come from dataM; the rows are loaded afresh without a filter, so
        // what the form has focused or filtered does not change the count.
        for (const testing::ResultRow& row : AllRows(ResourceName(subject.perSchool.Name())))
            if (Plain(ToQString(row.name)).contains(Plain(text)))
                schools.emplace(row.id, row.type, row.name);
    }
    size_t territories = 0;
    // A data module of its own, so that walking the territories does not move the cursor of the
    // form's table.
    TDataM reference;
    TDataM::LoadTableFromResource("MDREGIONS", reference.mdRegions);
    for (reference.mdRegions.First(); !reference.mdRegions.Eof(); reference.mdRegions.Next()) {
        const std::string name = reference.mdRegions.FieldByName("TerName").AsString();
        if (Plain(ToQString(name)).contains(Plain(text))) ++territories;
    }
    return schools.size() + territories;
}

TEST(Search, TypingListsTheCityTheDistrictAndTheSchoolsBestFirstWithTheTextMarked) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    TSearchField& field = form.SearchField();
    field.setFocus();
    testing::Type(field, QString::fromUtf8("жмерин"));
    const TSearchHitList& hits = field.HitList();
    ASSERT_TRUE(hits.isVisible());
    // Two territories and at least one school are needed before rows 0 and 1 are read and the loop
    // over the schools means anything.
    ASSERT_GE(hits.Count(), 3);
    // The total is compared, not Count(), because Count() tells only how many rows the list holds.
    EXPECT_EQ(hits.Result().total, CountHolding(fixture.dataM, QString::fromUtf8("жмерин")));
    // The district and the city first: both start with the text, and territories go first.
    std::set<QString> first = {hits.NameOf(0), hits.NameOf(1)};
    // Compared as sets, so either of the two may come first.
    EXPECT_EQ(first, (std::set<QString>{QString::fromUtf8("Жмеринський район"),
                                        QString::fromUtf8("м.Жмеринка")}));
    // The marked text is cut from the name as stored, so it keeps the capital letter although
    // lower case was typed.
    EXPECT_EQ(hits.MarkedTextOf(0), QString::fromUtf8("Жмерин"));
    bool schoolsFollow = true;
    for (int row = 2; row < hits.Count(); ++row) {
        schoolsFollow = schoolsFollow && hits.Result().hits[row].entry->kind == TSearchKind::School;
        EXPECT_EQ(hits.MarkedTextOf(row).toLower(), QString::fromUtf8("жмерин")) << row;
    }
    EXPECT_TRUE(schoolsFollow);
    // Whole words and starts of words before inner parts.
    for (int row = 1; row < hits.Count(); ++row)
        EXPECT_LE(hits.Result().hits[row - 1].match, hits.Result().hits[row].match) << row;
}

TEST(Search, ApostrophesCaseAndTheSpacesBesideTheNumeroSignDoNotCount) {
    MainFormFixture fixture;
    TSearchField& field = fixture.form.SearchField();
    field.setFocus();
    testing::Type(field, QString::fromUtf8("КАМ’ЯНЕЦЬ"));
    const size_t typed = field.HitList().Result().total;
    EXPECT_GT(typed, 0U);
    // The typed text has capitals and a typographic apostrophe, the counted one small letters and
    // a straight one. Equal totals show that neither difference matters.
    EXPECT_EQ(typed, CountHolding(fixture.dataM, QString::fromUtf8("кам'янець")));
    // The field is emptied before each new text, as typing would otherwise add to what is already
    // there.
    field.clear();
    testing::Type(field, QString::fromUtf8("камʼянець"));
    EXPECT_EQ(field.HitList().Result().total, typed);

    field.clear();
    testing::Type(field, QString::fromUtf8("школа № 1"));
    const size_t spaced = field.HitList().Result().total;
    field.clear();
    testing::Type(field, QString::fromUtf8("школа №1"));
    EXPECT_EQ(field.HitList().Result().total, spaced);
    // Without this, two searches that both found nothing would pass as equal.
    EXPECT_GT(spaced, 0U);
}

TEST(Search, ANumberAfterTheNumeroSignIsAWholeWordWithOrWithoutTheSpace) {
    MainFormFixture fixture;
    TSearchField& field = fixture.form.SearchField();
    field.setFocus();
    testing::Type(field, QString::fromUtf8("№ 27"));
    const TSearchHitList& hits = field.HitList();
    // The order and the match kinds are checked on listed rows, so a shortened list could hide
    // hits that break the rule.
    ASSERT_EQ(static_cast<size_t>(hits.Count()), hits.Result().total) << "all of them listed";
    // "№27" and "№ 27" as whole words first, then "№270", "№ 271" …
    const QRegularExpression whole(QString::fromUtf8("№\\s*27(?!\\d)"));
    int wholeWords = 0;
    for (int row = 0; row < hits.Count(); ++row) {
        // The lookahead refuses a further digit: "№27" and "№ 27" match, "№270" does not.
        const bool isWhole = whole.match(hits.NameOf(row)).hasMatch();
        if (isWhole) {
            // The nth whole word must stand in row n, counting from 0. If a word start slipped
            // into row 2, the next whole word would be in row 3 while the counter was still 2, and
            // the check would fail.
            EXPECT_EQ(wholeWords++, row) << "a whole word after a word start";
        }
        EXPECT_EQ(hits.Result().hits[row].match,
                  isWhole ? TSearchMatch::WholeWord : TSearchMatch::WordStart)
            << row;
    }
    // Both kinds must occur, otherwise the order between them would not have been tested.
    EXPECT_GT(wholeWords, 0);
    EXPECT_LT(wholeWords, hits.Count());
}

TEST(Search, EnterShowsTheSchoolsDistrictKeepsThePageAndFocusesItsRow) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    // Chosen before the search so that the page check after Enter can show that the hit did not
    // switch pages.
    form.ActivatePage(2);
    TSearchField& field = form.SearchField();
    form.Features().Actions().FindAction("acFind")->Execute();
    EXPECT_TRUE(field.hasFocus());
    testing::Type(field, QString::fromUtf8("жмеринська загальноосвітня"));
    TSearchHitList& hits = field.HitList();
    ASSERT_GT(hits.Count(), 1);
    // Moves within the list while the keyboard focus stays in the field, which is why the key is
    // sent to the field.
    testing::Key(field, Qt::Key_Down);
    // Copied by value, because Enter closes the list and the entry is still needed for the
    // comparisons below.
    const TSearchEntry entry = *hits.CurrentHit()->entry;
    // Staying on page 2 can be expected only if that page's table lists the school; otherwise
    // another page has to be shown.
    ASSERT_TRUE(entry.OnPage(2));
    testing::Key(field, Qt::Key_Return);
    EXPECT_FALSE(hits.isVisible());
    EXPECT_EQ(TerLevel, 2);
    EXPECT_EQ(form.pcGrid.ActivePageIndex(), 2);
    EXPECT_EQ(ToAnsi(form.gb.Caption()),
              fixture.form.Features().Catalog().TerritoryCaption(entry.territoryId));
    // Name, type and district are compared together, since a name alone may belong to several
    // schools.
    const std::optional<TShownResultRow> row = FocusedResultRow(form.View(2));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->name, entry.name);
    EXPECT_EQ(row->type, entry.type);
    EXPECT_EQ(row->id, entry.territoryId);
}

TEST(Search, EnterRevealsTheSchoolsRowThroughTheUsersGroupingAndFilter) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    TSearchField& field = form.SearchField();
    field.setFocus();
    testing::Type(field, QString::fromUtf8("жмеринська загальноосвітня"));
    // No arrow key is pressed here: the current hit straight after typing is used, and the next
    // checks make sure it is a school listed on page 0.
    const TSearchEntry entry = *field.HitList().CurrentHit()->entry;
    ASSERT_EQ(entry.kind, TSearchKind::School);
    ASSERT_TRUE(entry.OnPage(0));
    // The user has grouped the page by type, closed the groups, and filtered the school out.
    TcxGridDBBandedTableView& view = form.View(0);
    TcxGridDBDataController& data = view.DataController();
    // Grouping comes before the collapse, as there are no groups to close until then. With the
    // filter added last, the school's row is hidden twice over when Enter is pressed.
    data.ChangeGroupIndex(view.FindColumnByFieldName("ScTypeID")->Index(), 0);
    data.FullCollapse();
    data.Filter().Root().AddItem(view.FindColumnByFieldName("SCName")->Index(),
                                 TcxFilterOperatorKind::foNotEqual, Variant(entry.name), "");
    testing::Key(field, Qt::Key_Return);
    const std::optional<TShownResultRow> row = FocusedResultRow(view);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->name, entry.name);
    EXPECT_EQ(row->id, entry.territoryId);
    // The filter must give way for the row to show, but only by being switched off: its condition
    // remains for the user to turn on again. The grouping does not have to go, since opening the
    // group is enough.
    EXPECT_FALSE(data.Filter().Active()) << "switched off";
    EXPECT_FALSE(data.Filter().IsEmpty()) << "its condition kept";
    EXPECT_EQ(data.GroupedItems().size(), 1U) << "the grouping kept";
}

TEST(Search, AClickOnASchoolMissingFromTheActivePageTakesTheFirstPageThatListsIt) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    form.ActivatePage(10);  // Spanish: a few dozen schools
    TSearchField& field = form.SearchField();
    field.setFocus();
    testing::Type(field, QString::fromUtf8("школа"));
    TSearchHitList& hits = field.HitList();
    int row = 0;
    // Passes over territories and over schools that page 10 does list, stopping at the first
    // school that page 10 lacks. The bound is tested first, so no hit past the end is read.
    while (row < hits.Count() && (hits.Result().hits[row].entry->kind != TSearchKind::School ||
                                  hits.Result().hits[row].entry->OnPage(10)))
        ++row;
    ASSERT_LT(row, hits.Count());
    const TSearchEntry entry = *hits.Result().hits[row].entry;
    // Made current before its rectangle is asked for, so the click lands where the row is at that
    // moment.
    hits.SetCurrent(row);
    testing::Click(hits, hits.RowRect(row).center());
    // The first page whose own table lists the school, found by reading the tables.
    size_t expected = 0;
    // Tables are read in page order and the search stops at the first that holds the school, so
    // `expected` is the lowest page number possible.
    for (; expected < kSubjectCount; ++expected) {
        bool listed = false;
        for (const auto& r :
             AllRows(ResourceName(fixture.dataM.Subjects()[expected].perSchool.Name())))
            listed = listed ||
                     (r.id == entry.territoryId && r.name == entry.name && r.type == entry.type);
        if (listed) break;
    }
    EXPECT_EQ(form.pcGrid.ActivePageIndex(), static_cast<int>(expected));
    const std::optional<TShownResultRow> shown =
        FocusedResultRow(form.View(static_cast<int>(expected)));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->name, entry.name);
}

TEST(Search, OtherTablesOpenedLetTheListGoAndCtrlFLooksTheTextUpInThem) {
    // Declared before the fixture and therefore destroyed after it, so the folder outlasts the
    // form that opened it.
    const testing::TablesFolder folder;
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    TSearchField& field = form.SearchField();
    field.setFocus();
    testing::Type(field, QString::fromUtf8("жмерин"));
    TSearchHitList& hits = field.HitList();
    ASSERT_GT(hits.Count(), 2);
    // Remembered for the comparison after the switch: the same text must list as many hits in the
    // newly opened tables.
    const int listed = hits.Count();
    ASSERT_TRUE(form.OpenTablesFolder(folder.Path()));
    EXPECT_FALSE(hits.isVisible());
    EXPECT_EQ(hits.Count(), 0) << "no entry of the index that went";
    // Nothing is typed again; the text left in the field is looked up by the command itself.
    form.Features().Actions().FindAction("acFind")->Execute();
    ASSERT_TRUE(hits.isVisible());
    EXPECT_EQ(hits.Count(), listed);
    EXPECT_EQ(hits.MarkedTextOf(0).toLower(), QString::fromUtf8("жмерин"));
    // Unlike update(), repaint() paints at once, so an entry left over from the old index would be
    // read inside this test.
    hits.repaint();  // reads every entry listed
}

TEST(Search, ATerritoryHitFocusesItInTheTree) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    TSearchField& field = form.SearchField();
    field.setFocus();
    testing::Type(field, QString::fromUtf8("вінницька обл"));
    ASSERT_GT(field.HitList().Count(), 0);
    // Key_Enter is the keypad's key in Qt; the other tests press Key_Return, so both are covered.
    testing::Key(field, Qt::Key_Enter);
    EXPECT_EQ(testing::Utf8(form.gb.Caption()), "Вінницька область");
    // A region is level 1, where the district shown in the Enter test above gave level 2.
    EXPECT_EQ(TerLevel, 1);
}

}  // namespace
}  // namespace kord
