// The desktop's colours and resolution as the platform layer keeps them (system_colors.h): the
// application calls this once at start, after creating its application object, so that the
// components and the export see the palette and the screen the program runs on.
#pragma once

class QGuiApplication;

namespace kord {

void ApplyPlatformMetrics(const QGuiApplication& application);

}  // namespace kord
