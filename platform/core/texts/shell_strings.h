// Built-in texts of the window's controls: the names screen readers give to the buttons that the
// controls make for themselves. Keys of the program's text-override table with English texts,
// replaced at start like every other interface text.
#pragma once

#include "platform/core/resource_strings.h"

namespace kord {

// The toolbar's button that lists the commands it has no room for.
inline constexpr TcxResourceString scxBarExtensionButton{"More commands of the bar"};
// The page control's arrows that scroll tabs which do not fit.
inline constexpr TcxResourceString scxPageControlScrollLeft{"Scroll the tabs left"};
inline constexpr TcxResourceString scxPageControlScrollRight{"Scroll the tabs right"};

}  // namespace kord
