// Focusing territories: the panel caption, the level, the first band's captions and the rows
// every grid shows, compared with the rows of the tables read on their own.
#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <set>

#include "dialogs/message_dialog.h"
#include "main_form_fixture.h"
#include "platform/core/exceptions.h"
#include "platform/ui/shell/screen_cursor.h"
#include "tests/platform/ui/modal_dialog_guard.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::MainFormFixture;
using testing::RecIdsWhere;
using testing::ShownRecIds;
using testing::Utf8;

// One case of the suite: the territory to focus and what the window must then say. The level also
// decides which of a subject's two tables the grids are expected to show.
struct Territory {
    const char* id;
    const char* caption;  // of gb
    int level;
};

// Holds no state; each case builds a window of its own in the test body.
class Navigation : public ::testing::TestWithParam<Territory> {};

TEST_P(Navigation, FocusingATerritoryShowsItsRowsOnEveryPage) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    const Territory& territory = GetParam();
    ASSERT_TRUE(form.FocusTerritory(territory.id));
    EXPECT_EQ(Utf8(form.gb.Caption()), territory.caption);
    EXPECT_EQ(TerLevel, territory.level);
    // The subjects come in the order of the pages, so one index serves both.
    const auto subjects = fixture.dataM.Subjects();
    for (size_t page = 0; page < kSubjectCount; ++page) {
        const TcxGridDBBandedTableView& view = form.View(static_cast<int>(page));
        const TSubjectTables& tables = subjects[page];
        const bool schools = territory.level == 2;
        EXPECT_EQ(AnsiToUtf8(view.Bands(0).Caption()),
                  schools ? "Навчальний заклад" : "Район/Місто");
        // Compared by address: level 2 must attach the per-school source and level 1 the
        // per-district one, not merely a source with equal rows.
        EXPECT_EQ(view.DataController().DataSource(),
                  schools ? &tables.perSchoolSource : &tables.perDistrictSource);
        const std::string resource =
            ResourceName(schools ? tables.perSchool.Name() : tables.perDistrict.Name());
        // A district's schools carry its code in ID, while a region's districts name the region in
        // ParentID: 0510300000 is looked up in the first field, 0500000000 in the second.
        const auto expected = RecIdsWhere(resource, schools ? "ID" : "ParentID", territory.id);
        // Both sides are multisets, so the order of rows does not matter but a row shown twice
        // does.
        EXPECT_EQ(ShownRecIds(view), expected) << resource;
        if (page == 0) {
            EXPECT_FALSE(expected.empty()) << "the Ukrainian page has rows everywhere";
        }
    }
}

// Two regions, each with one territory below it. The cases are named by code because test names
// take only letters, digits and underscores of ASCII.
INSTANTIATE_TEST_SUITE_P(
    Territories, Navigation,
    ::testing::Values(Territory{"0500000000", "Вінницька область", 1},
                      Territory{"0510300000", "Вінницька область, м.Жмеринка", 2},
                      Territory{"8000000000", "м.Київ", 1},
                      Territory{"8036600000", "м.Київ, м.Київ. Голосіївський район міста", 2}),
    [](const ::testing::TestParamInfo<Territory>& info) { return std::string(info.param.id); });

TEST(Navigation, BackToTheCountryDetachesEveryGrid) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    // Rows are attached first, so that the empty grids below are the result of going back and not
    // the state at start.
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    ASSERT_GT(form.View(0).RecordCount(), 0);
    ASSERT_TRUE(form.FocusTerritory("0000000000"));
    EXPECT_EQ(Utf8(form.gb.Caption()), "УКРАЇНА");
    EXPECT_EQ(TerLevel, 0);
    for (size_t page = 0; page < kSubjectCount; ++page) {
        const TcxGridDBBandedTableView& view = form.View(static_cast<int>(page));
        EXPECT_EQ(view.DataController().DataSource(), nullptr);
        EXPECT_EQ(view.RecordCount(), 0);
        EXPECT_EQ(AnsiToUtf8(view.Bands(0).Caption()), "Район/Місто");
    }
}

TEST(Navigation, TypingInTheTreeFocusesTheTerritoryAndReattachesLikeAClick) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    form.tlRegions.setFocus();
    // The typed letters are the beginning of the name to be found; no node is clicked or focused
    // by the test.
    testing::Type(form.tlRegions, QString::fromUtf8("м.Ки"));
    ASSERT_NE(form.tlRegions.FocusedNode(), nullptr);
    EXPECT_EQ(Utf8(form.gb.Caption()), "м.Київ");
    EXPECT_EQ(TerLevel, 1);
    // Page 2 is not the page in front, so this also shows that hidden pages are attached again.
    EXPECT_EQ(ShownRecIds(form.View(2)), RecIdsWhere("MDMAT_A", "ParentID", "8000000000"));
}

struct MissingResource {
    const char* resource;  // of a per-school table
    int page;              // its subject's
};

class WithoutAPerSchoolResource : public ::testing::TestWithParam<MissingResource> {};

// Mathematics is opened by name at start; English is not, so its table stays closed.
TEST_P(WithoutAPerSchoolResource, OnlyThatPageIsEmptyAtDistrictLevel) {
    const MissingResource& missing = GetParam();
    // Declared before the fixture, which takes it by reference, and so destroyed after it.
    const ResourceDirectory resources = testing::ProgramResourcesWithout({missing.resource});
    MainFormFixture fixture(resources);
    TMainForm& form = fixture.form;
    ASSERT_FALSE(form.TerminateRequested()) << "a missing table is no failure";
    const std::string district = "0510300000";
    ASSERT_TRUE(form.FocusTerritory(district));
    const auto subjects = fixture.dataM.Subjects();
    for (size_t page = 0; page < kSubjectCount; ++page) {
        const std::string resource = ResourceName(subjects[page].perSchool.Name());
        // Read without the reduced directory, so the rows of the dropped resource are still found
        // here and the empty grid can be told from a district without results.
        const auto inResource = RecIdsWhere(resource, "ID", district);
        const auto shown = ShownRecIds(form.View(static_cast<int>(page)));
        if (resource == missing.resource) {
            EXPECT_FALSE(inResource.empty()) << "the district has results in " << resource;
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(shown, inResource) << resource;
        }
    }
    ASSERT_TRUE(form.FocusTerritory("0500000000"));
    // Regions use the subject's other table, whose resource was not dropped.
    EXPECT_GT(form.View(missing.page).RecordCount(), 0)
        << "the per-district table still serves regions";
}

INSTANTIATE_TEST_SUITE_P(Subjects, WithoutAPerSchoolResource,
                         ::testing::Values(MissingResource{"MDMAT", 2},
                                           MissingResource{"MDENG", 7}),
                         [](const ::testing::TestParamInfo<MissingResource>& info) {
                             return std::string(info.param.resource);
                         });

// A failure while the grids are re-attached, as one of the data module's tables could raise it:
// the geography table of regions fails for the regions the test names.
class TerritoryFailure : public ::testing::Test {
protected:
    TerritoryFailure() {
        fixture.dataM.mdGEO_A.SetOnPrepareFilterPass(nullptr);
        fixture.dataM.mdGEO_A.SetOnFilterRecord([this](TDataSet&, bool& accept) {
            const std::string focused = fixture.dataM.mdRegions.FieldByName("ID").AsString();
            if (failing.contains(focused)) throw EDatabaseError("Field 'ParentID' not found");
            accept = true;
        });
    }
    std::string Focused() const { return form.tlRegions.FocusedNode()->Texts(0); }
    // Every view attached to the per-district table of its subject, as for a region.
    bool AttachedAsARegion() {
        const auto subjects = fixture.dataM.Subjects();
        for (size_t page = 0; page < kSubjectCount; ++page)
            if (form.View(static_cast<int>(page)).DataController().DataSource() !=
                &subjects[page].perDistrictSource)
                return false;
        return true;
    }
    bool Detached() {
        for (size_t page = 0; page < kSubjectCount; ++page)
            if (form.View(static_cast<int>(page)).DataController().DataSource() != nullptr)
                return false;
        return true;
    }
    // Runs `action`, answering every error dialog it shows; gives the dialogs' texts and the
    // shape of the pointer over each.
    std::vector<std::string> Answering(const std::function<void()>& action) {
        std::vector<std::string> texts;
        const auto errors = testing::ExpectModalDialogs<TfrmDoalog>();  // each failure told
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) return;
            std::string text;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                text += Utf8(label->text()) + "|";
            const QCursor* pointer = QApplication::overrideCursor();
            texts.push_back(text + (pointer == nullptr                    ? "no override"
                                    : pointer->shape() == Qt::ArrowCursor ? "arrow"
                                                                          : "busy"));
            dialog->close();
        });
        closer.start(10);
        action();
        return texts;
    }

    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    std::set<std::string> failing;
};

// A key in the tree moves the focus to a region whose grids cannot be attached: the event loop
// goes on, the error dialog says so with the normal pointer, and the region before is shown
// again with its grids attached as before.
TEST_F(TerritoryFailure, AUsersChoiceIsToldAndTheTerritoryBeforeIsShownAgain) {
    ASSERT_TRUE(form.FocusTerritory("0500000000"));
    ASSERT_EQ(Utf8(form.gb.Caption()), "Вінницька область");
    failing = {"0700000000"};  // Волинська область, the next region in the tree
    const std::vector<std::string> shown = Answering([&] {
        // From the region's own node the next visible node is the region after it.
        form.tlRegions.setFocus();
        testing::Key(form.tlRegions, Qt::Key_Down);
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Не вдалося показати результати: Волинська область."),
              std::string::npos)
        << shown[0];
    EXPECT_NE(shown[0].find("Знову показано попередню територію."), std::string::npos);
    EXPECT_TRUE(shown[0].ends_with("|no override")) << "no wait cursor over the dialog";
    EXPECT_EQ(Focused(), "0500000000");
    EXPECT_EQ(Utf8(form.gb.Caption()), "Вінницька область");
    EXPECT_EQ(TerLevel, 1);
    EXPECT_TRUE(AttachedAsARegion());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The same through a command of the window (a search hit).
    EXPECT_EQ(Answering([&] { form.ShowTerritory("0700000000"); }).size(), 1u);
    EXPECT_EQ(Focused(), "0500000000");
    EXPECT_TRUE(AttachedAsARegion());
}

// A caller that drives the window itself gets the failure, the territory before shown again; when
// going back fails as well, no territory's rows are shown rather than half of one's.
TEST_F(TerritoryFailure, ACallerGetsTheFailureAndAFailedWayBackShowsNoRows) {
    ASSERT_TRUE(form.FocusTerritory("0500000000"));
    failing = {"0700000000"};
    EXPECT_THROW(form.FocusTerritory("0700000000"), EDatabaseError);
    EXPECT_EQ(Focused(), "0500000000");
    EXPECT_EQ(Utf8(form.gb.Caption()), "Вінницька область");
    EXPECT_TRUE(AttachedAsARegion());

    failing = {"0500000000", "0700000000"};
    const std::vector<std::string> shown =
        Answering([&] { EXPECT_TRUE(form.ShowTerritory("0700000000")); });
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(TerLevel, 0);
    EXPECT_TRUE(Detached());
}

TEST(Navigation, TheWaitCursorShowsWhileReattachingAndGoesAlsoOnFailure) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    std::vector<TCursor> seen;
    bool fail = false;
    // A handler of the test's own in place of the territory filter, however that is decided.
    fixture.dataM.mdGEO_A.SetOnPrepareFilterPass(nullptr);
    // Runs when the table's records are filtered, which notes the cursor in the middle of
    // attaching.
    fixture.dataM.mdGEO_A.SetOnFilterRecord([&](TDataSet&, bool& accept) {
        if (fail) throw EDatabaseError("Field 'ParentID' not found");
        seen.push_back(ScreenCursor());
        accept = true;
    });
    // Drops whatever was noted before the focus changes, so that the first entry belongs to the
    // call below.
    seen.clear();
    // A region, because the table with the handler is a per-district one and is attached at level
    // 1.
    ASSERT_TRUE(form.FocusTerritory("0500000000"));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), crSQLWait);
    EXPECT_EQ(ScreenCursor(), crDefault);
    // Qt keeps override cursors on a stack; null means that it is empty and each one set has been
    // taken off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The handler captured fail by reference, so the one already installed throws from now on.
    fail = true;
    // Another region than before, so that the focus really changes and the filter runs again; the
    // error must reach the caller with the cursor already restored.
    EXPECT_THROW(form.FocusTerritory("0700000000"), EDatabaseError);
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace kord
