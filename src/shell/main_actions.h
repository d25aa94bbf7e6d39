// The commands of the main window: menus, shortcuts and the tool bar.
#pragma once

#include <QObject>

#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace mivo {

struct MainActions {
    QAction* newFile;
    QAction* open;
    QAction* save;
    QAction* saveAs;
    QAction* print;
    std::array<QAction*, 4> recent;
    QAction* recentSeparator;
    QAction* exit;

    QAction* undo;
    QAction* redo;
    QAction* cut;
    QAction* copy;
    QAction* paste;
    QAction* remove;
    QAction* clearBuffer;
    QAction* selectAll;

    // The calculation menu in order: transient, phase portrait, LAFC/PFC, hodograph, W(s), Popov line,
    // input-output characteristic.
    std::array<QAction*, 7> calculations;
    // The synthesis menu in order: structure from W(s), simplification, regulator, code, optimisation.
    std::array<QAction*, 5> synthesis;

    QAction* flatButtons;
    QAction* blackWhiteCopies;

    QAction* cascade;
    QAction* tile;
    QAction* arrangeIcons;
    QAction* minimiseAll;
    QAction* closeAll;
    QMenu* windowMenu;
    QMenu* editMenu;

    QAction* help;
    QAction* about;

    QToolBar* toolBar;
};

// Creates every action with its caption, shortcut and hint, the menu bar and the tool bar of `window`.
MainActions CreateMainActions(QMainWindow& window);

}  // namespace mivo
