// The fields a pass over the records looks up by name, remembered while the pass runs: a filter
// handler asks for the same few names for every record, and the fields of an open data set do not
// change meanwhile. Outside a pass nothing is remembered, so a renamed field is always found.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kord {

class TField;

class TFieldNameCache {
public:
    // Passes may nest; the names are forgotten when the outermost one ends.
    void BeginPass() { ++passes_; }
    void EndPass() {
        if (--passes_ == 0) count_ = 0;
    }

    // The field found for exactly this name earlier in the pass, or none.
    TField* Find(std::string_view name) const {
        for (size_t i = 0; i < count_; ++i) {
            if (entries_[i].name == name) return entries_[i].field;
        }
        return nullptr;
    }
    void Remember(std::string_view name, TField* field) {
        if (passes_ == 0) return;
        entries_[next_] = {std::string(name), field};
        next_ = (next_ + 1) % kEntries;
        if (count_ < kEntries) ++count_;
    }

private:
    static constexpr size_t kEntries = 8;
    struct Entry {
        std::string name;
        TField* field = nullptr;
    };
    std::array<Entry, kEntries> entries_;
    size_t count_ = 0;
    size_t next_ = 0;
    int passes_ = 0;
};

}  // namespace kord
