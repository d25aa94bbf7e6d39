// The question for a file name that windows put through the standard file dialog.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace mivo {

struct FileRequest {
    QString title;
    QStringList filters;  // "Name (*.ext)", the first one chosen at the start
    QString defaultName;
    QString suffix;     // added to a name typed without one
    bool save = false;  // a file to write (with the overwrite prompt), else an existing one to read
};

// The chosen file, empty when cancelled; `filter` gets the index of the filter chosen.
QString AskFileName(QWidget* parent, const FileRequest& request, int& filter);

}  // namespace mivo
