#include "platform/db/field_defs.h"

#include "platform/core/code_page.h"

namespace kord {

TFieldDef& TFieldDefs::Add(std::string name, TFieldType type, int size, bool required) {
    defs_.push_back(
        TFieldDef{std::move(name), type, size, required, static_cast<int>(defs_.size()) + 1});
    return defs_.back();
}

const TFieldDef* TFieldDefs::Find(std::string_view name) const {
    for (const TFieldDef& def : defs_) {
        if (SameAnsiText(def.name, name)) return &def;
    }
    return nullptr;
}

}  // namespace kord
