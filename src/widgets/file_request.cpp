// The standard file dialog for a file request.
#include "widgets/file_request.h"

#include <QFileDialog>

#include <algorithm>

namespace mivo {

// Runs Qt's file dialog modally, set up from the request, and returns the first selected path. On
// cancel `filter` keeps its former value.
QString AskFileName(QWidget* parent, const FileRequest& request, int& filter) {
    QFileDialog dialog(parent, request.title);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.suffix);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.selectFile(request.defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // indexOf gives -1 for a filter text that is not in the list; max turns that into 0, the first
    // filter.
    filter = std::max(0, static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().front();
}

}  // namespace mivo
