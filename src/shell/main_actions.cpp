// Captions, shortcuts and hints of the main window's commands.
#include "shell/main_actions.h"

#include "shell/tool_icons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace mivo {
namespace {

// Fills the window's menu bar and one tool bar with actions and returns their pointers; connecting
// them to commands is left to the main form. Add makes an action inside a menu, which owns it, and
// the tool bar shows the same objects, so a state set once appears in both places. An empty
// shortcut is skipped, and without a hint the status tip is the caption without its "&":
// "&Печать..." gives "Печать...". The order of the calls is the order on the screen.
QAction* Add(QMenu* menu, const QString& text, const QKeySequence& shortcut = {}, const QString& hint = {}) {
    QAction* action = menu->addAction(text);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    action->setStatusTip(hint.isEmpty() ? QString(text).remove('&') : hint);
    // A tool tip set explicitly no longer follows the action's text, so whoever changes the text
    // later must set the tip as well, as RefreshCommands does for undo and redo.
    action->setToolTip(action->statusTip());
    return action;
}

}  // namespace

MainActions CreateMainActions(QMainWindow& window) {
    // Value-initialised, so a pointer is null until its line below has run.
    MainActions a{};
    QMenuBar* bar = window.menuBar();
    const QStyle* style = window.style();

    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    a.newFile = Add(file, QStringLiteral("&Новый"), {}, QStringLiteral("Новый файл"));
    a.newFile->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    a.open = Add(file, QStringLiteral("&Открыть"), Qt::Key_F3, QStringLiteral("Открыть"));
    a.open->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    a.save = Add(file, QStringLiteral("&Сохранить"), Qt::Key_F2, QStringLiteral("Сохранить"));
    a.save->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    a.saveAs = Add(file, QStringLiteral("Сохранить &как..."), Qt::Key_F12);
    a.print = Add(file, QStringLiteral("&Печать..."));
    // Kept so that ShowRecentFiles can hide the line together with the entries under it.
    a.recentSeparator = file->addSeparator();
    // Made empty and once, which fixes their place in the menu; ShowRecentFiles gives them texts
    // and hides those without a path.
    for (auto& recent : a.recent) recent = file->addAction(QString());
    file->addSeparator();
    a.exit = Add(file, QStringLiteral("&Выход"), QKeySequence(Qt::ALT | Qt::Key_X));

    QMenu* edit = bar->addMenu(QStringLiteral("&Редактор"));
    // Kept because the main form refreshes the commands each time this menu is about to show.
    a.editMenu = edit;
    // The caption here is only the initial one: RefreshCommands replaces the text and tool tip of
    // undo and redo to suit the active editor's history, while the status tip stays.
    a.undo = Add(edit, QStringLiteral("Отменить"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
    a.undo->setIcon(ToolIcon(ToolPicture::Undo));
    a.redo = Add(edit, QStringLiteral("Повторить"), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    a.redo->setIcon(ToolIcon(ToolPicture::Redo));
    edit->addSeparator();
    a.cut = Add(edit, QStringLiteral("&Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), QStringLiteral("Вырезать"));
    a.cut->setIcon(ToolIcon(ToolPicture::Cut));
    a.copy = Add(edit, QStringLiteral("&Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C), QStringLiteral("Копировать"));
    a.copy->setIcon(ToolIcon(ToolPicture::Copy));
    a.paste = Add(edit, QStringLiteral("Вст&авить"), QKeySequence(Qt::CTRL | Qt::Key_V), QStringLiteral("Вставить"));
    a.paste->setIcon(ToolIcon(ToolPicture::Paste));
    a.remove = Add(edit, QStringLiteral("&Удалить"), QKeySequence(Qt::CTRL | Qt::Key_D), QStringLiteral("Удалить"));
    a.remove->setIcon(ToolIcon(ToolPicture::Delete));
    a.clearBuffer =
        Add(edit, QStringLiteral("&Очистить карман"), {}, QStringLiteral("Очистить содержимое буфера обмена"));
    edit->addSeparator();
    a.selectAll = Add(edit, QStringLiteral("Выделить вс&е"), QKeySequence(Qt::CTRL | Qt::Key_A));

    QMenu* calc = bar->addMenu(QStringLiteral("&Расчет"));
    // The order is binding: AnalysisAction uses the number of an Analysis as the index into this
    // array, so a swapped pair would run each other's command. A braced list is evaluated left to
    // right, so the menu shows the entries in array order.
    a.calculations = {
        Add(calc, QStringLiteral("&Переходный процесс"), Qt::Key_F9, QStringLiteral("Переходный процесс")),
        Add(calc, QStringLiteral("&Фазовый портрет"), QKeySequence(Qt::SHIFT | Qt::Key_F9),
            QStringLiteral("Фазовый портрет")),
        Add(calc, QStringLiteral("&ЛАЧХ/ФЧХ"), QKeySequence(Qt::CTRL | Qt::Key_L), QStringLiteral("ЛАЧХ/ФЧХ")),
        Add(calc, QStringLiteral("&Годограф"), QKeySequence(Qt::CTRL | Qt::Key_G), QStringLiteral("Годограф")),
        Add(calc, QStringLiteral("Передаточная функция &W(s)"), QKeySequence(Qt::CTRL | Qt::Key_W),
            QStringLiteral("Передаточная функция")),
        Add(calc, QStringLiteral("Прямая П&опова"), QKeySequence(Qt::CTRL | Qt::Key_P),
            QStringLiteral("Построение прямой Попова")),
        Add(calc, QStringLiteral("&Входо-выходная характеристика")),
    };
    // In the order of `calculations`. The seventh entry, the input-output characteristic, has no
    // picture and no place on the tool bar, hence the 6 in both loops.
    const ToolPicture pictures[] = {ToolPicture::Transient, ToolPicture::PhasePortrait,    ToolPicture::Lafc,
                                    ToolPicture::Hodograph, ToolPicture::TransferFunction, ToolPicture::PopovLine};
    for (std::size_t i = 0; i < 6; ++i) a.calculations[i]->setIcon(ToolIcon(pictures[i]));

    QMenu* synth = bar->addMenu(QStringLiteral("&Синтез"));
    // Index 0 here is analysis number 7, because AnalysisAction subtracts the size of
    // `calculations`; a calculation added above would shift the numbers of this whole menu.
    a.synthesis = {
        Add(synth, QStringLiteral("Синтез структуры по &W(s)"), {},
            QStringLiteral("Синтезировать структуру по передаточной функции")),
        Add(synth, QStringLiteral("&Упрощение структуры"), {}, QStringLiteral("Упростить структуру контура")),
        Add(synth, QStringLiteral("Синтез &регулятора"), {},
            QStringLiteral("Синтез регулятора для объекта, представляющего из себя контур")),
        Add(synth, QStringLiteral("&Генерация программы")),
        Add(synth, QStringLiteral("&Оптимизация")),
    };

    QMenu* options = bar->addMenu(QStringLiteral("Опции"));
    a.flatButtons = Add(options, QStringLiteral("Всплывающие кнопки"));
    // Checkable, so that `toggled` carries the new state to the main form, which stores it in the
    // settings.
    a.flatButtons->setCheckable(true);
    a.blackWhiteCopies = Add(options, QStringLiteral("Копировать Ч/Б картинки"), {},
                             QStringLiteral("Копируемые через буфер обмена картинки будут черно-белыми"));
    a.blackWhiteCopies->setCheckable(true);

    // The pointer is kept because FillWindowMenu appends the list of open windows below the fixed
    // entries whenever this menu opens.
    a.windowMenu = bar->addMenu(QStringLiteral("&Окна"));
    a.cascade = Add(a.windowMenu, QStringLiteral("&Каскад"));
    a.tile = Add(a.windowMenu, QStringLiteral("&Мозаика"));
    a.arrangeIcons = Add(a.windowMenu, QStringLiteral("&Упорядочить значки"));
    a.minimiseAll = Add(a.windowMenu, QStringLiteral("&Свернуть все"));
    a.closeAll = Add(a.windowMenu, QStringLiteral("&Закрыть все"));

    QMenu* help = bar->addMenu(QStringLiteral("?"));
    a.help = Add(help, QStringLiteral("&Справка"), Qt::Key_F1);
    a.about = Add(help, QStringLiteral("&О программе..."));

    a.toolBar = window.addToolBar(QStringLiteral("Кнопки"));
    // Not shown to the user: the name tells this bar from the palette's bar when the frame's
    // children are searched by name.
    a.toolBar->setObjectName(QStringLiteral("tools"));
    a.toolBar->setMovable(false);
    // The actions put on the bar have all been given an icon above; one without an icon would
    // appear as its text.
    for (QAction* action : {a.newFile, a.open, a.save}) a.toolBar->addAction(action);
    a.toolBar->addSeparator();
    for (QAction* action : {a.undo, a.redo}) a.toolBar->addAction(action);
    a.toolBar->addSeparator();
    for (QAction* action : {a.cut, a.copy, a.paste, a.remove}) a.toolBar->addAction(action);
    a.toolBar->addSeparator();
    for (std::size_t i = 0; i < 6; ++i) a.toolBar->addAction(a.calculations[i]);
    return a;
}

}  // namespace mivo
