// The components' built-in texts and their overrides. Every text a component shows is a key with
// a built-in English text; the program replaces texts once at start (cxSetResourceString) and the
// components read them afresh wherever they show one (cxGetResourceString), so a replacement made
// before a window exists reaches every window. Keys are identified by their object, not by their
// text: equal English texts of different areas are different keys.
//
// Any layer may declare keys of its own and read them: the grid's, the editors' and the export's
// texts are all replaced through this one table.
#pragma once

#include <string>
#include <string_view>

namespace kord {

struct TcxResourceString {
    const char* builtIn;  // ASCII, so equally valid as Windows-1251
};

// From now on the key reads `text` (Windows-1251); a later call for the same key replaces it.
void cxSetResourceString(const TcxResourceString& key, std::string_view text);
// The key's current text (Windows-1251): the last replacement, or the built-in text.
std::string cxGetResourceString(const TcxResourceString& key);
// The same text in UTF-8, as exception messages carry it.
std::string ResourceText(const TcxResourceString& key);

}  // namespace kord
