// The main window: the frame of the editor windows, its commands, the palette and the settings.
#pragma once

#include "shell/main_actions.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace mivo {

class Palette;
class TMDIChild;
struct ModelFault;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Reads the settings file and builds the window; `projectPath` empty opens a new editor window.
    explicit TMainForm(const QString& projectPath = QString(), QWidget* parent = nullptr);
    ~TMainForm() override;

    const MainActions& actions() const { return actions_; }
    Palette* palette() const { return palette_; }
    QMdiArea* mdiArea() const { return mdi_; }
    TMDIChild* activeEditor() const;
    QList<TMDIChild*> editors() const;
    int helpContext() const { return helpContext_; }

    // The file commands.
    TMDIChild* NewWindow();
    // A new editor window, active, on a new schema.
    TMDIChild* CreateEditor(const QString& caption);
    // Opens a project without the dialog: its window, or nullptr when the file could not be read (a new
    // window is then closed again, a reused one stays untitled).
    // A project opened by the user goes into the recent files and may reuse the untouched
    // "<без имени 1>"; a lookup (a macro body for the compiler, the project named at start) does
    // neither: the window being compiled may be that one. A macro body also leaves the page length of
    // the study as it was.
    enum class OpenFor { Project, Lookup, MacroBody };
    TMDIChild* OpenPath(const QString& path, OpenFor purpose = OpenFor::Project);
    // The project named at start, looked up over the new window it then replaces; a project that
    // cannot be read leaves that window to work in. Called once the frame is on the screen, so that
    // its questions and faults stand over it.
    void OpenAtStart(const QString& path);
    bool Save(TMDIChild& editor);
    bool SaveAs(TMDIChild& editor);
    void OpenWithDialog();

    // Activates the editor of the schema a fault was found in and selects the fault's cell.
    void BringForward(const ModelFault& fault);

    // The commands of the calculation and synthesis menus, in menu order.
    enum class Analysis {
        Transient,
        PhasePortrait,
        Lafc,
        Hodograph,
        TransferFunction,
        PopovLine,
        IoCharacteristic,
        StructureFromW,
        Simplification,
        Regulator,
        CodeGeneration,
        Optimisation
    };
    // The windows of each analysis install what their command does; until then it stays disabled.
    // `run` gets the active editor, which only the structure synthesis may do without (nullptr).
    void InstallAnalysis(Analysis analysis, std::function<void(TMDIChild* editor)> run);
    // Printing and the about box, likewise; `canPrint` tells whether the active window can be printed.
    void InstallPrint(std::function<void()> run, std::function<bool()> canPrint);
    void InstallAbout(std::function<void()> run);

    // Recomputes enabled states and captions of the commands.
    void RefreshCommands();

    // Gives a window inside the frame most of its room.
    void FitToArea(QMdiSubWindow* window);
    // "Каскад": the windows of the frame one over the other, each with the room FitToArea gives.
    void Cascade();
    // "Закрыть все" and the exit: closes every window; false when one stays open.
    bool CloseAllWindows();

    // Writes the settings file; false (after "Не могу записать INI-файл!") when it cannot be written.
    bool WriteSettingsFile();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddRecent(const QString& path);
    void ShowRecentFiles();
    void FillWindowMenu();
    void Connect();

    std::unique_ptr<class EditorSchemaResolver> resolver_;
    MainActions actions_;
    QMdiArea* mdi_;
    Palette* palette_;
    QAction* AnalysisAction(Analysis analysis) const;

    std::array<std::function<void(TMDIChild*)>, 12> analyses_;
    std::function<void()> print_;
    std::function<bool()> canPrint_;
    std::function<void()> about_;
    int helpContext_ = 0;
    bool shown_ = false;
};

}  // namespace mivo
