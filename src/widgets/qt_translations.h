// Qt's own Russian texts (the buttons of questions, the file dialogs), installed for the application.
#pragma once

namespace mivo {

// Loads Qt's Russian translations from Qt's translations folder and installs them; false when the
// files are not there (the stock texts then stay English).
bool InstallQtTranslations();

}  // namespace mivo
