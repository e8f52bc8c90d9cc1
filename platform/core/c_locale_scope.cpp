#include "platform/core/c_locale_scope.h"

#include <stdexcept>

namespace kord {
namespace {

// Made once and kept for the process: a locale object may be used by any thread.
locale_t ClassicLocale() {
    static const locale_t classic = [] {
        const locale_t made = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (made == static_cast<locale_t>(nullptr)) throw std::runtime_error("no C locale");
        return made;
    }();
    return classic;
}

}  // namespace

CLocaleScope::CLocaleScope() : previous_(::uselocale(ClassicLocale())) {}

CLocaleScope::~CLocaleScope() {
    ::uselocale(previous_);
}

}  // namespace kord
