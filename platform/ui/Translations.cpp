/*
 * Installs Qt's Spanish base texts (qtbase_es from Qt's translations path) through a translator
 * parented to the application, so it lives as long as the application.
 */
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool installSpanishTranslations(QApplication &app) {
    auto *translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_es"), folder)) {
        qWarning("Cannot load qtbase_es.qm from %s", qPrintable(folder));
        // A failed load deletes the translator at once, so no unused child stays on the
        // application.
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace ui
