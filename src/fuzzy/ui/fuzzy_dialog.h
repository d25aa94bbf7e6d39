// TFuzzyDlg "Нечеткий регулятор": the variables and output side, the membership functions drawn with the
// mouse, the rule text and its compile, the composition method, and the step-by-step debugger, all
// working directly on one block's rule base.
#pragma once

#include "fuzzy/editor_rules.h"
#include "fuzzy/rule_debugger.h"
#include "fuzzy/ui/function_plot.h"
#include "widgets/file_request.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace mivo {

class BlockSidesPicture;
class FunctionPlot;
class ZoomBar;

// The points of a copied membership function; it outlives the editor.
std::optional<Shape>& FunctionClipboard();

class TFuzzyDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 500;
    enum Page { kVariablesPage, kFunctionsPage, kRulesPage, kDebuggerPage };
    enum ToolMode { kDraw, kMovePoint, kInsertPoint, kDeletePoint };

    struct FunctionName {
        QString name;
        int variable = 0;
    };
    // Where the editor asks the user; the defaults are the program's dialogs, tests put their own.
    struct Choosers {
        // The file name (empty when cancelled) and the filter chosen.
        std::function<QString(QWidget* parent, const FileRequest& request, int& filter)> file;
        // The name dialog: preset name, preselected variable, rename mode; nothing when cancelled.
        std::function<std::optional<FunctionName>(QWidget* parent, const FuzzyModel& model, const QString& preset,
                                                  int variable, bool rename)>
            functionName;
        // "Ошибок нет!".
        std::function<void(QWidget* parent)> confirmNoErrors;
    };

    TFuzzyDlg(FuzzyModel& model, int outputSide, QWidget* parent = nullptr, Choosers choosers = {});
    ~TFuzzyDlg() override;

    FuzzyModel& model() { return model_; }
    // The side of the output variable, written back into the block when the editor closes.
    int outputSide() const;
    int currentFunction() const { return currentFunction_; }
    int currentVariable() const { return currentVariable_; }
    // The topic F1 opens: the window's own until a page is chosen, then the page's.
    int helpContext() const { return helpContext_; }

    // Page changes with what leaving and entering a page do; false when leaving is refused.
    bool GoToPage(int page);
    // Compiles the rule text; the caret goes to an error and its window shows. `confirm` shows
    // "Ошибок нет!" on success.
    bool Compile(bool confirm);
    // What "OK" and closing do with an uncompiled text.
    void accept() override;
    void reject() override;

    // The commands of the functions page.
    void NewFunction();
    void RenameFunction();
    void DeleteFunction();
    void CopyFunction();
    void PasteFunction();
    void LoadFunction();
    void SaveFunction();
    void ClearFunctions();
    void ChooseFieldSize();
    // "Копировать как рисунок": every named variable's plot one under another, or the current one's.
    QImage PlotsPicture(bool all) const;
    void CopyPlots(bool all);
    void PrintFunctions();
    void PrintRules();
    void SetToolMode(ToolMode mode);
    void SelectFunction(const QString& name);
    // The mouse on the plot of variable `variable` (plot coordinates).
    void PressPlot(int variable, QPoint position);
    void DragPlot(int variable, QPoint position);
    void ReleasePlot();
    FunctionPlot* plotOf(int variable) const;

    // The rule page.
    void InsertAtCaret(const QString& text);
    void SaveRules();
    void LoadRules();
    QPlainTextEdit* ruleText() const { return rules_; }

    // The controller's files.
    void SaveProject();
    void LoadProject();

    // The debugger.
    void Step();
    void Restart();
    const RuleDebugger& debugger() const { return debugger_; }
    QListWidget* ruleList() const { return ruleList_; }
    QLineEdit* degreeEdit() const { return degree_; }
    QLineEdit* valueEdit(int variable) const { return values_[static_cast<std::size_t>(variable)]; }
    void SetDebugValue(int variable, double value);

    QLineEdit* slotEdit(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
    BlockSidesPicture* sidesPicture() const { return picture_; }
    QTabWidget* pages() const { return pages_; }

signals:
    void helpRequested(int context);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildVariablesPage();
    QWidget* BuildFunctionsPage();
    QWidget* BuildRulesPage();
    QWidget* BuildDebuggerPage();
    QWidget* BuildBottom();

    void ShowPlotMenu(QPoint at);
    std::vector<FunctionPlotContent> NamedPlots() const;
    void ShowRulesMenu(QPoint at);
    void Refresh();
    void FillRuleText();
    void UpdateTools();
    void UpdateCursors();
    void RepaintPlots();
    void UpdateVisibleRange(int variable);
    void ShowPointer(int variable, QPoint position);
    void MakeCurrent(int function);
    void AddNamedFunction(const FunctionName& name, Shape points);
    void RemoveCurrentFunction();
    void EnterDebugger();
    void RefreshDebugger();
    // False to keep the window open: asked when the rule text changed without a compile.
    bool MayClose();

    FuzzyModel& model_;
    Choosers choosers_;
    std::array<AxisRange, kVariableSlots> ranges_;
    int currentFunction_ = -1;
    int currentVariable_ = 0;
    ToolMode toolMode_ = kDraw;
    std::optional<std::size_t> dragPoint_;
    int dragVariable_ = -1;
    RuleDebugger debugger_;
    int page_ = kVariablesPage;
    int helpContext_ = kHelpContext;  // 501 + page once a page was chosen
    bool closing_ = false;

    QTabWidget* pages_;
    std::array<QLineEdit*, kVariableSlots> slots_{};
    BlockSidesPicture* picture_ = nullptr;

    std::array<QToolButton*, 4> modes_{};
    QToolButton* rename_ = nullptr;
    QToolButton* delete_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* paste_ = nullptr;
    QToolButton* save_ = nullptr;
    QToolButton* clear_ = nullptr;
    QComboBox* functions_ = nullptr;
    QCheckBox* grid_ = nullptr;
    std::array<FunctionPlot*, kVariableSlots> plots_{};
    std::array<ZoomBar*, kVariableSlots> bars_{};
    QLabel* pointerX_ = nullptr;
    QLabel* pointerMu_ = nullptr;

    QPlainTextEdit* rules_ = nullptr;
    QComboBox* keywords_ = nullptr;
    QComboBox* ruleVariables_ = nullptr;
    QComboBox* ruleFunctions_ = nullptr;

    std::array<FunctionPlot*, kVariableSlots> debugPlots_{};
    QListWidget* ruleList_ = nullptr;
    QLineEdit* degree_ = nullptr;
    std::array<QLabel*, kVariableSlots> valueLabels_{};
    std::array<QLineEdit*, kVariableSlots> values_{};

    QRadioButton* maxDot_ = nullptr;
    QRadioButton* maxMin_ = nullptr;
};

}  // namespace mivo
