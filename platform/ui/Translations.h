#pragma once

class QApplication;

namespace ui {

// Loads Qt's own Spanish texts (qtbase_es.qm from Qt's translations folder) so
// that standard buttons and dialogs read "Sí", "No", "Aceptar", "Cancelar".
// Returns false when the file cannot be loaded (the texts then stay English).
bool installSpanishTranslations(QApplication &app);

} // namespace ui
