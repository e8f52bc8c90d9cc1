/*
 * Assembles the main window over a data module and hands its toolbar actions to their handlers.
 * The constructor has the data module's pictures and styles filled first, then lays out the tree,
 * the splitter and the group box, adds the pages and the features that hang on them, and calls
 * FormCreate last, so that loading meets a finished window. A failed load is shown and recorded in
 * terminateRequested_ rather than thrown. Each show or move of the window adjusts its minimum size
 * to the frame around it.
 */
#include "app/shell/main_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

#include "app/export_command/excel_export_command.h"
#include "app/shell/data_module_components.h"
#include "app/shell/main_form_features.h"
#include "app/shell/pictures.h"
#include "app/shell/table_loading.h"
#include "app/texts/shell_texts.h"
#include "data/data_module.h"
#include "dialogs/about_box.h"
#include "dialogs/message_dialog.h"
#include "platform/core/code_page.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/common/ukrainian_extras.h"
#include "platform/ui/shell/image_list.h"

namespace kord {

namespace {

constexpr int kTreeWidth = 273;
constexpr int kSplitterWidth = 8;
constexpr int kToolbarHeight = 28;
// The smallest window, its frame included.
constexpr QSize kMinimumWindowSize(800, 600);

// Pictures of the data module's image list IL.
constexpr int kExitPicture = 0;
constexpr int kSpreadsheetPicture = 1;
constexpr int kAboutPicture = 2;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

// Wraps the directory in a table source and delegates, so both ways of opening the window share
// one constructor body.
TMainForm::TMainForm(TDataM& dataM, const ResourceDirectory& resources)
    : TMainForm(dataM, std::make_shared<const TTableSource>(resources)) {}

// The action members are references into al and alTables, so those lists must stay declared, and
// thus initialised, before them. FillDataModuleComponents has to run here, ahead of the body,
// because the body takes IL out of the data module.
TMainForm::TMainForm(TDataM& dataM, std::shared_ptr<const TTableSource> tables)
    : acExcel(al.CreateAction("acExcel")),
      acAbout(al.CreateAction("acAbout")),
      acExit(al.CreateAction("acExit")),
      acGenerate(al.CreateAction("acGenerate")),
      acOpenTables(alTables.CreateAction("acOpenTables")),
      bm(*this),
      dataM_(dataM),
      tables_(std::move(tables)),
      styles_(FillDataModuleComponents(dataM)) {
    // Our components' own texts that the data module's table does not name, and the window's.
    LocalizeComponentExtras();
    LocalizeShellTexts();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(Text("Результати КОРД 2010"));
    setWindowIcon(WindowIcon());
    setFont(ScreenFont(MakeFont("Tahoma", 8)));
    setMinimumSize(kMinimumWindowSize);
    resize(792, 566);

    CreateToolbar(*dataM.IL.Get<TImageList>());
    CreateTablesCommand();
    SD.Title = Text("Файл Excel");
    SD.DefaultExt = QStringLiteral("xls");

    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // These controls are members that also get a Qt parent. They are destroyed before the
    // QMainWindow base deletes its children, and a dying widget leaves its parent, so the client
    // never deletes them a second time.
    tlRegions.setParent(client);
    cxSplitter1.setParent(client);
    gb.setParent(client);
    layout->addWidget(&tlRegions);
    layout->addWidget(&cxSplitter1);
    layout->addWidget(&gb, 1);
    tlRegions.setFixedWidth(kTreeWidth);
    cxSplitter1.setFixedWidth(kSplitterWidth);
    cxSplitter1.SetControl(&tlRegions);
    gb.SetLookAndFeel({TcxLookAndFeelKind::lfOffice11, true});
    auto* boxLayout = new QVBoxLayout(&gb);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    pcGrid.setParent(&gb);
    boxLayout->addWidget(&pcGrid);

    CreateTerritoryTree();
    CreateSubjectPages();
    // Must follow CreateToolbar and CreateSubjectPages: the features look up the Exit button, the
    // views and the popup menus in their constructor. They also put the chart panel into
    // boxLayout, after pcGrid.
    features_ = std::make_unique<TMainFormFeatures>(*this, dataM, *boxLayout);
    CreateKeys();
    // Typing at once searches the tree.
    tlRegions.setFocus();
    FormCreate();
}

// Defined here, where TMainFormFeatures is complete: the header only declares it, and unique_ptr
// needs the full type to destroy it.
TMainForm::~TMainForm() = default;

TSearchField& TMainForm::SearchField() const {
    return features_->SearchField();
}

TBandChart& TMainForm::Chart() const {
    return features_->Chart();
}

bool TMainForm::event(QEvent* event) {
    // The base class handles the event first and its answer is returned unchanged; adjusting the
    // size consumes nothing.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Move) KeepMinimumWindowSize();
    return handled;
}

// Qt's minimum size is the client area's; the window's is the client's with the frame the window
// system puts round it, known once the window is on screen. Without this a maximized window on a
// desktop of the minimum size would reach below the screen by the height of its title bar.
void TMainForm::KeepMinimumWindowSize() {
    // With a client of 1000 by 700 in a frame of 1016 by 739 the difference is 16 by 39, and the
    // client's minimum becomes 784 by 561. Without a frame it stays 800 by 600.
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize(kMinimumWindowSize - frame);
}

void TMainForm::CreateToolbar(const TImageList& pictures) {
    al.SetImages(&pictures);
    acExcel.SetCaption(Text("Експорт в MS EXCEL"));
    acExcel.SetHint(Text("Експорт в MS EXCEL"));
    acExcel.SetImageIndex(kSpreadsheetPicture);
    acExcel.OnExecute = [this](TAction& sender) { acExcelExecute(sender); };
    acAbout.SetHint(Text("Про нас..."));
    acAbout.SetImageIndex(kAboutPicture);
    acAbout.OnExecute = [this](TAction& sender) { acAboutExecute(sender); };
    acExit.SetCaption(Text("Вихід"));
    acExit.SetHint(Text("Вихід"));
    acExit.SetImageIndex(kExitPicture);
    acExit.OnExecute = [this](TAction& sender) { acExitExecute(sender); };
    acGenerate.SetCaption(QStringLiteral("acGenerate"));
    acGenerate.SetShortCut(QKeySequence(Qt::Key_F10));
    acGenerate.OnExecute = [this](TAction& sender) { acGenerateExecute(sender); };
    al.AddTo(*this);

    bmBar1 = &bm.AddBar("bmBar1", Text("Загальне"), kToolbarHeight);
    bmBar1->AddButton("dxBarButton1", acExcel, TdxBarPaintStyle::psCaptionGlyph);
    bmBar1->AddButton("dxBarButton3", acAbout, TdxBarPaintStyle::psStandard, {.BeginGroup = true});
    // The features find this button by its name to place the search field before it, so the name
    // must match there.
    bmBar1->AddButton("dxBarButton2", acExit, TdxBarPaintStyle::psStandard, {.AlignRight = true});
}

// The three steps build on one another, and an exception in one skips the rest. The constructor
// still completes after a failure, so its caller has to ask TerminateRequested.
void TMainForm::FormCreate() {
    try {
        LoadTables(dataM_, *tables_);
        OpenLoadedTables();
        ShowWhatTheTablesAre();
    } catch (const std::exception& error) {
        ShowError(TablesLoadFailureText(error, *tables_));
        terminateRequested_ = true;
    }
}

void TMainForm::acExcelExecute(TAction&) {
    // Without an active page the export gets an empty page caption.
    const TcxTabSheet* page = pcGrid.ActivePage();
    ExcelExportExecute(this, GridOfPage(Grids(), pcGrid.ActivePageIndex()),
                       page != nullptr ? page->Caption() : QString(), gb.Caption(),
                       SaveDialogExportCommandUi(SD));
}

void TMainForm::acAboutExecute(TAction&) {
    TfrmAbout::ShowAbout();
}

void TMainForm::acExitExecute(TAction&) {
    close();
}

void TMainForm::acGenerateExecute(TAction&) {}

}  // namespace kord
