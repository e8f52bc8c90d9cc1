// Pictures of what a widget test shows, kept when KORD_SHOTS_DIR names a folder.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QWidget>

namespace kord::testing {

inline void KeepShot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("KORD_SHOTS_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

}  // namespace kord::testing
