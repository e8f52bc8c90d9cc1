// Positions of names, letter case ignored as field names are matched (Windows-1251 upper case):
// a look-up takes the same time however many names there are. Fields and field definitions find
// themselves by name through it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace kord {

class NameIndex {
public:
    static constexpr int kNone = -1;

    // Keeps an earlier position of the same name: a look-up finds the first.
    void Add(std::string_view name, int position);
    int Find(std::string_view name) const;  // kNone when no name matches
    void Clear() { positions_.clear(); }

private:
    struct CaseIgnoringHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct CaseIgnoringEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, int, CaseIgnoringHash, CaseIgnoringEqual> positions_;
};

}  // namespace kord
