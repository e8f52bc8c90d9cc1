/*
 * Indexes each definition's name by its place in the vector, so Find goes from name to position to
 * definition.
 */
#include "platform/db/field_defs.h"

namespace kord {

TFieldDef& TFieldDefs::Add(std::string name, TFieldType type, int size, bool required) {
    const int position = static_cast<int>(defs_.size());
    // Must come before the push_back, which moves the name away.
    positions_.Add(name, position);
    defs_.push_back(TFieldDef{std::move(name), type, size, required, position + 1});
    // The reference holds until a later Add makes the vector reallocate.
    return defs_.back();
}

const TFieldDef* TFieldDefs::Find(std::string_view name) const {
    const int position = positions_.Find(name);
    return position == NameIndex::kNone ? nullptr : &defs_[static_cast<size_t>(position)];
}

}  // namespace kord
