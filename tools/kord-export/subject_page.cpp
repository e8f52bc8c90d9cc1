#include "tools/kord-export/subject_page.h"

#include <algorithm>
#include <cctype>

#include "app/subject_view/subject_view.h"
#include "data/subjects.h"
#include "platform/core/code_page.h"

namespace kord {

namespace {

const char* const kCountryParent = "0000000000";

std::string TextOf(const Variant& value) {
    return value.IsNull() || value.IsEmpty() ? std::string() : value.AsAnsiString();
}

}  // namespace

std::optional<int> SubjectPageIndex(const std::string& code) {
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (size_t page = 0; page < kSubjects.size(); ++page)
        if (kSubjects[page].code == upper) return static_cast<int>(page);
    return std::nullopt;
}

TSubjectPageSession::TSubjectPageSession(int pageIndex)
    : pageIndex_(pageIndex),
      styles_(CreateGridStyles(repository_)),
      view_(&CreateSubjectView(grid_, pageIndex, styles_, module_.dsSCType)) {
    const TSubjectTables tables = module_.Subjects()[static_cast<size_t>(pageIndex)];
    for (TdxMemData* table :
         {&module_.mdRegions, &module_.mdSCType, &tables.perSchool, &tables.perDistrict})
        TDataM::LoadTableFromResource(ResourceName(table->Name()), *table);
    tables.perSchool.SetFiltered(true);
    tables.perDistrict.SetFiltered(true);
    // The tree focuses the country when it fills.
    FocusTerritory(kCountryParent);
}

std::string TSubjectPageSession::PageCaption() const {
    return std::string(kSubjects[static_cast<size_t>(pageIndex_)].caption);
}

bool TSubjectPageSession::FocusTerritory(const std::string& id) {
    TdxMemData& regions = module_.mdRegions;
    if (!regions.Locate("ID", Variant(id), {})) return false;
    const std::string name = TextOf(regions.FieldByName("TerName").Value());
    const std::string parent = TextOf(regions.FieldByName("ParentID").Value());
    if (parent.empty()) {
        TerLevel = 0;
        territoryCaption_ = AnsiToUtf8(name);
    } else if (parent == kCountryParent) {
        TerLevel = 1;
        territoryCaption_ = AnsiToUtf8(name);
    } else {
        TerLevel = 2;
        const std::string region = TextOf(regions.Lookup("ID", Variant(parent), "TerName"));
        territoryCaption_ = AnsiToUtf8(region + ", " + name);
    }
    view_->Bands(0).SetCaption(
        Utf8ToAnsi(TerLevel == 2 ? kSchoolBandCaption : kDistrictBandCaption));
    SwitchDataSource();
    return true;
}

void TSubjectPageSession::SwitchDataSource() {
    const TSubjectTables tables = module_.Subjects()[static_cast<size_t>(pageIndex_)];
    view_->DataController().SetDataSource(nullptr);
    if (TerLevel != 1 && TerLevel != 2) return;
    TdxMemData& table = TerLevel == 1 ? tables.perDistrict : tables.perSchool;
    table.DisableControls();
    view_->DataController().SetDataSource(TerLevel == 1 ? &tables.perDistrictSource
                                                        : &tables.perSchoolSource);
    table.RefreshFilter();
    table.EnableControls();
}

void TSubjectPageSession::LayOut(int width, int height) {
    grid_.resize(width, height);
    view_->LayoutChanged();
}

}  // namespace kord
