// The save dialog of text curves.
#include "widgets/text_file_dialog.h"

#include <QFileDialog>

namespace mivo {

// Runs a modal save dialog for a text file and returns the chosen path, or an empty string when
// the user cancels or nothing is selected.
QString AskTextFileToSave(QWidget* parent, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Текстовый файл для MATHCAD (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace mivo
