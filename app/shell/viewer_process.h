// The viewer's process as a user starts it, and the picture of its main window that the viewer
// writes on request for documentation and checks.
#pragma once

#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "data/table_source.h"
#include "platform/core/resources.h"

class QApplication;

namespace kord {

// The exit status of a start that could not load the tables.
inline constexpr int kLoadFailureExitCode = 1;

// Shows the wait cursor, creates the data module and then the main window (which loads the
// tables), restores the cursor, shows the window maximized and runs the message loop until it
// closes. Returns the process's exit status: 0, or kLoadFailureExitCode after the load failure
// was shown.
int RunViewer(QApplication& application, const ResourceDirectory& resources = ProgramResources());
int RunViewer(QApplication& application, std::shared_ptr<const TTableSource> tables);

// RunViewer over the tables of `folder` (kord-viewer --tables DIR), or the program's own without
// one. A folder that is not one of tables ends the start in the load failure's dialog, naming it.
int RunViewerOnTables(QApplication& application, const std::optional<std::string>& folder);

struct TMainFormPicture {
    QString file;           // PNG
    std::string territory;  // a territory code; empty for the country as at start
    int page = 0;           // the active page
    QSize size{1280, 800};  // the window
};

// Builds the main window as RunViewer does, focuses the territory, activates the page and writes
// the window as painted to the file. False (with a message on stderr) when the territory is
// unknown, the tables do not load or the file cannot be written.
bool WriteMainFormPicture(const TMainFormPicture& picture,
                          const ResourceDirectory& resources = ProgramResources());
bool WriteMainFormPicture(const TMainFormPicture& picture,
                          std::shared_ptr<const TTableSource> tables);
// The same over the tables of `folder`, or the program's own without one.
bool WriteMainFormPictureOfTables(const TMainFormPicture& picture,
                                  const std::optional<std::string>& folder);

}  // namespace kord
