// The desktop's colours and resolution as the platform layer keeps them (system_colors.h), the
// faces drawn for declared faces the desktop lacks (screen_faces.h) and the accessible interfaces
// of our components (accessible/): the application calls this once at start, after creating its
// application object, so that the components and the export see the palette, the screen and
// the fonts the program runs on, and screen readers the components.
#pragma once

class QGuiApplication;

namespace kord {

void ApplyPlatformMetrics(const QGuiApplication& application);

}  // namespace kord
