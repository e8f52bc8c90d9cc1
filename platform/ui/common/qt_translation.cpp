#include "platform/ui/common/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace kord {

void InstallQtTranslation() {
    static bool tried = false;
    if (tried) return;
    tried = true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_uk"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    // The application owns the catalogue from here on: it must live as long as it is installed.
    translator.release()->setParent(QCoreApplication::instance());
}

}  // namespace kord
