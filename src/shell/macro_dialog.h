// "Макровставка": the name a macro block shows and the body it stands for.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace mivo {

class MacroBlock;

class TMacroDlg : public QDialog {
    Q_OBJECT
public:
    TMacroDlg(MacroBlock& block, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* fileEdit() const { return file_; }
    QPushButton* openBodyButton() const { return openBody_; }

    // "Открыть тело": looks the body up, which opens it in an editor window.
    void OpenBody();
    // "Обзор": the project-open dialog; the chosen path, shortened by the base folder, goes into the edit.
    void Browse();

public slots:
    // Stores the first 5 characters of the name and the first 127 of the file name.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    MacroBlock& block_;
    QLineEdit* name_;
    QLineEdit* file_;
    QPushButton* openBody_;
};

}  // namespace mivo
