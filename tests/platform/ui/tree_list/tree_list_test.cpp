/*
 * Checks a tree bound to a memory table: filling, focus, keys, search, reloading and row heights.
 * Load writes rows to a stream and the table reads them; once SetDataSource has bound the tree, it
 * builds its nodes from the records and refills on later loads. Focus runs both ways, since
 * focusing a node moves the table's record and moving the record moves the focus. The fixture
 * leaves the tree unbound so that a test can change rows or styles first, and it logs each focus
 * change in events, which tests clear before the step they check.
 */
#include "platform/ui/tree_list/tree_list.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/core/code_page.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/common/styles.h"
#include "tests/memtable/table_fixtures.h"
#include "tests/platform/ui/painted_texts.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

// The strings are borrowed, so they must last until Load returns. A null parent is written as a
// null value.
struct TerritoryRow {
    const char* id;
    const char* parent;  // none for the country
    const char* name;
};

// The territory table and a tree over it, as the viewer declares the tree.
class TreeListTest : public ::testing::Test {
protected:
    TreeListTest() {
        testing::DeclareTerritoryFields(table);
        Load({{"0000000000", nullptr, "УКРАЇНА"},
              {"0500000000", "0000000000", "Вінницька область"},
              {"0510400000", "0500000000", "м.Жмеринка"},
              {"0520200000", "0500000000", "Барський район"},
              {"0700000000", "0000000000", "Волинська область"},
              {"0710100000", "0700000000", "м.Луцьк"},
              {"8000000000", "0000000000", "м.Київ"},
              {"8036100000", "8000000000", "м.Київ. Голосіївський район"}});
        tree.resize(250, 400);
        tree.SetKeyField("ID");
        tree.SetParentField("ParentID");
        // No test row has -1 as its parent; the country reaches the top because its parent is
        // null.
        tree.SetRootValue(Variant(-1));
        // Column 0 holds the hidden key and column 1 the name, which is why the tests read
        // Texts(1).
        tree.CreateColumn().SetFieldName("ID");
        tree.Columns(0).SetVisible(false);
        tree.CreateColumn().SetFieldName("TerName");
        tree.OptionsView().CellMaxLineCount = 2;
        tree.OptionsBehavior().IncSearch = true;
        tree.OptionsBehavior().IncSearchItem = &tree.Columns(1);
        // Set before any binding, so the focus change caused by the binding itself is logged as
        // well.
        tree.OnFocusedNodeChanged = [this](TcxDBTreeList&, TcxTreeListNode* previous,
                                           TcxTreeListNode* focused) {
            // What the handler sees of the data set: the record of the newly focused node.
            events.push_back({previous != nullptr ? AnsiToUtf8(previous->Texts(1)) : "-",
                              focused != nullptr ? AnsiToUtf8(focused->Texts(1)) : "-",
                              AnsiToUtf8(table.FieldByName("TerName").AsString())});
        };
    }

    // Replaces the table's contents. The values of a row must follow the order of TerritoryDefs:
    // key, parent, name.
    void Load(const std::vector<TerritoryRow>& rows) {
        std::vector<std::vector<Variant>> values;
        for (const TerritoryRow& row : rows) {
            values.push_back({Variant(row.id),
                              row.parent != nullptr ? Variant(row.parent) : Variant::Null(),
                              testing::Ansi(row.name)});
        }
        TMemoryStream stream = testing::WriteStream(testing::TerritoryDefs(), values);
        table.LoadFromStream(stream);
    }

    // Searches all nodes, those under collapsed parents too, and returns the first with that name.
    // An unknown name throws, which fails the test with the name as its message. Tests look nodes
    // up afresh after a reload instead of keeping references.
    TcxTreeListNode& Node(const char* utf8Name) {
        for (int i = 0; i < tree.Nodes().Count(); ++i) {
            if (AnsiToUtf8(tree.Nodes().Nodes(i).Texts(1)) == utf8Name)
                return tree.Nodes().Nodes(i);
        }
        throw std::runtime_error(utf8Name);
    }

    std::vector<std::string> VisibleNames() const {
        std::vector<std::string> names;
        for (const TcxTreeListNode* node : tree.Nodes().VisibleNodes())
            names.push_back(AnsiToUtf8(node->Texts(1)));
        return names;
    }

    // A missing node is written as "-". The last string is the name in the table's current record
    // at the moment of the event, which shows whether the data set had moved by then.
    struct Event {
        std::string previous, focused, current;
        friend bool operator==(const Event&, const Event&) = default;
    };

    // The source takes the table's address, so the table is declared first; both outlive the tree,
    // which is destroyed before them.
    TdxMemData table{"mdRegions"};
    TDataSource source{&table};
    TcxDBTreeList tree;
    std::vector<Event> events;
};

using Strings = std::vector<std::string>;

TEST_F(TreeListTest, FillsWhenBoundAndFocusesTheCurrentRecordOnce) {
    tree.SetDataSource(&source);
    ASSERT_EQ(tree.Nodes().Count(), 8);
    EXPECT_EQ(events, (std::vector<Event>{{"-", "УКРАЇНА", "УКРАЇНА"}}));
    EXPECT_EQ(tree.SelectionCount(), 1);
    EXPECT_EQ(tree.Nodes().TopNodes().size(), 1u);
    EXPECT_EQ(Node("УКРАЇНА").Level(), 0);
    EXPECT_EQ(Node("Вінницька область").Level(), 1);
    EXPECT_EQ(Node("Барський район").Level(), 2);
    EXPECT_EQ(Node("Барський район").Parent(), &Node("Вінницька область"));
    EXPECT_EQ(VisibleNames(), (Strings{"УКРАЇНА"}));
    // With false only this node opens: the three regions appear, while their own children stay
    // hidden.
    tree.Expand(Node("УКРАЇНА"), false);
    EXPECT_EQ(VisibleNames(),
              (Strings{"УКРАЇНА", "Вінницька область", "Волинська область", "м.Київ"}));
}

TEST_F(TreeListTest, TheDataSetMovesBeforeTheFocusEvent) {
    tree.SetDataSource(&source);
    events.clear();
    tree.SetFocusedNode(&Node("м.Луцьк"));
    // The third string is already the new name, so the record had moved when the handler ran.
    EXPECT_EQ(events, (std::vector<Event>{{"УКРАЇНА", "м.Луцьк", "м.Луцьк"}}));
    EXPECT_EQ(AnsiToUtf8(table.FieldByName("TerName").AsString()), "м.Луцьк");
    // The country, its three regions and м.Луцьк; the other two regions stay closed.
    EXPECT_EQ(VisibleNames().size(), 5u);  // the focused node's ancestors opened
    // Moving the data set moves the focus too.
    events.clear();
    table.First();
    EXPECT_EQ(tree.FocusedNode(), &Node("УКРАЇНА"));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TreeListTest, IncrementalSearchOpensCollapsedNodesToShowAMatch) {
    tree.SetDataSource(&source);
    tree.setFocus();
    events.clear();
    // The match ignores case. The letters arrive one by one, and "м." already fits м.Жмеринка, so
    // the focus may stop there on the way; this is why only the last event is checked below.
    testing::Type(tree, QString::fromUtf8("м.лу"));
    EXPECT_EQ(AnsiToUtf8(tree.FocusedNode()->Texts(1)), "м.Луцьк");
    EXPECT_TRUE(Node("Волинська область").Expanded());
    EXPECT_EQ(AnsiToUtf8(tree.IncSearchText()), "м.лу");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().current, "м.Луцьк");
    // From the focused node on, wrapping round: the next "м." after Луцьк is Київ.
    testing::Key(tree, Qt::Key_Escape);
    // Escape ended the earlier search; without it these letters would be added to "м.лу".
    testing::Type(tree, QString::fromUtf8("м.к"));
    EXPECT_EQ(AnsiToUtf8(tree.FocusedNode()->Texts(1)), "м.Київ");
    // These letters continue "м.к". At "м.київ. г" the city itself no longer matches and the focus
    // moves on to its district.
    testing::Type(tree, QString::fromUtf8("иїв. г"));
    EXPECT_EQ(AnsiToUtf8(tree.FocusedNode()->Texts(1)), "м.Київ. Голосіївський район");
    testing::Type(tree, QString::fromUtf8("ж"));  // nothing begins so: the focus stays
    EXPECT_EQ(AnsiToUtf8(tree.FocusedNode()->Texts(1)), "м.Київ. Голосіївський район");
}

TEST_F(TreeListTest, KeysWalkExpandAndCollapse) {
    tree.SetDataSource(&source);
    testing::Key(tree, Qt::Key_Right);  // opens the country
    EXPECT_TRUE(Node("УКРАЇНА").Expanded());
    testing::Key(tree, Qt::Key_Right);  // then goes to its first child
    EXPECT_EQ(tree.FocusedNode(), &Node("Вінницька область"));
    // Down walks visible nodes only: the first region is closed, so its children are passed over.
    testing::Key(tree, Qt::Key_Down);
    EXPECT_EQ(tree.FocusedNode(), &Node("Волинська область"));
    // Incremental search is on, yet plus and minus must act on the node and not start a search.
    testing::Key(tree, Qt::Key_Plus, "+");
    testing::Key(tree, Qt::Key_Down);
    EXPECT_EQ(tree.FocusedNode(), &Node("м.Луцьк"));
    testing::Key(tree, Qt::Key_Left);  // to the parent
    EXPECT_EQ(tree.FocusedNode(), &Node("Волинська область"));
    testing::Key(tree, Qt::Key_Minus, "-");
    EXPECT_FALSE(Node("Волинська область").Expanded());
    testing::Key(tree, Qt::Key_End);
    // The last visible node is the city, because its district is still hidden under it.
    EXPECT_EQ(tree.FocusedNode(), &Node("м.Київ"));
    // Collapsing an ancestor of the focused node focuses the ancestor.
    tree.SetFocusedNode(&Node("Барський район"));
    // With true the descendants collapse too. The region had been opened by focusing the district
    // inside it.
    tree.Collapse(Node("УКРАЇНА"), true);
    EXPECT_EQ(tree.FocusedNode(), &Node("УКРАЇНА"));
    EXPECT_FALSE(Node("Вінницька область").Expanded());
}

TEST_F(TreeListTest, RefillingKeepsTheFocusAndExpansionByKey) {
    tree.SetDataSource(&source);
    tree.SetFocusedNode(&Node("Барський район"));
    events.clear();
    // The tree is bound, so this load alone refills it. The five records left out lose their
    // nodes, and the kept keys let the region be found again and stay open.
    Load({{"0000000000", nullptr, "УКРАЇНА"},
          {"0500000000", "0000000000", "Вінницька область"},
          {"0520200000", "0500000000", "Барський район"}});
    EXPECT_EQ(tree.Nodes().Count(), 3);
    EXPECT_TRUE(Node("Вінницька область").Expanded());
    // Loading moves the data set to its first record, and the focus goes with it.
    ASSERT_FALSE(events.empty());
    // Compared with the table's own current record, so the check is that focus and record agree
    // after the load.
    EXPECT_EQ(events.back().focused, AnsiToUtf8(table.FieldByName("TerName").AsString()));
    table.Close();
    EXPECT_EQ(tree.Nodes().Count(), 0);
    EXPECT_EQ(tree.FocusedNode(), nullptr);
    // Closing the table leaves nothing to focus, and that is reported as an event too.
    EXPECT_EQ(events.back().focused, "-");
}

TEST_F(TreeListTest, RecordsWithoutAParentAndLoopsStandAtTheTop) {
    // B names a parent that does not exist and C names itself, so both stand at the top beside A.
    // D and E name each other: D goes under E, and E is left without a parent. F is an ordinary
    // child of A.
    Load({{"A", nullptr, "перший"},
          {"B", "Z", "без батька"},
          {"C", "C", "сам собі"},
          {"D", "E", "коло 1"},
          {"E", "D", "коло 2"},
          {"F", "A", "дитина"}});
    tree.SetDataSource(&source);
    Strings top;
    for (const TcxTreeListNode* node : tree.Nodes().TopNodes())
        top.push_back(AnsiToUtf8(node->Texts(1)));
    // The record that would close the loop stands at the top, the other under it.
    EXPECT_EQ(top, (Strings{"перший", "без батька", "сам собі", "коло 2"}));
    EXPECT_EQ(Node("коло 1").Parent(), &Node("коло 2"));
    EXPECT_EQ(Node("дитина").Level(), 1);
}

TEST_F(TreeListTest, LongNamesWrapToTwoLinesAndTheRestIsCut) {
    Load({{"0000000000", nullptr, "УКРАЇНА"},
          {"1", "0000000000",
           "м.Сімферополь. Залізничний район міста, дуже довга назва для вузького дерева, яка "
           "не вміщується навіть у два рядки"}});
    // The narrow width makes the long name need more than the two lines that the fixture allows.
    tree.resize(180, 300);
    tree.SetDataSource(&source);
    tree.Expand(Node("УКРАЇНА"), false);
    const auto rows = tree.VisibleRows();
    ASSERT_EQ(rows.size(), 2u);
    // A row is its lines plus 5 pixels. If the one-line row were 18 high, a line would be 13 and
    // the two-line row 31.
    EXPECT_EQ(rows[1].bounds.height(), 2 * (rows[0].bounds.height() - 5) + 5);
    EXPECT_TRUE(rows[1].textCut);
    EXPECT_FALSE(rows[0].textCut);
}

// The focused node is painted in the bold selection style: its row takes the lines the bold
// text needs, and the heights follow the focus.
TEST_F(TreeListTest, TheFocusedNodeIsAsTallAsItsBoldLines) {
    TcxStyleRepository styles;
    TcxStyle& select = styles.CreateStyle("sSelect");
    select.SetFont(MakeFont("Tahoma", 8, {TFontStyle::fsBold}));
    tree.Styles().Selection = &select;
    // Set for both states, so the bold font applies whether or not the tree has keyboard focus.
    tree.Styles().Inactive = &select;
    tree.SetTreeFont(MakeFont("Tahoma", 8));
    const QFontMetrics plain(ScreenFont(MakeFont("Tahoma", 8)));
    const QFontMetrics bold(ScreenFont(select.Font()));
    tree.resize(220, 300);
    // A first load with a short name, only to measure how wide the text of a child row is.
    Load({{"0000000000", nullptr, "УКРАЇНА"}, {"1", "0000000000", "ш"}});
    tree.SetDataSource(&source);
    tree.Expand(Node("УКРАЇНА"), false);
    const int width = tree.VisibleRows().at(1).text.width() - 4;  // inside the text margins
    // A name of one plain line that needs a second one in bold.
    std::string name = "м.Жмеринка";
    while (bold.horizontalAdvance(QString::fromUtf8("А " + name)) <= width) name += " ш";
    // The loop above stopped at the first length that is too wide in bold. This makes sure the
    // same length still fits one line in the plain font, since the height checks below rest on
    // that difference.
    ASSERT_LE(plain.horizontalAdvance(QString::fromUtf8("Б " + name)), width);
    // Two names of nearly equal width that differ in the first letter, so that Node can tell them
    // apart.
    const std::string first = "А " + name, second = "Б " + name;
    Load({{"0000000000", nullptr, "УКРАЇНА"},
          {"1", "0000000000", first.c_str()},
          {"2", "0000000000", second.c_str()}});
    tree.SetDataSource(&source);
    // Each name is focused in turn, so both rows are measured bold and plain, and the row that
    // loses the focus must shrink back.
    for (const std::string& focused : {first, second}) {
        SCOPED_TRACE(focused);
        tree.SetFocusedNode(&Node(focused.c_str()));
        const auto rows = tree.VisibleRows();
        ASSERT_EQ(rows.size(), 3u);
        // Starts at 1 because row 0 is the country, which is never focused here.
        for (size_t i = 1; i < rows.size(); ++i) {
            const bool isFocused = rows[i].node == tree.FocusedNode();
            EXPECT_EQ(rows[i].bounds.height(),
                      isFocused ? 2 * bold.height() + 5 : plain.height() + 5);
            EXPECT_FALSE(rows[i].textCut);
        }
        // A wrapped name is painted in pieces that may break at a space, so the pieces are joined
        // and spaces dropped on both sides of the comparison. Character 0x2026 is the ellipsis
        // that would show a cut text.
        QString painted = testing::PaintedTexts::Of(tree).join(QString()).remove(' ');
        EXPECT_FALSE(painted.contains(QChar(0x2026))) << painted.toStdString();
        EXPECT_TRUE(painted.contains(QString::fromUtf8(first).remove(' ')));
        EXPECT_TRUE(painted.contains(QString::fromUtf8(second).remove(' ')));
    }
}

}  // namespace
}  // namespace kord
