#include "platform/ui/common/screen_faces.h"

#include <QFont>

namespace kord {

void InstallScreenFaces() {
    // A substitute is used only when the face itself is missing.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QString::fromLatin1(kTahomaScreenFace));
}

}  // namespace kord
