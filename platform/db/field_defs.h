// Field definitions: what the storage holds (name, type, size, required), as opposed to the field
// objects through which it is read. A data set derives its definitions when it opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field_types.h"
#include "platform/db/name_index.h"

namespace kord {

struct TFieldDef {
    std::string name;
    TFieldType dataType = TFieldType::ftUnknown;
    int size = 0;
    bool required = false;
    int fieldNo = 0;  // 1-based position among the definitions
};

class TFieldDefs {
public:
    void Clear() {
        defs_.clear();
        positions_.Clear();
    }
    TFieldDef& Add(std::string name, TFieldType type, int size, bool required);
    const TFieldDef* Find(std::string_view name) const;  // ignoring letter case
    int Count() const { return static_cast<int>(defs_.size()); }
    const TFieldDef& operator[](int index) const { return defs_[static_cast<size_t>(index)]; }
    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<TFieldDef> defs_;
    NameIndex positions_;
};

}  // namespace kord
