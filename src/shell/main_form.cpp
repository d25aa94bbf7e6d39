// The main window: editor windows, file commands, settings, enabling of the commands.
#include "shell/main_form.h"

#include "model/cell_buffer.h"
#include "model/error_state.h"
#include "model/project_file.h"
#include "model/schema.h"
#include "model/schema_resolver.h"
#include "model/undo_operations.h"
#include "model/user_interface.h"
#include "platform/ini_file.h"
#include "shell/editor_schema_resolver.h"
#include "shell/logic/command_states.h"
#include "shell/logic/path_names.h"
#include "shell/logic/program_state.h"
#include "shell/logic/window_layout.h"
#include "shell/mdi_child.h"
#include "shell/palette.h"
#include "shell/prompts.h"
#include "shell/schema_grid.h"
#include "widgets/help_window.h"
#include "widgets/logic/settings.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace mivo {
namespace {

// Runs the frame around the editor windows: it opens, saves, arranges and closes them and ties the
// menu actions to functions. Settings, the copy buffer and the palette's choice are program-wide
// variables that are read and changed from here. RefreshCommands works out afresh what is enabled,
// from the active editor, its history and the buffer, and is called after whatever may change
// these. An editor's caption doubles as its file name, so opening and saving decide by its text.
// Analyses, printing and the about box come in through the Install calls and stay disabled until
// then.
QString FromStd(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The order matters. The settings come first because the base folder and the check marks depend on
// them; the actions, the window area and the palette must exist before Connect ties them together;
// and NewWindow comes after Connect, so that the first editor's activation already reaches
// RefreshCommands.
TMainForm::TMainForm(const QString& projectPath, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Mivo 3.1"));
    setMinimumWidth(600);

    ReadSettings(IniFile::Load(SettingsFilePath()), workbenchSettings);
    // The closing "/" is needed because CaptionFile appends a caption without a separator. The
    // working folder is read once, here, so a later change of it does not move the base folder.
    baseFolder = WithTrailingSlash(workbenchSettings.exeFolder.empty() ? QDir::currentPath().toStdString()
                                                                       : workbenchSettings.exeFolder);

    resolver_ = std::make_unique<EditorSchemaResolver>(*this);
    actions_ = CreateMainActions(*this);
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);

    addToolBarBreak();
    QToolBar* paletteBar = addToolBar(QStringLiteral("Палитра"));
    paletteBar->setObjectName(QStringLiteral("palette"));
    paletteBar->setMovable(false);
    palette_ = new Palette(paletteBar);
    palette_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    paletteBar->addWidget(palette_);
    statusBar();

    actions_.flatButtons->setChecked(workbenchSettings.flatButtons);
    actions_.blackWhiteCopies->setChecked(workbenchSettings.blackWhiteClipboard);
    palette_->SetFlatButtons(workbenchSettings.flatButtons);
    // The choice that holds until the palette first reports another; the first tab and its list of
    // types must not be empty.
    selectedPaletteType = PaletteTabs().front().types.front();
    ShowRecentFiles();
    Connect();

    NewWindow();
    if (!projectPath.isEmpty()) OpenAtStart(projectPath);
    RefreshCommands();
}

// The project is loaded before the old windows go, so a failed load leaves the untitled window
// standing.
void TMainForm::OpenAtStart(const QString& path) {
    // Taken before the load, so the loop below cannot meet the window just opened.
    const QList<QMdiSubWindow*> before = mdi_->subWindowList();
    // Looked up like a macro body: not a recent file, and the untitled window is not reused.
    if (!OpenPath(path, OpenFor::Lookup)) return;
    for (QMdiSubWindow* window : before) {
        const auto* editor = qobject_cast<TMDIChild*>(window->widget());
        // Only an untitled editor without changes is closed; one with a file or with unsaved work
        // stays.
        if (!editor || !IsUntitledCaption(editor->caption().toStdString()) || editor->schema().modified) continue;
        window->close();
        // WA_DeleteOnClose would delete the window only later, from the event loop; deleting it
        // now keeps it out of the count that RefreshCommands takes below.
        delete window;
    }
    RefreshCommands();
}

TMainForm::~TMainForm() {
    // Built on this form, so it goes while the form and its windows are still whole.
    resolver_.reset();
    // The windows inside outlive this part of the object: they must not call back into it.
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        disconnect(window, nullptr, this, nullptr);
        if (window->widget()) disconnect(window->widget(), nullptr, this, nullptr);
    }
}

void TMainForm::Connect() {
    const MainActions& a = actions_;
    connect(a.newFile, &QAction::triggered, this, [this] { NewWindow(); });
    connect(a.open, &QAction::triggered, this, &TMainForm::OpenWithDialog);
    connect(a.save, &QAction::triggered, this, [this] {
        if (TMDIChild* editor = activeEditor()) Save(*editor);
    });
    connect(a.saveAs, &QAction::triggered, this, [this] {
        if (TMDIChild* editor = activeEditor()) SaveAs(*editor);
    });
    for (std::size_t i = 0; i < a.recent.size(); ++i)
        connect(a.recent[i], &QAction::triggered, this, [this, i] {
            // The handler keeps the index and not the path: the list changes as files are opened
            // and saved, so the path is read when the entry is chosen.
            const std::string& path = workbenchSettings.recentFiles.At(i);
            // FromStd makes a copy, which OpenPath needs because it changes the list that `path`
            // refers into.
            if (!path.empty()) OpenPath(FromStd(path));
        });
    connect(a.exit, &QAction::triggered, this, &QWidget::close);

    // Turns a member function of the editor into a handler. The editor is looked up when the
    // command fires, not when it is connected, and without one nothing happens.
    const auto onEditor = [this](void (TMDIChild::*command)()) {
        return [this, command] {
            if (TMDIChild* editor = activeEditor()) (editor->*command)();
        };
    };
    connect(a.undo, &QAction::triggered, this, onEditor(&TMDIChild::Undo));
    connect(a.redo, &QAction::triggered, this, onEditor(&TMDIChild::Redo));
    connect(a.cut, &QAction::triggered, this, onEditor(&TMDIChild::CutSelection));
    connect(a.copy, &QAction::triggered, this, onEditor(&TMDIChild::CopySelection));
    connect(a.paste, &QAction::triggered, this, onEditor(&TMDIChild::PasteAtCurrent));
    connect(a.remove, &QAction::triggered, this, onEditor(&TMDIChild::DeleteSelection));
    connect(a.selectAll, &QAction::triggered, this, onEditor(&TMDIChild::SelectAll));
    connect(a.clearBuffer, &QAction::triggered, this, [this] {
        cellBuffer = CellBuffer();
        RefreshCommands();
    });
    connect(a.editMenu, &QMenu::aboutToShow, this, &TMainForm::RefreshCommands);

    connect(a.flatButtons, &QAction::toggled, this, [this](bool on) {
        workbenchSettings.flatButtons = on;
        palette_->SetFlatButtons(on);
        for (QToolButton* button : actions_.toolBar->findChildren<QToolButton*>()) button->setAutoRaise(on);
    });
    connect(a.blackWhiteCopies, &QAction::toggled, this, [](bool on) { workbenchSettings.blackWhiteClipboard = on; });

    connect(a.cascade, &QAction::triggered, this, &TMainForm::Cascade);
    connect(a.tile, &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
    connect(a.arrangeIcons, &QAction::triggered, this, [this] {
        // The minimised windows in a row along the bottom of the frame, left to right.
        int left = 0;
        for (QMdiSubWindow* window : mdi_->subWindowList())
            if (window->isMinimized()) {
                // Each window stands on the bottom edge by its own height and begins where the one
                // before ended: widths of 160 give 0, 160, 320.
                window->move(left, mdi_->viewport()->height() - window->height());
                left += window->width();
            }
    });
    connect(a.minimiseAll, &QAction::triggered, this, [this] {
        for (QMdiSubWindow* window : mdi_->subWindowList()) window->showMinimized();
    });
    connect(a.closeAll, &QAction::triggered, this, &TMainForm::CloseAllWindows);
    connect(a.windowMenu, &QMenu::aboutToShow, this, &TMainForm::FillWindowMenu);

    // The context is read when help is asked for, so it is the number the palette sent last.
    connect(a.help, &QAction::triggered, this, [this] { ShowHelp(helpContext_); });
    connect(a.print, &QAction::triggered, this, [this] {
        // Tested at the time of the call, because InstallPrint can only run after this connection
        // is made.
        if (print_) print_();
    });
    connect(a.about, &QAction::triggered, this, [this] {
        if (about_) about_();
    });
    for (std::size_t i = 0; i < analyses_.size(); ++i)
        connect(AnalysisAction(static_cast<Analysis>(i)), &QAction::triggered, this, [this, i] {
            // Each does nothing unless its rule holds now: the shortcut may fire while the menu is stale.
            TMDIChild* editor = activeEditor();
            // StructureFromW is the one analysis that runs without an editor, so its function must
            // accept a null pointer.
            if (analyses_[i] && (editor || static_cast<Analysis>(i) == Analysis::StructureFromW)) analyses_[i](editor);
        });

    connect(palette_, &Palette::typeSelected, this, [](TypeCode type) { selectedPaletteType = type; });
    connect(palette_, &Palette::helpContextChanged, this, [this](int context) { helpContext_ = context; });
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TMainForm::RefreshCommands);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* window) {
        // A sub-window's own "Close" also answers Ctrl+W, which here opens W(s): it keeps Ctrl+F4.
        if (!window || !window->systemMenu()) return;
        const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
        for (QAction* action : window->systemMenu()->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            // Written back only when the key was there, so later activations of the same window
            // leave its menu alone.
            if (keys.removeAll(ctrlW) > 0) action->setShortcuts(keys);
        }
    });
}

// Null also when the active window holds something other than an editor, such as a result window;
// callers must test for it.
TMDIChild* TMainForm::activeEditor() const {
    QMdiSubWindow* window = mdi_->activeSubWindow();
    if (!window) {
        // Offscreen and before the first activation the area may have no active window yet.
        const auto windows = mdi_->subWindowList();
        // With several windows and none active there is no telling which one is meant.
        if (windows.size() != 1) return nullptr;
        window = windows.front();
    }
    return qobject_cast<TMDIChild*>(window->widget());
}

// In the order of subWindowList, leaving out windows that hold no editor.
QList<TMDIChild*> TMainForm::editors() const {
    QList<TMDIChild*> list;
    for (QMdiSubWindow* window : mdi_->subWindowList())
        if (auto* editor = qobject_cast<TMDIChild*>(window->widget())) list << editor;
    return list;
}

TMDIChild* TMainForm::CreateEditor(const QString& caption) {
    auto* editor = new TMDIChild(caption);
    // The editor saves through the form, because the prompt for a name, the base folder and the
    // recent files are handled here.
    editor->saveHandler = [this](TMDIChild& e) { return Save(e); };
    connect(editor, &TMDIChild::commandsChanged, this, &TMainForm::RefreshCommands);
    connect(editor, &TMDIChild::statusText, this,
            [this](const QString& text) { statusBar()->showMessage(text, 2000); });
    QMdiSubWindow* window = mdi_->addSubWindow(editor);
    window->setAttribute(Qt::WA_DeleteOnClose);
    FitToArea(window);
    // Queued because `destroyed` is emitted in the middle of the deletion; the refresh then runs
    // when the window has left the area's list.
    connect(window, &QObject::destroyed, this, &TMainForm::RefreshCommands, Qt::QueuedConnection);
    window->show();
    // Activated explicitly, so that activeEditor returns this editor to whatever runs next.
    mdi_->setActiveSubWindow(window);
    editor->grid()->setFocus();
    return editor;
}

TMDIChild* TMainForm::NewWindow() {
    // An untitled editor without changes is replaced, not joined by a second empty one.
    if (TMDIChild* active = activeEditor();
        active && IsUntitledCaption(active->caption().toStdString()) && !active->schema().modified) {
        // Repeats the fallback of activeEditor, which may have found the only window while none
        // was active.
        QMdiSubWindow* window = mdi_->activeSubWindow() ? mdi_->activeSubWindow() : mdi_->subWindowList().front();
        window->close();
        delete window;  // closed now, so that the count of windows below no longer holds it
    }
    // The number is the count of all windows inside the frame plus one, result windows included:
    // with two open the caption is "<без имени 3>".
    return CreateEditor(FromStd(UntitledCaption(static_cast<int>(mdi_->subWindowList().size()) + 1)));
}

void TMainForm::OpenWithDialog() {
    const auto path = CurrentPrompts().OpenProjectName(this, QString());
    if (!path) return;
    OpenPath(*path);
}

// The purpose decides the side effects. Project adds the path to the recent files and may reuse
// the first untitled window; MacroBody and Lookup do neither, and MacroBody also leaves the page
// length alone. The caption is set before the load and taken back if that fails. Returns the
// editor, or null when the file could not be read.
TMDIChild* TMainForm::OpenPath(const QString& path, OpenFor purpose) {
    if (purpose == OpenFor::Project) AddRecent(path);
    const QString caption = FromStd(ShortenByBaseFolder(path.toStdString(), baseFolder));
    TMDIChild* editor = activeEditor();
    // Only the window with number 1 qualifies, and only without changes, so no unsaved work is
    // replaced by the project.
    const bool reuse = purpose == OpenFor::Project && editor && editor->caption() == FromStd(UntitledCaption(1)) &&
                       !editor->schema().modified;
    if (reuse) {
        editor->SetCaption(caption);
    } else {
        editor = CreateEditor(caption);
    }
    // Cleared so that a code left by earlier work is not taken for one of this load.
    errorCode = 0;
    if (const ProjectReadResult read = editor->LoadProject(path); read == ProjectRead::Ok) {
        // A body opened from a macro block must not change the page length in use for the project
        // that refers to it.
        if (purpose != OpenFor::MacroBody) AdoptPageLength(read);
        editor->grid()->SetCurrentCell({0, 0});
        RefreshCommands();
        return editor;
    }
    // A file that could not be read must not stay bound to the window: a later save would overwrite it.
    editor->schema().modified = 0;
    // A reused window was there before the call and gets its old caption back; a window made for
    // this load is removed again.
    if (reuse) {
        editor->SetCaption(FromStd(UntitledCaption(1)));
    } else {
        // subWindowList returns a copy, so deleting a window inside the loop does not disturb the
        // iteration.
        for (QMdiSubWindow* window : mdi_->subWindowList())
            if (window->widget() == editor) {
                window->close();
                delete window;
            }
    }
    RefreshCommands();
    return nullptr;
}

// The result goes back to the editor through saveHandler: false means that nothing was written, be
// it for want of a name or after a failed write.
bool TMainForm::Save(TMDIChild& editor) {
    const std::string caption = editor.caption().toStdString();
    if (IsUntitledCaption(caption)) return SaveAs(editor);
    // With the base folder "/work/" the caption "plant" becomes "/work/plant", while
    // "/other/plant" holds a folder and is used as it is.
    const std::string file = CaptionFile(caption, baseFolder);
    AddRecent(FromStd(file));
    const bool written = WriteProject(editor.schema(), file);
    RefreshCommands();
    return written;
}

bool TMainForm::SaveAs(TMDIChild& editor) {
    // An untitled caption is no file name, so the prompt then starts empty.
    const QString preset = IsUntitledCaption(editor.caption().toStdString()) ? QString() : editor.caption();
    const auto path = CurrentPrompts().SaveProjectName(this, preset);
    if (!path) return false;
    AddRecent(*path);
    if (!WriteProject(editor.schema(), path->toStdString())) return false;
    // Changed only after the file was written: until then the window stays bound to its former
    // file, and a failed write leaves it so.
    editor.SetCaption(FromStd(ShortenByBaseFolder(path->toStdString(), baseFolder)));
    RefreshCommands();
    return true;
}

void TMainForm::AddRecent(const QString& path) {
    workbenchSettings.recentFiles.Add(path.toStdString());
    ShowRecentFiles();
}

void TMainForm::ShowRecentFiles() {
    const RecentFiles& recent = workbenchSettings.recentFiles;
    // kCount must not exceed the number of entries in `recent`, since the same index is used for
    // both lists.
    for (std::size_t i = 0; i < RecentFiles::kCount; ++i) {
        const std::string& path = recent.At(i);
        actions_.recent[i]->setText(FromStd(RecentFileCaption(i, path)));
        actions_.recent[i]->setStatusTip(FromStd(path));
        actions_.recent[i]->setVisible(!path.empty());
    }
    // Goes by the first entry alone: without a path there the separator is hidden.
    actions_.recentSeparator->setVisible(!recent.At(0).empty());
}

void TMainForm::FillWindowMenu() {
    QMenu* menu = actions_.windowMenu;
    // The property marks the entries made here, so that rebuilding removes the old window list and
    // its separator but not the fixed commands above them.
    for (QAction* action : menu->actions())
        if (action->property("windowEntry").toBool()) delete action;
    const auto windows = mdi_->subWindowList();
    if (!windows.isEmpty()) menu->addSeparator()->setProperty("windowEntry", true);
    for (QMdiSubWindow* window : windows) {
        QAction* action = menu->addAction(window->windowTitle());
        action->setProperty("windowEntry", true);
        action->setCheckable(true);
        action->setChecked(window == mdi_->activeSubWindow());
        // The entry lasts until the menu opens again, when the list is built anew from the windows
        // then open.
        connect(action, &QAction::triggered, this, [this, window] { mdi_->setActiveSubWindow(window); });
    }
}

// Gathers the facts into a WorkbenchState, lets ComputeCommandStates decide, and copies the answer
// to the actions. It keeps no state of its own between calls, so an extra call does no more than
// repeat the work.
void TMainForm::RefreshCommands() {
    TMDIChild* editor = activeEditor();
    WorkbenchState state;
    state.editorActive = editor != nullptr;
    state.bufferHasData = cellBuffer.HasData();
    state.multiCellSelection = editor && editor->grid()->HasMultiCellSelection();
    state.childWindows = static_cast<int>(mdi_->subWindowList().size());
    if (editor) {
        // Set for any editor, even one with nothing to undo; the names below stay unset when there
        // is no operation in that direction.
        state.hasHistory = true;
        if (const EditOperation* op = editor->history().ToUndo()) state.undoName = op->OpName();
        if (const EditOperation* op = editor->history().ToRedo()) state.redoName = op->OpName();
    }
    const CommandStates c = ComputeCommandStates(state);

    const MainActions& a = actions_;
    a.save->setEnabled(c.save);
    a.saveAs->setEnabled(c.save);
    a.selectAll->setEnabled(c.analyses);
    a.paste->setEnabled(c.paste);
    a.clearBuffer->setEnabled(c.paste);
    a.cut->setEnabled(c.cutCopyDelete);
    a.copy->setEnabled(c.cutCopyDelete);
    a.remove->setEnabled(c.cutCopyDelete);
    for (QAction* action : {a.cascade, a.tile, a.arrangeIcons, a.minimiseAll, a.closeAll})
        action->setEnabled(c.windowArrangement);
    a.undo->setText(FromStd(c.undoCaption));
    a.undo->setToolTip(FromStd(c.undoCaption));
    a.undo->setEnabled(c.undo);
    a.redo->setText(FromStd(c.redoCaption));
    a.redo->setToolTip(FromStd(c.redoCaption));
    a.redo->setEnabled(c.redo);
    // An analysis is enabled once its window has installed it; all but the structure synthesis need an editor.
    for (std::size_t i = 0; i < analyses_.size(); ++i) {
        const bool needsEditor = static_cast<Analysis>(i) != Analysis::StructureFromW;
        AnalysisAction(static_cast<Analysis>(i))->setEnabled(analyses_[i] && (c.analyses || !needsEditor));
    }
    // canPrint_ is tested before it is called, because calling an empty std::function throws.
    a.print->setEnabled(print_ && canPrint_ && canPrint_());
    a.about->setEnabled(static_cast<bool>(about_));
}

// Numbers 0 to 6 lie in `calculations` and those from 7 on in `synthesis`: 9 gives synthesis[9 -
// 7], the regulator. The Analysis values must therefore keep the order of the two menus.
QAction* TMainForm::AnalysisAction(Analysis analysis) const {
    const auto index = static_cast<std::size_t>(analysis);
    return index < actions_.calculations.size() ? actions_.calculations[index]
                                                : actions_.synthesis[index - actions_.calculations.size()];
}

void TMainForm::InstallAnalysis(Analysis analysis, std::function<void(TMDIChild* editor)> run) {
    // A second call for the same analysis replaces the first function, and an empty one disables
    // the command again.
    analyses_[static_cast<std::size_t>(analysis)] = std::move(run);
    RefreshCommands();
}

// `canPrint` is asked at each refresh, so it should be quick and must not itself lead to
// RefreshCommands.
void TMainForm::InstallPrint(std::function<void()> run, std::function<bool()> canPrint) {
    print_ = std::move(run);
    canPrint_ = std::move(canPrint);
    RefreshCommands();
}

void TMainForm::InstallAbout(std::function<void()> run) {
    about_ = std::move(run);
    RefreshCommands();
}

void TMainForm::BringForward(const ModelFault& fault) {
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* editor = qobject_cast<TMDIChild*>(window->widget());
        // Matched by the schema's address, not by caption; when no editor holds that schema,
        // nothing happens.
        if (!editor || &editor->schema() != fault.schema) continue;
        mdi_->setActiveSubWindow(window);
        // Column -1 stands for a fault without a cell, and the current cell then stays where it
        // was.
        if (fault.col != -1) editor->grid()->SetCurrentCell({fault.col, fault.row});
        editor->grid()->setFocus();
        return;
    }
}

bool TMainForm::WriteSettingsFile() {
    const std::string path = SettingsFilePath();
    IniFile file = IniFile::Load(path);  // keys of others in the file stay as they are
    WriteSettings(workbenchSettings, file);
    if (file.Save(path)) return true;
    CurrentUserInterface().ShowMessage("Не могу записать INI-файл!", MessageKind::Error);
    return false;
}

void TMainForm::FitToArea(QMdiSubWindow* window) {
    // A window shown while the active one is maximised is maximised too and keeps the whole frame.
    if (window->isMaximized() || window->isMinimized()) return;
    // The viewport is the area without its scroll bars and frame, which is the room the windows
    // really have.
    const QSize area = mdi_->viewport()->size();
    const WindowRect r = FittedWindow(window->x(), window->y(), area.width(), area.height());
    window->setGeometry(r.x, r.y, r.width, r.height);
}

void TMainForm::Cascade() {
    // Bottom first, so that the window on top stays there with the largest offset; each keeps the
    // room a new window gets rather than shrinking to the size its contents ask for.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (window->isVisible() && !window->isMinimized()) windows << window;
    const QSize area = mdi_->viewport()->size();
    // One title bar and four pixels more, so that the caption of each window shows above the next
    // one.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    const auto places = CascadedWindows(static_cast<int>(windows.size()), area.width(), area.height(), step);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const WindowRect& r = places[static_cast<std::size_t>(i)];
        // Restored first, so that the geometry set below applies to the window in its normal
        // state.
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        windows[i]->setGeometry(r.x, r.y, r.width, r.height);
        // Raised in turn from the bottom one up, which leaves the stacking order as it was.
        windows[i]->raise();
    }
}

// Returns true when no window is left on view. Closed windows are deleted later and may still be
// in the list, so the last check asks whether a window is visible, not whether the list is empty.
bool TMainForm::CloseAllWindows() {
    // Guarded: closing an editor deletes its result windows, which may come later in the list.
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow* window : mdi_->subWindowList()) windows << window;
    for (const QPointer<QMdiSubWindow>& window : windows)
        if (window) window->close();
    // A window whose question was answered "Отмена" stays open.
    for (QMdiSubWindow* window : mdi_->subWindowList())
        if (window->isVisible()) return false;
    return true;
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first showing fits the windows; later ones must keep the sizes the user has given
    // them.
    if (shown_) return;
    shown_ = true;
    // The windows made before the frame had its size get their room once the layout has run.
    QTimer::singleShot(0, this, [this] {
        for (QMdiSubWindow* window : mdi_->subWindowList()) FitToArea(window);
    });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A window that stays open keeps the program running.
    if (!CloseAllWindows()) {
        event->ignore();
        return;
    }
    // The result is not needed: a failure has already been shown, and it does not stop the program
    // from closing.
    WriteSettingsFile();
    // A help window left open would otherwise outlast the frame.
    if (THelpForm* help = HelpWindow()) help->close();
    event->accept();
}

}  // namespace mivo
