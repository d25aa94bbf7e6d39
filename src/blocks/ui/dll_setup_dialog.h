// TDLLSetupDlg: the user block's setup dialog: the library file, its about and settings windows, the
// details of what it exports, and the skeleton sources of a new library.
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mivo {

class UserDllBlock;

class TDLLSetupDlg : public QDialog {
    Q_OBJECT

public:
    // Where the dialog gets file names from; empty means the user cancelled. The defaults are the
    // standard file dialogs; tests put their own.
    struct FileChoosers {
        std::function<QString(QWidget* parent)> openLibrary;
        std::function<QString(QWidget* parent, bool pascal)> saveSkeleton;
    };

    // The help topic of the dialog: the block's own, 7000 + its type code.
    static constexpr int kHelpContext = 7054;

    // Works on `block` directly; no undo entry.
    TDLLSetupDlg(UserDllBlock& block, QWidget* parent = nullptr, FileChoosers choosers = {});

    // Shows the dialog modally on `block` until "Ok" or Esc closes it. The caller then marks the
    // schema as changed.
    static void Edit(UserDllBlock& block, QWidget* parent, FileChoosers choosers = {});

    // The steps behind the buttons, also for tests.
    void Browse();
    void GenerateSkeleton(bool pascal);
    void ShowDetails();

signals:
    // "Помощь" or F1.
    void helpRequested(int context);

private:
    void Refresh();

    UserDllBlock& block_;
    FileChoosers choosers_;
    QLineEdit* name_;
    QPushButton* about_;
    QPushButton* properties_;
    QPushButton* details_;
    QPlainTextEdit* detailsText_;
};

}  // namespace mivo
