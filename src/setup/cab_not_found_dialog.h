// The dialog "Архив не найден": insert the distribution medium, or look for the archive.
#pragma once

#include <QDialog>
#include <QString>

namespace mivo::setup {

class TCabNotFoundDlg : public QDialog {
    Q_OBJECT
public:
    TCabNotFoundDlg(const QString& cabPath, QWidget* parent);
    // The archive path, changed when the user chose a file with "Обзор".
    const QString& CabPath() const { return cabPath_; }

private:
    void Browse();

    QString cabPath_;
};

}  // namespace mivo::setup
