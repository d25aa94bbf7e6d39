// A small input box: a title, a prompt and one edit of limited length.
#pragma once

#include <QDialog>

class QLineEdit;

namespace mivo {

class TextInputDialog : public QDialog {
    Q_OBJECT
public:
    TextInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& preset, int maxLength);
    QString text() const;

private:
    QLineEdit* edit_;
};

}  // namespace mivo
