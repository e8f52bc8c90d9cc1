// The main window over the embedded tables, created as the viewer creates it, and what the tests
// read back from it: the rows a grid shows and the rows a table holds for a territory.
#pragma once

#include <QApplication>
#include <set>
#include <string>
#include <vector>

#include "app/shell/main_form.h"
#include "data/data_module.h"
#include "platform/core/code_page.h"
#include "platform/core/resources.h"

namespace kord::testing {

inline std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The record numbers of the rows a view shows.
inline std::multiset<std::string> ShownRecIds(const TcxGridDBBandedTableView& view) {
    std::multiset<std::string> ids;
    const TcxGridColumn& recId = *view.FindColumnByFieldName("RecId");
    for (int row = 0; row < view.RecordCount(); ++row)
        ids.insert(view.DisplayText(view.Records(row), recId));
    return ids;
}

// The record numbers of the rows of the resource `resource` whose `field` is `code`, read from a
// table of its own, loaded without a filter.
inline std::multiset<std::string> RecIdsWhere(const std::string& resource, const char* field,
                                              const std::string& code) {
    TDataM reference;
    TdxMemData& table = *reference.FindTable("mdUKR");
    table.SetOnFilterRecord(nullptr);
    TDataM::LoadTableFromResource(resource, table);
    std::multiset<std::string> ids;
    for (table.First(); !table.Eof(); table.Next()) {
        if (table.FieldByName(field).AsString() == code)
            ids.insert(table.FieldByName("RecId").AsString());
    }
    return ids;
}

// A directory of the program's resources without those named.
inline ResourceDirectory ProgramResourcesWithout(const std::vector<std::string>& names) {
    ResourceDirectory resources;
    for (const ResourceEntry& entry : ProgramResources().Entries()) {
        bool dropped = false;
        for (const std::string& name : names) dropped = dropped || entry.name == name;
        if (!dropped) resources.Add(entry);
    }
    return resources;
}

// A module and a window as the viewer creates them; the window is shown, at a fixed size.
struct MainFormFixture {
    explicit MainFormFixture(const ResourceDirectory& resources = ProgramResources())
        : form(dataM, resources) {
        form.resize(1280, 800);
        form.show();
        QApplication::processEvents();
    }
    ~MainFormFixture() { TerLevel = 0; }

    TDataM dataM;
    TMainForm form;
};

}  // namespace kord::testing
