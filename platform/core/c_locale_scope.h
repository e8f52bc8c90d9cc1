// The C library formats and reads numbers in the process locale, which a Qt program takes from the
// environment: under uk_UA a double prints as "25,7143". Code that hands numbers to a library
// writing a file format (where the decimal separator is always a point) runs inside this scope,
// which switches the calling thread to the "C" locale and back; other threads keep theirs.
#pragma once

#include <locale.h>

namespace kord {

class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

}  // namespace kord
