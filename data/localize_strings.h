// The table of Ukrainian interface texts that the data module installs at its creation
// (TDataM::LocalizeStrings): pairs of a component text's key and its replacement, run in order
// through cxSetResourceString, so that a key named twice keeps its later text.
#pragma once

#include <span>

#include "platform/core/resource_strings.h"

namespace kord {

struct TLocalizedString {
    const TcxResourceString& key;
    // UTF-8, registered in Windows-1251; kBuiltInText registers the key's own built-in text.
    const char* text;
};

inline constexpr const char* kBuiltInText = nullptr;

// Every pair in the order LocalizeStrings registers them.
std::span<const TLocalizedString> LocalizedStrings();

}  // namespace kord
