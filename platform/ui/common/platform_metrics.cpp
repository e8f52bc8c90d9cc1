/*
 * Copies the application's palette into the system colours, installs the screen faces and the
 * accessible interfaces, and records the screen's resolution. The palette is read once, so a later
 * change to it is not picked up here until this runs again.
 */
#include "platform/ui/common/platform_metrics.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <cmath>

#include "platform/core/system_colors.h"
#include "platform/ui/accessible/accessible_factory.h"
#include "platform/ui/common/screen_faces.h"

namespace kord {
namespace {

TColor ToTColor(const QColor& color) {
    return RGB(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
               static_cast<uint8_t>(color.blue()));
}

}  // namespace

void ApplyPlatformMetrics(const QGuiApplication& application) {
    const QPalette palette = application.palette();
    SetSysColor(SystemColor::Window, ToTColor(palette.color(QPalette::Base)));
    SetSysColor(SystemColor::WindowText, ToTColor(palette.color(QPalette::Text)));
    SetSysColor(SystemColor::ButtonFace, ToTColor(palette.color(QPalette::Button)));
    SetSysColor(SystemColor::ButtonShadow, ToTColor(palette.color(QPalette::Mid)));
    SetSysColor(SystemColor::ButtonText, ToTColor(palette.color(QPalette::ButtonText)));
    // The grey comes from the disabled group of the palette; the other colours use its current
    // group.
    SetSysColor(SystemColor::GrayText, ToTColor(palette.color(QPalette::Disabled, QPalette::Text)));
    SetSysColor(SystemColor::Highlight, ToTColor(palette.color(QPalette::Highlight)));
    SetSysColor(SystemColor::HighlightText, ToTColor(palette.color(QPalette::HighlightedText)));
    InstallScreenFaces();
    InstallAccessibleInterfaces();
    // Without a primary screen the resolution is not set here; otherwise it is rounded to a whole
    // number, 95.6 becoming 96.
    if (const QScreen* screen = application.primaryScreen())
        SetScreenPixelsPerInchY(static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
}

}  // namespace kord
