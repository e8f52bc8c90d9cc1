// The tables the main window shows: loaded from the program's own or from a folder, checked as
// they load, and said for what they are. The program's own tables are made-up samples, and the
// window says so where nobody can miss it, as does every workbook exported from them; tables a
// kord-import wrote name their year and files in the title. Ctrl+O opens another folder of tables
// in place of those shown, which stay when the folder's do not load.
#include <QDir>
#include <QFileDialog>
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "app/shell/main_form.h"
#include "app/shell/main_form_features.h"
#include "app/shell/table_loading.h"
#include "data/data_module.h"
#include "data/table_declarations.h"
#include "data/table_load_error.h"
#include "data/table_preparation.h"
#include "dialogs/message_dialog.h"
#include "platform/core/code_page.h"
#include "platform/ui/shell/screen_cursor.h"

namespace kord {
namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The tables in the order the start loads them, as data/subject_tables.def gives it: the
// territory and school-type tables, then every per-school and every per-district table in the
// subjects' page order.
std::array<TdxMemData*, kTableCount> LoadOrder(TDataM& data) {
    const auto subjects = data.Subjects();
    std::array<TdxMemData*, kTableCount> order{&data.mdRegions, &data.mdSCType};
    for (size_t page = 0; page < kSubjectCount; ++page) {
        order[2 + page] = &subjects[page].perSchool;
        order[2 + kSubjectCount + page] = &subjects[page].perDistrict;
    }
    return order;
}

// The resource a table loads from, found whatever the case: its name, or the one the start writes
// for it (KORD_START_RESOURCE_NAME in data/subject_tables.def: "mdEng_A" for mdENG_A).
std::string ResourceOf(const TdxMemData& table) {
    for (const TStartResourceName& named : kStartResourceNames)
        if (named.table == table.Name()) return std::string(named.resource);
    return table.Name();
}

}  // namespace

void CheckTables(const TTableSource& tables) {
    std::vector<std::unique_ptr<TdxMemData>> checks;
    std::vector<TTableLoad> loads;
    const auto add = [&](const std::string& resource, void (*declare)(TdxMemData&)) {
        TdxMemData& check = *checks.emplace_back(std::make_unique<TdxMemData>("md" + resource));
        declare(check);
        loads.push_back({resource, &check});
    };
    add("MDREGIONS", &DeclareTerritoryFields);
    add("MDSCTYPE", &DeclareSchoolTypeFields);
    for (const TSubject& subject : kSubjects)
        add(ResourceName(subject.perSchoolTable), &DeclareResultFields);
    for (const TSubject& subject : kSubjects)
        add(ResourceName(subject.perDistrictTable), &DeclareResultFields);
    // Decoded on several threads as the start decodes them; each check is let go once it loaded.
    PrepareTablesInParallel(loads, tables.Resources());
    for (size_t i = 0; i < loads.size(); ++i) {
        TDataM::LoadTableFromResource(loads[i].resource, *loads[i].table, tables.Resources());
        checks[i].reset();
    }
}

QString TablesLoadFailureText(const std::exception& error, const TTableSource& tables) {
    QString text = Text("Помилка завантаження даних! Вибачте...");
    if (const auto* table = dynamic_cast<const ETableLoadError*>(&error))
        text += Text("\nТаблиця ") + QString::fromStdString(tables.Location(table->Resource())) +
                Text(": ") + QString::fromStdString(table->Cause());
    return text;
}

void TMainForm::LoadTables(TDataM& dataM, const TTableSource& tables) {
    std::vector<TTableLoad> loads;
    for (TdxMemData* table : LoadOrder(dataM)) loads.push_back({ResourceOf(*table), table});
    // The streams are decoded on several threads first; the loads then run in their order.
    PrepareTablesInParallel(loads, tables.Resources());
    for (const TTableLoad& load : loads)
        TDataM::LoadTableFromResource(load.resource, *load.table, tables.Resources());
    // The program's own streams are read once: their pages would only take memory from here on.
    for (const TTableLoad& load : loads) {
        if (const ResourceEntry* entry = tables.Resources().Find(load.resource, RT_RCDATA))
            ReleaseEmbeddedPages(*entry);
    }
}

void TMainForm::OpenLoadedTables() {
    TDataM& data = dataM_;
    const auto subjects = data.Subjects();
    // The per-school tables the start leaves closed until filtering is switched on are those of
    // KORD_START_LEAVES_CLOSED in data/subject_tables.def.
    for (const TSubjectTables& tables : subjects) {
        if (std::find(kStartLeavesClosed.begin(), kStartLeavesClosed.end(),
                      tables.perSchool.Name()) == kStartLeavesClosed.end())
            tables.perSchool.Open();
    }
    // Filtering goes on in the order the views are re-attached, English fourth.
    for (size_t page : ReattachOrder()) subjects[page].perSchool.SetFiltered(true);
    for (size_t page : ReattachOrder()) subjects[page].perDistrict.Open();
    for (size_t page : ReattachOrder()) subjects[page].perDistrict.SetFiltered(true);
    data.mdRegions.Open();
    data.mdSCType.Open();
    if (tlRegions.SelectionCount() == 1) tlRegions.Expand(*tlRegions.FocusedNode(), false);
}

void TMainForm::ShowWhatTheTablesAre() {
    QString title = Text("Результати КОРД 2010");
    QString notice;
    std::string exportNote;
    bool samples = false;
    if (const std::optional<TTablesDescription>& description = tables_->Description()) {
        const std::string text = TablesNotice(*description);
        samples = description->kind == TTablesKind::Samples;
        notice = QString::fromStdString(text);
        if (samples) {
            exportNote = Utf8ToAnsi(text);
        } else {
            title += Text(" — ") + notice;
            notice[0] = notice[0].toUpper();
        }
    }
    setWindowTitle(title);
    gb.SetNotice(notice, samples);
    for (TcxGrid* grid : Grids()) grid->SetExportNote(exportNote);
}

void TMainForm::CreateTablesCommand() {
    acOpenTables.SetCaption(Text("Відкрити теку таблиць..."));
    acOpenTables.SetHint(Text("Відкрити таблиці, які записав kord-import"));
    acOpenTables.SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_O));
    acOpenTables.OnExecute = [this](TAction& sender) { acOpenTablesExecute(sender); };
    alTables.AddTo(*this);
    ChooseTablesFolder = [this](QWidget* parent) {
        const QString start = tables_->Folder().empty()
                                  ? QDir::homePath()
                                  : QString::fromStdString(tables_->Folder().string());
        return QFileDialog::getExistingDirectory(parent, Text("Тека таблиць"), start);
    };
}

void TMainForm::acOpenTablesExecute(TAction&) {
    const QString folder = ChooseTablesFolder(this);
    if (!folder.isEmpty()) OpenTablesFolder(folder.toStdString());
}

bool TMainForm::OpenTablesFolder(const std::filesystem::path& folder) {
    std::shared_ptr<const TTableSource> tables;
    try {
        tables = TTableSource::FromFolder(folder);
    } catch (const ETableFolderError& error) {
        ShowError(QString::fromStdString(error.what()), this);
        return false;
    }
    return OpenTables(std::move(tables));
}

bool TMainForm::OpenTables(std::shared_ptr<const TTableSource> tables) {
    SetScreenCursor(crSQLWait);
    try {
        CheckTables(*tables);
    } catch (const std::exception& error) {
        SetScreenCursor(crDefault);
        ShowError(TablesLoadFailureText(error, *tables), this);
        return false;
    }
    // The views leave the tables while they change, as the country shows none.
    TerLevel = 0;
    SwitchDataSources();
    tables_ = std::move(tables);
    features_->TablesReplaced();
    bool loaded = true;
    try {
        LoadTables(dataM_, *tables_);
        OpenLoadedTables();
    } catch (const std::exception& error) {
        // Checked a moment ago, they load; only memory running out could stop them now.
        SetScreenCursor(crDefault);
        ShowError(TablesLoadFailureText(error, *tables_), this);
        loaded = false;
    }
    ShowWhatTheTablesAre();
    FocusTerritory("0000000000");
    SetScreenCursor(crDefault);
    return loaded;
}

}  // namespace kord
