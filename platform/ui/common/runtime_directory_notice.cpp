#include "platform/ui/common/runtime_directory_notice.h"

#include <QString>
#include <QtGlobal>

namespace kord {

namespace {

// The handler each message that is not the notice goes on to; set once, before any message.
QtMessageHandler previousHandler = nullptr;

void DropRuntimeDirectoryNotice(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    previousHandler(type, context, message);
}

}  // namespace

void QuietRuntimeDirectoryNotice() {
    if (previousHandler != nullptr) return;
    previousHandler = qInstallMessageHandler(DropRuntimeDirectoryNotice);
}

}  // namespace kord
