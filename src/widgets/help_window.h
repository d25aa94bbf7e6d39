// The help window: HTML topics by context number, one window for the whole program.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace mivo {

class THelpForm : public QWidget {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent = nullptr);
    void ShowTopic(int context);
    // The file shown now, empty when no topic was found.
    QString currentFile() const { return currentFile_; }

private:
    QTextBrowser* browser_;
    QString currentFile_;
};

// Folders searched for topics: "help" in the base folder, then the one the program was built with.
std::vector<std::string> HelpFolders();

// Shows the topic in the program's help window, creating it on first use.
void ShowHelp(int context);
// The program's help window, or nullptr before the first ShowHelp.
THelpForm* HelpWindow();

}  // namespace mivo
