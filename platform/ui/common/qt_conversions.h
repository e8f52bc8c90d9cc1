// Our colours, fonts and Windows-1251 texts as Qt takes them, at the edge between the components'
// own data and the painting.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/core/resource_strings.h"
#include "platform/core/system_colors.h"
#include "platform/ui/common/geometry.h"
#include "platform/ui/common/styles.h"

class QRect;

namespace kord {

// An invalid colour for clDefault and clNone; system colours by their current value.
QColor ToQColor(TColor color);
// The face as declared; the desktop substitutes an installed one. Raster faces keep their
// smallest size as the system draws them.
QFont ScreenFont(const TFont& font);

QString ToQString(std::string_view ansiText);
std::string ToAnsi(const QString& text);
// The current text of a key, for the widgets.
QString UiText(const TcxResourceString& key);

QRect ToQRect(const TRect& rect);
TRect ToTRect(const QRect& rect);

}  // namespace kord
