// The fuzzy controller editor: its four pages, the files of the controller and the debugger.
#include "fuzzy/ui/fuzzy_dialog.h"

#include "fuzzy/function_text_file.h"
#include "fuzzy/model_file.h"
#include "fuzzy/rule_text_file.h"
#include "fuzzy/ui/block_sides_picture.h"
#include "fuzzy/ui/function_plot.h"
#include "fuzzy/ui/fuzzy_printing.h"
#include "fuzzy/ui/fuzzy_small_dialogs.h"
#include "fuzzy/winfact_file.h"
#include "model/number_text.h"
#include "model/user_interface.h"
#include "widgets/cursors.h"
#include "widgets/file_request.h"
#include "widgets/logic/settings.h"
#include "widgets/named_controls.h"
#include "widgets/plot/zoom_bar_model.h"
#include "widgets/zoom_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo {
namespace {

constexpr int kPlotHeight = 161;
constexpr int kBarHeight = 20;
// QPlainTextEdit counts one position for every line end.
constexpr std::size_t kEditorLineEnd = 1;

void Tell(std::string_view text) { CurrentUserInterface().ShowMessage(text, MessageKind::Error); }

// Stands in for choosers_.functionName when the caller gives no chooser of its own. It runs the
// name dialog modally and returns nullopt unless the user accepts it; the callers take nullopt as
// a cancelled command and leave the model as it was.
std::optional<TFuzzyDlg::FunctionName> DefaultFunctionName(QWidget* parent, const FuzzyModel& model,
                                                           const QString& preset, int variable, bool rename) {
    TFuncNameDlg dialog(model, preset, variable, rename, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return TFuzzyDlg::FunctionName{dialog.Name(), dialog.Variable()};
}

// Text and hint double as the accessible name and description. The flat look is read from the
// settings once, here, so a later change of that setting does not reach buttons already built. The
// minimum width keeps a crowded row from clipping the caption.
QToolButton* ToolButton(const QString& text, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAccessibleName(text);
    button->setAccessibleDescription(hint);
    button->setAutoRaise(workbenchSettings.flatButtons);
    button->setMinimumWidth(button->sizeHint().width());
    return button;
}

// Returns one UTF-8 string for each text block, so an index into the result is also a block number
// in the editor. Compile relies on that when it turns a fault into a caret position. An empty
// document still has one block and gives one empty string, not an empty vector.
std::vector<std::string> LinesOf(const QPlainTextEdit& text) {
    std::vector<std::string> lines;
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

// An empty name edit takes the button colour as its background and so looks unused. The normal
// colour has to come from the style's standard palette, because the edit's own Base entry may
// already have been overwritten by an earlier call.
void SetEmptyLook(QLineEdit& edit) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, edit.text().isEmpty() ? edit.palette().color(QPalette::Button)
                                                           : edit.style()->standardPalette().color(QPalette::Base));
    edit.setPalette(palette);
}

}  // namespace

// One shape shared by every dialog in the process, so a function copied in one controller can be
// pasted into another. It holds points alone, without name or variable, and stays empty until the
// first copy. The reference lets CopyFunction assign through it.
std::optional<Shape>& FunctionClipboard() {
    static std::optional<Shape> clipboard;
    return clipboard;
}

// The dialog works on the model while it is open: accept() has no step that copies results back,
// and reject() has none that restores earlier values. The choosers stand between the commands and
// their modal dialogs, so a caller can replace any of the three.
TFuzzyDlg::TFuzzyDlg(FuzzyModel& model, int outputSide, QWidget* parent, Choosers choosers)
    : QDialog(parent), model_(model), choosers_(std::move(choosers)) {
    // Empty choosers are filled in before any page is built; the commands later call them without
    // testing for null.
    if (!choosers_.file) choosers_.file = AskFileName;
    if (!choosers_.functionName) choosers_.functionName = DefaultFunctionName;
    if (!choosers_.confirmNoErrors) choosers_.confirmNoErrors = [](QWidget* p) { TNoErrorDlg(p).exec(); };

    setWindowTitle(QStringLiteral("Нечеткий регулятор"));
    setMinimumSize(600, 350);
    setSizeGripEnabled(true);
    setWindowState(windowState() | Qt::WindowMaximized);

    pages_ = new QTabWidget(this);
    pages_->setAccessibleName(QStringLiteral("Нечеткий регулятор"));
    // The tab positions serve as page numbers and are compared with kVariablesPage, kRulesPage and
    // kDebuggerPage, so the order of these four calls must agree with those constants. All pages
    // have to exist before Refresh runs, since it writes to widgets on each of them.
    pages_->addTab(BuildVariablesPage(), QStringLiteral("Переменные"));
    pages_->addTab(BuildFunctionsPage(), QStringLiteral("Ф-ции принадлежности"));
    pages_->addTab(BuildRulesPage(), QStringLiteral("Правила"));
    pages_->addTab(BuildDebuggerPage(), QStringLiteral("Отладка"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(BuildBottom());
    // Has to follow BuildVariablesPage, which creates the picture.
    picture_->SetOutputSide(outputSide);

    // Connected after the tabs are in place, because QTabWidget reports a current page as soon as
    // the first tab is added. When GoToPage refuses to leave, the tab is put back with signals
    // blocked, otherwise setting it back would enter this handler again.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == page_) return;
        if (!GoToPage(page)) {
            const QSignalBlocker blocker(pages_);
            pages_->setCurrentIndex(page_);
        }
    });

    FillRuleText();
    Refresh();
}

TFuzzyDlg::~TFuzzyDlg() = default;

// The chosen side is held by the picture itself, so the caller reads it from there, whether it was
// set by the constructor or by a loaded WinFACT file.
int TFuzzyDlg::outputSide() const { return picture_->outputSide(); }

// ---- the variables page ----

QWidget* TFuzzyDlg::BuildVariablesPage() {
    auto* page = new QWidget;
    auto* heading = new QLabel(
        QStringLiteral("Обозначьте имена переменных входов и выхода, а также обозначите направление выхода"), page);
    heading->setWordWrap(true);
    picture_ = new BlockSidesPicture(page);
    picture_->setFixedSize(200, 160);
    for (std::size_t i = 0; i < kVariableSlots; ++i) {
        auto* edit = new QLineEdit(page);
        edit->setMaxLength(static_cast<int>(kNameLength));
        edit->setToolTip(QStringLiteral("Имя переменной"));
        edit->setAccessibleName(QStringLiteral("Имя переменной"));
        edit->setFixedWidth(120);
        // textChanged is emitted for setText as well as for typing, so names written by Refresh
        // update the background too.
        connect(edit, &QLineEdit::textChanged, edit, [edit] { SetEmptyLook(*edit); });
        slots_[i] = edit;
    }
    auto* grid = new QGridLayout;
    // The edits stand around the picture by slot: 0 above, 1 on the left, 2 below and 3 on the
    // right. The slot is also the variable's number in the model, so moving an edit in the grid
    // without its index would tie the name to another side.
    grid->addWidget(slots_[0], 0, 1, Qt::AlignHCenter);
    grid->addWidget(slots_[1], 1, 0, Qt::AlignVCenter);
    grid->addWidget(picture_, 1, 1, Qt::AlignCenter);
    grid->addWidget(slots_[3], 1, 2, Qt::AlignVCenter);
    grid->addWidget(slots_[2], 2, 1, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addStretch();
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addLayout(grid);
    centre->addStretch();
    layout->addLayout(centre);
    layout->addStretch();
    return page;
}

// ---- the functions page ----

QWidget* TFuzzyDlg::BuildFunctionsPage() {
    auto* page = new QWidget;
    // The texts, modes_ and the cursors in UpdateCursors are all indexed by the ToolMode value, so
    // a new or moved mode has to change in the three places together.
    const QString modeTexts[4] = {QStringLiteral("Рисование"), QStringLiteral("Перенести точку"),
                                  QStringLiteral("Вставить точку, разбив линию"),
                                  QStringLiteral("\"Срезать\" (удалить) точку")};
    auto* tools = new QHBoxLayout;
    for (int m = 0; m < 4; ++m) {
        modes_[static_cast<std::size_t>(m)] = ToolButton(modeTexts[m], modeTexts[m], page);
        modes_[static_cast<std::size_t>(m)]->setCheckable(true);
        // Auto-exclusive buttons with the same parent form one group, so checking one mode
        // releases the others. The command buttons on this page are not checkable and stay outside
        // it.
        modes_[static_cast<std::size_t>(m)]->setAutoExclusive(true);
        connect(modes_[static_cast<std::size_t>(m)], &QToolButton::clicked, this,
                [this, m] { SetToolMode(static_cast<ToolMode>(m)); });
        tools->addWidget(modes_[static_cast<std::size_t>(m)]);
    }
    // setChecked does not emit clicked, so this shows the first mode as pressed without running
    // SetToolMode, which would touch plots_ before they are created.
    modes_[0]->setChecked(true);
    tools->addStretch();
    auto* commands = new QHBoxLayout;
    auto* rows = new QVBoxLayout;
    rows->addLayout(tools);
    rows->addLayout(commands);
    // Captures commands by reference, so a button lands in whichever row that pointer names at the
    // time of the call.
    auto add = [&](const QString& text, const QString& hint, void (TFuzzyDlg::*command)()) {
        QToolButton* button = ToolButton(text, hint, page);
        connect(button, &QToolButton::clicked, this, command);
        commands->addWidget(button);
        return button;
    };
    add(QStringLiteral("Новая"), QStringLiteral("Добавить новую ф-цию принадлежности"), &TFuzzyDlg::NewFunction);
    rename_ = add(QStringLiteral("Переименовать"), QStringLiteral("Переименовать функцию принадлежности"),
                  &TFuzzyDlg::RenameFunction);
    functions_ = Named<QComboBox>(QStringLiteral("Текущая функция принадлежности"), page);
    functions_->setToolTip(QStringLiteral("Текущая функция принадлежности"));
    functions_->setMinimumWidth(120);
    // activated is emitted for a choice by the user and not for changes made in code. That lets
    // MakeCurrent clear and refill this list without being called again from here.
    connect(functions_, &QComboBox::activated, this, [this](int row) { SelectFunction(functions_->itemText(row)); });
    commands->addWidget(functions_);
    delete_ =
        add(QStringLiteral("Удалить"), QStringLiteral("Удалить функцию принадлежости"), &TFuzzyDlg::DeleteFunction);
    copy_ = add(QStringLiteral("Копировать"), QStringLiteral("Копировать функцию принадлежности"),
                &TFuzzyDlg::CopyFunction);
    paste_ =
        add(QStringLiteral("Вставить"), QStringLiteral("Вставить функцию принадлежности"), &TFuzzyDlg::PasteFunction);
    commands->addStretch();
    // From here on add() fills the second row of commands.
    commands = new QHBoxLayout;
    rows->addLayout(commands);
    add(QStringLiteral("Загрузить"), QStringLiteral("Загрузить функцию принадлежности"), &TFuzzyDlg::LoadFunction);
    save_ =
        add(QStringLiteral("Сохранить"), QStringLiteral("Сохранить функцию принадлежности"), &TFuzzyDlg::SaveFunction);
    clear_ = add(QStringLiteral("Очистить"), QStringLiteral("Очистить все функции принадлежности"),
                 &TFuzzyDlg::ClearFunctions);
    add(QStringLiteral("Размер поля"), QStringLiteral("Размер поля"), &TFuzzyDlg::ChooseFieldSize);
    grid_ = new QCheckBox(QStringLiteral("Сетка"), page);
    grid_->setToolTip(QStringLiteral("Использовать сетку"));
    grid_->setAccessibleName(QStringLiteral("Сетка"));
    // Set before the signal is connected, so showing the stored setting does not write it back.
    grid_->setChecked(workbenchSettings.fuzzyGrid);
    connect(grid_, &QCheckBox::toggled, this, [](bool on) { workbenchSettings.fuzzyGrid = on; });
    commands->addWidget(grid_);
    commands->addStretch();

    auto* plots = new QWidget;
    plots->setAutoFillBackground(true);
    QPalette navy = plots->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    plots->setPalette(navy);
    auto* column = new QVBoxLayout(plots);
    column->setContentsMargins(4, 4, 4, 4);
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        auto* plot = new FunctionPlot(FunctionPlot::Look::Editing, plots);
        plot->setFixedHeight(kPlotHeight);
        plot->setMinimumWidth(300);
        plot->content().model = &model_;
        // The handlers ask the plot for its variable when the event comes instead of capturing k.
        // Refresh hands variables out to the plots anew, so plot 1 may draw variable 1 now and
        // variable 2 after a name has been cleared.
        connect(plot, &FunctionPlot::pressed, this,
                [this, plot](QPoint p) { PressPlot(static_cast<int>(plot->content().variable), p); });
        connect(plot, &FunctionPlot::dragged, this,
                [this, plot](QPoint p) { DragPlot(static_cast<int>(plot->content().variable), p); });
        connect(plot, &FunctionPlot::released, this, &TFuzzyDlg::ReleasePlot);
        auto* bar = new ZoomBar(Qt::Horizontal, plots);
        bar->setFixedHeight(kBarHeight);
        bar->setAccessibleName(QStringLiteral("Диапазон"));
        connect(bar, &ZoomBar::rangeChanged, this,
                [this, plot] { UpdateVisibleRange(static_cast<int>(plot->content().variable)); });
        plot->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(plot, &QWidget::customContextMenuRequested, this, [this, plot](QPoint at) {
            // The menu commands work on currentVariable_, so the plot under the mouse has to
            // become the current one before the menu opens.
            currentVariable_ = static_cast<int>(plot->content().variable);
            ShowPlotMenu(plot->mapToGlobal(at));
        });
        column->addWidget(plot);
        column->addWidget(bar);
        // A plot and its zoom bar are paired by this index, which is a position on the page and
        // not a variable number.
        plots_[k] = plot;
        bars_[k] = bar;
    }
    column->addStretch();
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(plots);
    scroll->setWidgetResizable(true);
    scroll->setPalette(navy);

    auto* status = new QHBoxLayout;
    pointerX_ = new QLabel(page);
    pointerMu_ = new QLabel(page);
    pointerX_->setAccessibleName(QStringLiteral("χ:"));
    pointerMu_->setAccessibleName(QStringLiteral("μ:"));
    for (QLabel* label :
         {new QLabel(QStringLiteral("χ:"), page), pointerX_, new QLabel(QStringLiteral("μ:"), page), pointerMu_}) {
        label->setMinimumWidth(label == pointerX_ || label == pointerMu_ ? 120 : 16);
        status->addWidget(label);
    }
    status->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(rows);
    layout->addWidget(scroll, 1);
    layout->addLayout(status);
    return page;
}

// Hidden plots keep the variable they drew last, so they must be skipped or a stale one could
// match. isHidden is the right test here: a plot on a tab that is not in front is not visible, yet
// it has not been hidden. Returns null when no shown plot draws the variable.
FunctionPlot* TFuzzyDlg::plotOf(int variable) const {
    for (FunctionPlot* plot : plots_)
        if (!plot->isHidden() && static_cast<int>(plot->content().variable) == variable) return plot;
    return nullptr;
}

// Turns the ends of the zoom bar into axis limits for the plot beside it. Note the two kinds of
// index: bars_ goes by position k, ranges_ by variable. The variable is not checked here, so it
// must be below kVariableSlots.
void TFuzzyDlg::UpdateVisibleRange(int variable) {
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        FunctionPlot* plot = plots_[k];
        if (static_cast<int>(plot->content().variable) != variable) continue;
        const AxisRange& full = ranges_[static_cast<std::size_t>(variable)];
        const VisibleRange visible = TimeRangeOf(bars_[k]->model().low(), bars_[k]->model().high(), full.min, full.max);
        plot->content().from = visible.from;
        plot->content().to = visible.to;
        plot->update();
    }
}

// Hands the state shared by the plots to each of them: current function, line weight and visible
// range. The debugger plots get the full range whatever the zoom, and the accumulators of the
// debugger. Anything that changes one of these has to end in this call to show on the screen.
void TFuzzyDlg::RepaintPlots() {
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        FunctionPlot* plot = plots_[k];
        plot->content().currentFunction = currentFunction_;
        plot->content().bold = workbenchSettings.boldCurves;
        UpdateVisibleRange(static_cast<int>(plot->content().variable));
        FunctionPlot* debug = debugPlots_[k];
        // Clamped because a debugger plot that has not been given a slot by Refresh may hold a
        // number outside ranges_.
        const AxisRange& full = ranges_[std::min(debug->content().variable, kVariableSlots - 1)];
        debug->content().from = full.min;
        debug->content().to = full.max;
        debug->content().accumulated = &debugger_.Accumulators();
        debug->update();
    }
}

// The plot menu copies its enabled states from these buttons, so this has to run after each change
// to the current function, the function list or the clipboard.
void TFuzzyDlg::UpdateTools() {
    const bool current = currentFunction_ >= 0;
    for (QToolButton* mode : modes_) mode->setEnabled(current);
    for (QToolButton* button : {rename_, delete_, copy_, save_}) button->setEnabled(current);
    paste_->setEnabled(FunctionClipboard().has_value());
    clear_->setEnabled(!model_.functions.empty());
}

// Takes an index into model_.functions, or -1 for none, in which case currentVariable_ stays as it
// was. As the current function is kept as an index, code that adds, removes or renames functions
// must come through here afterwards; it rebuilds the lists and then refreshes tools, cursors and
// plots.
void TFuzzyDlg::MakeCurrent(int function) {
    currentFunction_ = function;
    if (const MembershipFunction* f = function >= 0 ? FunctionAt(model_, static_cast<std::size_t>(function)) : nullptr)
        currentVariable_ = f->variable;
    // The lists name the functions that have points, variable by variable, and the current one.
    functions_->clear();
    ruleFunctions_->clear();
    // The empty first row lets the list rest on nothing; InsertAtCaret ignores it when it is
    // chosen.
    ruleFunctions_->addItem(QString());
    for (std::size_t v = 0; v < model_.variables.size(); ++v)
        for (std::size_t i = 0; i < model_.functions.size(); ++i) {
            const MembershipFunction& f = model_.functions[i];
            // Take functions 0 (variable 1, with points), 1 (variable 0, with points) and 2
            // (variable 0, no points). With 0 current the rows are 1, 0. With 2 current they are
            // 1, 2, 0, so a function just created can be seen before its first point is drawn.
            if (f.variable != static_cast<std::int32_t>(v) || (f.points.empty() && static_cast<int>(i) != function))
                continue;
            functions_->addItem(ToQString(f.name), static_cast<int>(i));
            ruleFunctions_->addItem(ToQString(f.name));
        }
    // Rows and function numbers differ, so the row is found by the number stored with it. For -1
    // findData finds nothing and returns -1, which clears the selection that the combo box made by
    // itself when its first item was added.
    functions_->setCurrentIndex(functions_->findData(function));
    UpdateTools();
    UpdateCursors();
    RepaintPlots();
}

// Takes the first function in model order with this name and does nothing when there is none.
void TFuzzyDlg::SelectFunction(const QString& name) {
    for (std::size_t i = 0; i < model_.functions.size(); ++i)
        if (ToQString(model_.functions[i].name) == name) return MakeCurrent(static_cast<int>(i));
}

void TFuzzyDlg::SetToolMode(ToolMode mode) {
    toolMode_ = mode;
    modes_[static_cast<std::size_t>(mode)]->setChecked(true);
    UpdateCursors();
}

void TFuzzyDlg::UpdateCursors() {
    // The mode shows over the plot that the current function is drawn on.
    static constexpr CursorName kCursors[4] = {CursorName::Pen, CursorName::Move, CursorName::Finger,
                                               CursorName::Knife};
    const MembershipFunction* current =
        currentFunction_ >= 0 ? FunctionAt(model_, static_cast<std::size_t>(currentFunction_)) : nullptr;
    for (FunctionPlot* plot : plots_) {
        // Other plots keep the ordinary cursor, because a press there does not use the tool mode:
        // PressPlot starts a new function instead.
        if (current && current->variable == static_cast<std::int32_t>(plot->content().variable)) {
            plot->setCursor(ProgramCursor(kCursors[toolMode_]));
        } else {
            plot->unsetCursor();
        }
    }
}

// The name is cut to the model's length limit. The new function is then made current by the last
// index, which relies on AddFunction appending to the list.
void TFuzzyDlg::AddNamedFunction(const FunctionName& name, Shape points) {
    MembershipFunction f;
    f.name = CutName(name.name.toStdString());
    f.variable = name.variable;
    f.points = std::move(points);
    AddFunction(model_, std::move(f));
    MakeCurrent(static_cast<int>(model_.functions.size()) - 1);
}

// Starts with no points; they come from drawing on the plot. If another function is selected
// before that, this one drops out of the lists but remains in the model.
void TFuzzyDlg::NewFunction() {
    if (const auto name = choosers_.functionName(this, model_, QString(), currentVariable_, false))
        AddNamedFunction(*name, {});
}

// Pasting copies the shape and leaves the clipboard filled, so it can be repeated under other
// names. The check comes first so that no name is asked for when there is nothing to paste.
void TFuzzyDlg::PasteFunction() {
    if (!FunctionClipboard()) return;
    if (const auto name = choosers_.functionName(this, model_, QString(), currentVariable_, false))
        AddNamedFunction(*name, *FunctionClipboard());
}

// Of the chooser's answer just the name is used; the function keeps its variable and its points.
// MakeCurrent is called with the same index to put the new name into the lists.
void TFuzzyDlg::RenameFunction() {
    if (currentFunction_ < 0) return;
    MembershipFunction& f = model_.functions[static_cast<std::size_t>(currentFunction_)];
    if (const auto name = choosers_.functionName(this, model_, ToQString(f.name), f.variable, true)) {
        f.name = CutName(name->name.toStdString());
        MakeCurrent(currentFunction_);
    }
}

// The caller must have checked that a function is current: -1 would turn into a huge index.
// Removal can shift the numbers of other functions, so the selection is dropped instead of being
// moved to a neighbour.
void TFuzzyDlg::RemoveCurrentFunction() {
    ForgetFunction(model_, static_cast<std::size_t>(currentFunction_));
    MakeCurrent(-1);
}

void TFuzzyDlg::DeleteFunction() {
    if (currentFunction_ >= 0) RemoveCurrentFunction();
}

// Asks first, then removes from the end, where no remaining function has to change its number. The
// loop ends because ForgetFunction makes the list one shorter each time. The indices held by the
// dialog are out of date until MakeCurrent(-1).
void TFuzzyDlg::ClearFunctions() {
    if (!CurrentUserInterface().AskYesNo("Вы уверены, что хотите очистить все функции принадлежности.")) return;
    while (!model_.functions.empty()) ForgetFunction(model_, model_.functions.size() - 1);
    MakeCurrent(-1);
}

void TFuzzyDlg::CopyFunction() {
    if (currentFunction_ < 0) return;
    FunctionClipboard() = model_.functions[static_cast<std::size_t>(currentFunction_)].points;
    // Enables the paste button, which stays off while the clipboard is empty.
    UpdateTools();
}

void TFuzzyDlg::SaveFunction() {
    if (currentFunction_ < 0) return;
    int filter = 0;
    const QString path = choosers_.file(this,
                                        {QStringLiteral("Сохранить ф-цию принадлежности"),
                                         {QStringLiteral("Текстовый файл для MATHCAD (*.txt)")},
                                         QString(),
                                         QStringLiteral("txt"),
                                         true},
                                        filter);
    if (path.isEmpty()) return;
    // Just the points go to the file. That is why LoadFunction has to ask for a name and a
    // variable.
    const FuzzyFileResult result =
        SaveFunctionText(path.toStdString(), model_.functions[static_cast<std::size_t>(currentFunction_)].points);
    if (!result.ok()) Tell(result.Message());
}

void TFuzzyDlg::LoadFunction() {
    int filter = 0;
    const QString path = choosers_.file(this,
                                        {QStringLiteral("Загрузить ф-цию принадлежности"),
                                         {QStringLiteral("Текстовый файл для MATHCAD (*.txt)")},
                                         QString(),
                                         QStringLiteral("txt"),
                                         false},
                                        filter);
    if (path.isEmpty()) return;
    // Read into a local shape, so a file that fails to load, or a cancelled name dialog, leaves
    // the model untouched.
    Shape points;
    if (const FuzzyFileResult result = LoadFunctionText(path.toStdString(), points); !result.ok()) {
        Tell(result.Message());
        return;
    }
    // Suggests the file name up to its first dot: "warm.v2.txt" gives "warm". The result is then
    // cut to the length that a name may have.
    const QString preset =
        QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0).left(static_cast<int>(kNameLength));
    if (const auto name = choosers_.functionName(this, model_, preset, currentVariable_, false))
        AddNamedFunction(*name, std::move(points));
}

// Opened at a global position. The copy, paste and delete entries take their state from the
// buttons, so both follow the rules in UpdateTools. exec() blocks until a choice is made, which
// lets the menu live on the stack.
void TFuzzyDlg::ShowPlotMenu(QPoint at) {
    QMenu menu(this);
    menu.setDefaultAction(menu.addAction(QStringLiteral("&Новая функция"), this, &TFuzzyDlg::NewFunction));
    menu.addAction(QStringLiteral("&Копировать"), this, &TFuzzyDlg::CopyFunction)->setEnabled(copy_->isEnabled());
    menu.addAction(QStringLiteral("&Вставить"), this, &TFuzzyDlg::PasteFunction)->setEnabled(paste_->isEnabled());
    menu.addAction(QStringLiteral("&Удалить"), this, &TFuzzyDlg::DeleteFunction)->setEnabled(delete_->isEnabled());
    menu.addAction(QStringLiteral("Р&азмер поля"), this, &TFuzzyDlg::ChooseFieldSize);
    QMenu* picture = menu.addMenu(QStringLiteral("Копировать как &рисунок"));
    picture->addAction(QStringLiteral("&Все функции"), this, [this] { CopyPlots(true); });
    picture->addAction(QStringLiteral("&Только по текущей переменной"), this, [this] { CopyPlots(false); });
    menu.addAction(QStringLiteral("&Печать..."), this, &TFuzzyDlg::PrintFunctions);
    QAction* bold = menu.addAction(QStringLiteral("Жирные графики"), this, [this] {
        workbenchSettings.boldCurves = !workbenchSettings.boldCurves;
        RepaintPlots();
    });
    bold->setCheckable(true);
    bold->setChecked(workbenchSettings.boldCurves);
    menu.exec(at);
}

// Draws the plots afresh instead of grabbing the widgets, so the picture has a fixed size and can
// be monochrome. With all set it stacks every named variable, otherwise it holds the current one.
QImage TFuzzyDlg::PlotsPicture(bool all) const {
    constexpr int kWidth = 400, kHeight = 150, kPitch = 154;
    std::vector<std::size_t> variables;
    // Bounded by kVariableSlots as well, because the number is used as an index into ranges_
    // below.
    for (std::size_t v = 0; v < model_.variables.size() && v < kVariableSlots; ++v)
        if (!model_.variables[v].name.empty() && (all || static_cast<int>(v) == currentVariable_))
            variables.push_back(v);
    // The pitch is the plot height of 150 plus a gap of 4, and the last gap is cut off. Three
    // variables give 154 * 3 - 4 = 458, with the last plot filling 308 to 458. No variables would
    // give -4, so the height is held to at least 1 to keep the image valid.
    QImage image(kWidth, std::max<int>(1, all ? kPitch * static_cast<int>(variables.size()) - 4 : kHeight),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        FunctionPlotContent content;
        content.model = &model_;
        content.variable = variables[i];
        content.currentFunction = currentFunction_;
        content.bold = workbenchSettings.boldCurves;
        content.monochrome = workbenchSettings.blackWhiteClipboard;
        const AxisRange& full = ranges_[variables[i]];
        content.from = full.min;
        content.to = full.max;
        // A picture of the current variable alone keeps the zoom seen on the screen; the picture
        // of all variables uses the full ranges.
        if (const FunctionPlot* plot = all ? nullptr : plotOf(static_cast<int>(variables[i])))
            content.from = plot->content().from, content.to = plot->content().to;
        DrawEditingPlot(painter, QRect(0, kPitch * static_cast<int>(i), kWidth, kHeight), content);
    }
    return image;
}

void TFuzzyDlg::CopyPlots(bool all) { QGuiApplication::clipboard()->setImage(PlotsPicture(all)); }

void TFuzzyDlg::ShowRulesMenu(QPoint at) {
    const bool selected = rules_->textCursor().hasSelection();
    QMenu menu(this);
    menu.addAction(QStringLiteral("В&ырезать"), rules_, &QPlainTextEdit::cut)->setEnabled(selected);
    menu.addAction(QStringLiteral("&Копировать"), rules_, &QPlainTextEdit::copy)->setEnabled(selected);
    // textCursor() returns a copy, but removing text through it still edits the editor's document.
    menu.addAction(QStringLiteral("&Удалить"), rules_, [this] { rules_->textCursor().removeSelectedText(); })
        ->setEnabled(selected);
    menu.addAction(QStringLiteral("&Вставить"), rules_, &QPlainTextEdit::paste)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(QStringLiteral("Выделить вс&е"), rules_, &QPlainTextEdit::selectAll);
    menu.addAction(QStringLiteral("&Печать..."), this, &TFuzzyDlg::PrintRules);
    menu.exec(at);
}

// Copies the contents of the shown plots, with their zoom, in page order. Like plotOf it tests
// isHidden, so it works whichever tab is in front.
std::vector<FunctionPlotContent> TFuzzyDlg::NamedPlots() const {
    std::vector<FunctionPlotContent> plots;
    for (const FunctionPlot* plot : plots_)
        if (!plot->isHidden()) plots.push_back(plot->content());
    return plots;
}

void TFuzzyDlg::PrintFunctions() {
    std::vector<FunctionPlotContent> plots = NamedPlots();
    // The print source wants a position in the list, not a variable number. With variables 0 and 2
    // named and 2 current, the list has two entries and current becomes 1. It stays -1 when the
    // current variable has no plot.
    int current = -1;
    for (std::size_t i = 0; i < plots.size(); ++i)
        if (static_cast<int>(plots[i].variable) == currentVariable_) current = static_cast<int>(i);
    FunctionsPrintSource source(std::move(plots), current);
    OpenPrintDialog(source, QStringLiteral("Функции принадлежности"), QStringLiteral("Только по текущей переменной"),
                    QStringLiteral("Все функции"), false, this);
}

void TFuzzyDlg::PrintRules() {
    const QTextCursor cursor = rules_->textCursor();
    const QTextDocument& text = *rules_->document();
    // Passes the selection as first and last line numbers. Splitting the plain text at line ends
    // gives one entry per block, so the block numbers fit the list. Lines touched by part of the
    // selection count as a whole, and without a selection both numbers are the caret's line.
    RulesPrintSource source(rules_->toPlainText().split(QLatin1Char('\n')),
                            text.findBlock(cursor.selectionStart()).blockNumber(),
                            text.findBlock(cursor.selectionEnd()).blockNumber());
    OpenPrintDialog(source, QStringLiteral("Нечеткие правила"), QString(), QStringLiteral("Все"), cursor.hasSelection(),
                    this);
}

// Without a named variable there is no axis to set, so the dialog is not opened. The repaint
// follows however the dialog was closed and rereads ranges_, which the dialog was given.
void TFuzzyDlg::ChooseFieldSize() {
    if (std::none_of(model_.variables.begin(), model_.variables.end(),
                     [](const FuzzyVariable& v) { return !v.name.empty(); }))
        return;
    TFieldSizeDlg dialog(model_, ranges_, currentVariable_, this);
    dialog.exec();
    RepaintPlots();
}

void TFuzzyDlg::ShowPointer(int variable, QPoint position) {
    const FunctionPlot* plot = plotOf(variable);
    if (!plot) return;
    const PlotMapping map = plot->Mapping();
    pointerX_->setText(ToQString(FormatNumber(map.WorldX(position.x()))));
    pointerMu_->setText(ToQString(FormatNumber(map.WorldMu(position.y()))));
}

// A press on a plot that does not hold the current function asks for a new one on that variable
// and adds no point. Otherwise the tool mode picks the point to work on, and DragPlot puts it
// under the mouse, so a click and a drag share the same placing code.
void TFuzzyDlg::PressPlot(int variable, QPoint position) {
    currentVariable_ = variable;
    const MembershipFunction* current =
        currentFunction_ >= 0 ? FunctionAt(model_, static_cast<std::size_t>(currentFunction_)) : nullptr;
    if (!current || current->variable != variable) {
        NewFunction();
        return;
    }
    const FunctionPlot* plot = plotOf(variable);
    if (!plot) return;
    const PlotMapping map = plot->Mapping();
    // Taken again by index, because a function that is to be changed needs a writable reference.
    // It is valid until the function list changes.
    MembershipFunction& f = model_.functions[static_cast<std::size_t>(currentFunction_)];
    dragVariable_ = variable;
    dragPoint_.reset();
    switch (toolMode_) {
    case kDraw:
        // The point goes to the end of the list with placeholder coordinates; the DragPlot call
        // below gives it the real ones at once.
        f.points.push_back({});
        dragPoint_ = f.points.size() - 1;
        break;
    // With no point near the mouse this stays empty, and the drag that follows just updates the
    // coordinate display.
    case kMovePoint: dragPoint_ = NearPoint(map, f.points, position.x(), position.y()); break;
    case kInsertPoint:
        if (const auto segment = NearSegment(map, f.points, position.x(), position.y())) {
            // The zeros are placeholders as well. The new point has to sit at index *segment,
            // since that is the one taken for dragging on the next line.
            InsertPoint(f, *segment, 0, 0);
            dragPoint_ = *segment;
        }
        break;
    case kDeletePoint:
        // A deletion has nothing to drag, so this mode repaints and returns without reaching
        // DragPlot.
        if (const auto point = NearPoint(map, f.points, position.x(), position.y())) {
            f.points.erase(f.points.begin() + static_cast<std::ptrdiff_t>(*point));
            // A function that loses its last point is removed altogether. From here on f no longer
            // refers to it and must not be used.
            if (f.points.empty()) RemoveCurrentFunction();
        }
        RepaintPlots();
        return;
    }
    DragPlot(variable, position);
}

void TFuzzyDlg::DragPlot(int variable, QPoint position) {
    // Comes before the checks, so the coordinates follow the mouse even when no point is held.
    ShowPointer(variable, position);
    if (!dragPoint_ || variable != dragVariable_ || currentFunction_ < 0) return;
    const FunctionPlot* plot = plotOf(variable);
    MembershipFunction& f = model_.functions[static_cast<std::size_t>(currentFunction_)];
    // A held index may be stale if the points changed during the drag, so it is checked on every
    // move.
    if (!plot || *dragPoint_ >= f.points.size()) return;
    const PlotMapping map = plot->Mapping();
    double x = map.WorldX(position.x()), mu = map.WorldMu(position.y());
    // The horizontal grid is a tenth of the decade step of the visible range, so it follows the
    // zoom; the vertical one is fixed at 0.1.
    if (workbenchSettings.fuzzyGrid) {
        x = SnapTo(x, DecadeStep(map.to - map.from) / 10);
        mu = SnapTo(mu, 0.1);
    }
    // A membership degree lies between 0 and 1, so dragging beyond the plot holds the point at the
    // edge: 1.3 becomes 1 and -0.2 becomes 0. The clamp comes after snapping, and x is left
    // unlimited here.
    f.points[*dragPoint_] = {x, std::clamp(mu, 0.0, 1.0)};
    plotOf(variable)->update();
}

// Ends the drag. -1 matches no plot, so later moves leave the points alone. While dragging just
// the one plot is redrawn; the full repaint is done here.
void TFuzzyDlg::ReleasePlot() {
    dragPoint_.reset();
    dragVariable_ = -1;
    RepaintPlots();
}

// ---- the rules page ----

QWidget* TFuzzyDlg::BuildRulesPage() {
    auto* page = new QWidget;
    rules_ = new QPlainTextEdit(page);
    rules_->setAccessibleName(QStringLiteral("Правила"));
    rules_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPixelSize(13);
    rules_->setFont(fixed);
    rules_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rules_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { ShowRulesMenu(rules_->mapToGlobal(at)); });

    keywords_ = Named<QComboBox>(QStringLiteral("Ключ.слова:"), page);
    keywords_->addItems({QString(), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("ЕСЛИ"),
                         QStringLiteral("ЕСТЬ"), QStringLiteral("И"), QStringLiteral("ИЛИ"), QStringLiteral("НЕ"),
                         QStringLiteral("ТО")});
    ruleVariables_ = Named<QComboBox>(QStringLiteral("Переменные:"), page);
    ruleFunctions_ = Named<QComboBox>(QStringLiteral("Ф-ции принадл.:"), page);
    auto* lists = new QHBoxLayout;
    for (auto [caption, list] : {std::pair{QStringLiteral("Ключ.слова:"), keywords_},
                                 {QStringLiteral("Переменные:"), ruleVariables_},
                                 {QStringLiteral("Ф-ции принадл.:"), ruleFunctions_}}) {
        lists->addWidget(new QLabel(caption, page));
        lists->addWidget(list, 1);
        // activated also comes when the row already shown is chosen again, so the same word can be
        // inserted twice in a row.
        connect(list, &QComboBox::activated, this, [this, list](int row) { InsertAtCaret(list->itemText(row)); });
    }
    auto* buttons = new QHBoxLayout;
    QPushButton* check = NamedButton(QStringLiteral("Проверить"), page);
    check->setToolTip(QStringLiteral("Проверить правила"));
    connect(check, &QPushButton::clicked, this, [this] { Compile(true); });
    QPushButton* save = NamedButton(QStringLiteral("Сохранить правила"), page);
    connect(save, &QPushButton::clicked, this, &TFuzzyDlg::SaveRules);
    QPushButton* load = NamedButton(QStringLiteral("Загрузить правила"), page);
    connect(load, &QPushButton::clicked, this, &TFuzzyDlg::LoadRules);
    for (QPushButton* b : {check, save, load}) buttons->addWidget(b);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rules_, 1);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    return page;
}

// Puts a word from the lists at the caret and parts it from the text before it: after "ЕСЛИ",
// choosing "НЕ" gives "ЕСЛИ НЕ". After a space or a line end no further blank is added; the
// document reports a line end as a paragraph separator. The focus returns to the editor so that
// typing can go on.
void TFuzzyDlg::InsertAtCaret(const QString& text) {
    if (text.isEmpty()) return;
    QTextCursor cursor = rules_->textCursor();
    const int at = cursor.position();
    const QChar before = at > 0 ? rules_->document()->characterAt(at - 1) : QChar();
    const bool blankBefore = at > 0 && (before == QLatin1Char(' ') || before == QChar::ParagraphSeparator);
    cursor.insertText(blankBefore ? text : QLatin1Char(' ') + text);
    rules_->setTextCursor(cursor);
    rules_->setFocus();
}

// Replaces the editor's text with the rules held in the model. The document's modified flag stands
// for "text not yet compiled into the model", so it is cleared here; SaveProject, MayClose and
// accept depend on that meaning.
void TFuzzyDlg::FillRuleText() {
    QStringList lines;
    for (const std::string& line : RuleLines(model_)) lines << ToQString(line);
    rules_->setPlainText(lines.join(QLatin1Char('\n')));
    rules_->document()->setModified(false);
}

// Compiles the editor's text into the model and returns whether that worked. On a fault it brings
// up the rules page, places the caret at the fault and reports it, leaving the modified flag
// alone. confirm is for the check button; saving and closing compile without a success message.
bool TFuzzyDlg::Compile(bool confirm) {
    const std::vector<std::string> lines = LinesOf(*rules_);
    if (const auto fault = CompileRuleText(model_, lines)) {
        pages_->setCurrentIndex(kRulesPage);
        QTextCursor cursor = rules_->textCursor();
        // The offset counts one position per line end, as the editor does. characterCount includes
        // the closing paragraph separator, so the last valid position is one less: the text "ab"
        // counts 3 and ends at 2. The minimum keeps the caret inside the document.
        cursor.setPosition(static_cast<int>(std::min<std::size_t>(FaultOffset(lines, *fault, kEditorLineEnd),
                                                                  rules_->document()->characterCount() - 1)));
        rules_->setTextCursor(cursor);
        rules_->setFocus();
        CurrentUserInterface().ShowAnalysisError(ModelFault{.code = fault->ErrorCode()});
        return false;
    }
    rules_->document()->setModified(false);
    if (confirm) choosers_.confirmNoErrors(this);
    return true;
}

void TFuzzyDlg::SaveRules() {
    int filter = 0;
    const QString path = choosers_.file(this,
                                        {QStringLiteral("Сохранить правила"),
                                         {QStringLiteral("Текстовый файл (*.txt)")},
                                         QString(),
                                         QStringLiteral("txt"),
                                         true},
                                        filter);
    if (path.isEmpty()) return;
    // Writes the text as it stands, without compiling it, so unfinished rules can be saved too.
    // The modified flag is left alone, because the model still has not taken the text over.
    if (const FuzzyFileResult result = SaveRuleText(path.toStdString(), LinesOf(*rules_)); !result.ok())
        Tell(result.Message());
}

void TFuzzyDlg::LoadRules() {
    int filter = 0;
    const QString path = choosers_.file(this,
                                        {QStringLiteral("Загрузить правила"),
                                         {QStringLiteral("Текстовый файл (*.txt)")},
                                         QString(),
                                         QStringLiteral("txt"),
                                         false},
                                        filter);
    if (path.isEmpty()) return;
    // Read into a local list, so a failed load leaves the editor's text in place.
    std::vector<std::string> lines;
    if (const FuzzyFileResult result = LoadRuleText(path.toStdString(), lines); !result.ok()) {
        Tell(result.Message());
        return;
    }
    QStringList text;
    for (const std::string& line : lines) text << ToQString(line);
    rules_->setPlainText(text.join(QLatin1Char('\n')));
    // The loaded text is not in the model yet. Marking it modified makes SaveProject and accept
    // compile it first, and makes reject ask before closing.
    rules_->document()->setModified(true);
}

// ---- the debugger page ----

QWidget* TFuzzyDlg::BuildDebuggerPage() {
    auto* page = new QWidget;
    auto* plots = new QVBoxLayout;
    plots->setSpacing(2);
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        auto* plot = new FunctionPlot(FunctionPlot::Look::Debugger, page);
        plot->content().model = &model_;
        plot->setMinimumSize(240, 60);
        // A press or drag on a debugger plot sets the variable to the value under the mouse. It
        // snaps to the grid regardless of the grid setting, and since these plots show the full
        // range, the step does not depend on the zoom of the functions page.
        auto setValue = [this, plot](QPoint p) {
            const PlotMapping map = plot->Mapping();
            const int variable = static_cast<int>(plot->content().variable);
            SetDebugValue(variable, SnapTo(map.WorldX(p.x()), DecadeStep(map.to - map.from) / 10));
        };
        connect(plot, &FunctionPlot::pressed, this, setValue);
        connect(plot, &FunctionPlot::dragged, this, setValue);
        plots->addWidget(plot, 1);
        debugPlots_[k] = plot;
    }

    ruleList_ = new QListWidget(page);
    ruleList_->setAccessibleName(QStringLiteral("Правила"));
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    ruleList_->setFont(fixed);
    QPalette info = ruleList_->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    info.setColor(QPalette::Highlight, Qt::blue);
    info.setColor(QPalette::HighlightedText, Qt::white);
    ruleList_->setPalette(info);
    ruleList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* stepAction = new QAction(QStringLiteral("Шаг"), this);
    stepAction->setShortcut(Qt::Key_F8);
    auto* restartAction = new QAction(QStringLiteral("Перезапуск"), this);
    restartAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    // The actions are added twice for two reasons: the list shows them as its context menu, while
    // the page makes the shortcuts work with the focus on any widget of the page.
    for (QAction* action : {stepAction, restartAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ruleList_->addAction(action);
        page->addAction(action);
    }
    connect(stepAction, &QAction::triggered, this, &TFuzzyDlg::Step);
    connect(restartAction, &QAction::triggered, this, &TFuzzyDlg::Restart);

    degree_ = new QLineEdit(page);
    degree_->setReadOnly(true);
    degree_->setToolTip(QStringLiteral("Оценка достоверности"));
    degree_->setAccessibleName(QStringLiteral("α:"));
    degree_->setStyleSheet(QStringLiteral("background: black; color: white;"));
    QPushButton* step = NamedButton(QStringLiteral("Следующий шаг (F8)"), page);
    connect(step, &QPushButton::clicked, this, &TFuzzyDlg::Step);
    QPushButton* restart = NamedButton(QStringLiteral("Перезапуск (Ctrl-F2)"), page);
    connect(restart, &QPushButton::clicked, this, &TFuzzyDlg::Restart);

    auto* side = new QVBoxLayout;
    side->addWidget(ruleList_, 1);
    auto* degreeRow = new QHBoxLayout;
    degreeRow->addWidget(new QLabel(QStringLiteral("α:"), page));
    degreeRow->addWidget(degree_, 1);
    side->addLayout(degreeRow);
    side->addWidget(step);
    side->addWidget(restart);
    auto* values = new QFormLayout;
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        valueLabels_[k] = new QLabel(page);
        values_[k] = new QLineEdit(page);
        // textEdited is emitted for typing and not for setText, so SetDebugValue can write to this
        // edit without coming back here.
        connect(values_[k], &QLineEdit::textEdited, this, [this, k](const QString& text) {
            // Text that is not a number leaves the value as it was until it reads again.
            if (const auto value = ReadNumber(text.toStdString()))
                SetDebugValue(static_cast<int>(debugPlots_[k]->content().variable), *value);
        });
        valueLabels_[k]->setBuddy(values_[k]);
        values->addRow(valueLabels_[k], values_[k]);
    }
    side->addLayout(values);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(plots, 3);
    layout->addLayout(side, 2);
    return page;
}

// Stores the value in the model, where the next debugger step finds it, and brings the matching
// edit and plot up to date. Nothing is evaluated here. A variable number outside the model is
// ignored.
void TFuzzyDlg::SetDebugValue(int variable, double value) {
    if (variable < 0 || static_cast<std::size_t>(variable) >= model_.variables.size()) return;
    model_.variables[static_cast<std::size_t>(variable)].value = value;
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        if (static_cast<int>(debugPlots_[k]->content().variable) != variable || debugPlots_[k]->isHidden()) continue;
        // The text is replaced when it reads as a different number or as none. Someone typing
        // "1.50" has already given 1.5, so the edit is left alone; rewriting it would change the
        // text and move the caret while typing.
        if (ReadNumber(values_[k]->text().toStdString()) != value) values_[k]->setText(ToQString(FormatNumber(value)));
        debugPlots_[k]->update();
    }
}

// Prepares the page from the model, not from the editor, so rule text that has not been compiled
// does not appear. Normalising can change the model, which is why Refresh comes before the list
// and the values are filled. The shown variables start at 0, and Restart comes last because it
// draws the result.
void TFuzzyDlg::EnterDebugger() {
    NormalizeKeepingRules(model_);
    Refresh();
    ruleList_->clear();
    for (const std::string& line : RuleLines(model_)) ruleList_->addItem(ToQString(line));
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        const auto variable = debugPlots_[k]->content().variable;
        if (debugPlots_[k]->isHidden() || variable >= model_.variables.size()) continue;
        valueLabels_[k]->setMinimumWidth(valueLabels_[k]->sizeHint().width());
        model_.variables[variable].value = 0;
        values_[k]->setText(QStringLiteral("0"));
    }
    Restart();
}

void TFuzzyDlg::RefreshDebugger() {
    // The debugger's rule number is used directly as the row, so the list must hold the rules in
    // model order, as EnterDebugger fills it.
    if (ruleList_->count() > 0) ruleList_->setCurrentRow(static_cast<int>(debugger_.Rule()));
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        const auto variable = debugPlots_[k]->content().variable;
        // Rewrites all shown values from the model, so a value changed by a step appears as well
        // as those set by the user.
        if (!debugPlots_[k]->isHidden() && variable < model_.variables.size())
            values_[k]->setText(ToQString(FormatNumber(model_.variables[variable].value)));
    }
    RepaintPlots();
}

void TFuzzyDlg::Step() {
    // The step acts on the rule list and values set up by EnterDebugger, so it is ignored while
    // another page is current.
    if (page_ != kDebuggerPage) return;
    // When the debugger returns no degree, the field keeps the last one shown.
    if (const auto degree = debugger_.Step(model_)) degree_->setText(ToQString(FormatNumber(*degree)));
    RefreshDebugger();
}

void TFuzzyDlg::Restart() {
    debugger_.Restart();
    RefreshDebugger();
}

// ---- the window ----

QWidget* TFuzzyDlg::BuildBottom() {
    auto* bottom = new QWidget;
    auto* method = new QGroupBox(QStringLiteral("Метод"), bottom);
    method->setAccessibleName(QStringLiteral("Метод"));
    maxDot_ = new QRadioButton(QStringLiteral("MAX-DOT"), method);
    maxMin_ = new QRadioButton(QStringLiteral("MAX-MIN"), method);
    auto* methodRow = new QHBoxLayout(method);
    for (QRadioButton* r : {maxDot_, maxMin_}) {
        r->setAccessibleName(r->text());
        methodRow->addWidget(r);
    }
    // One connection serves both buttons. They share a parent and exclude each other, so choosing
    // MAX-DOT switches MAX-MIN off and arrives here with on == false.
    connect(maxMin_, &QRadioButton::toggled, this,
            [this](bool on) { model_.method = on ? Method::MaxMin : Method::MaxDot; });

    QPushButton* save = NamedButton(QStringLiteral("Сохранить"), bottom);
    save->setToolTip(QStringLiteral("Сохранить проект регулятора"));
    connect(save, &QPushButton::clicked, this, &TFuzzyDlg::SaveProject);
    QPushButton* load = NamedButton(QStringLiteral("Загрузить"), bottom);
    load->setToolTip(QStringLiteral("Загрузить проект регулятора"));
    connect(load, &QPushButton::clicked, this, &TFuzzyDlg::LoadProject);
    QPushButton* ok = NamedButton(QStringLiteral("OK"), bottom);
    connect(ok, &QPushButton::clicked, this, &TFuzzyDlg::accept);

    auto* layout = new QHBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(method);
    layout->addStretch();
    for (QPushButton* b : {save, load, ok}) layout->addWidget(b, 0, Qt::AlignBottom);
    return bottom;
}

// Brings all pages in line with the model. Named variables are packed into the first plots: with
// slots 0 and 2 named, plot 0 draws variable 0, plot 1 draws variable 2, and the rest are hidden.
// It also resets the zoom and chooses a new current function, so call it after the variables or
// the whole model have changed.
void TFuzzyDlg::Refresh() {
    std::size_t plot = 0;
    ruleVariables_->clear();
    ruleVariables_->addItem(QString());
    for (std::size_t slot = 0; slot < kVariableSlots; ++slot) {
        const FuzzyVariable* variable = VariableAt(model_, slot);
        const bool named = variable && !variable->name.empty();
        slots_[slot]->setText(named ? ToQString(variable->name) : QString());
        if (!named) continue;
        ruleVariables_->addItem(ToQString(variable->name));
        plots_[plot]->content().variable = slot;
        debugPlots_[plot]->content().variable = slot;
        // Each plot is known by the variable name it draws, the debugger's value edit by its caption.
        plots_[plot]->setAccessibleName(ToQString(variable->name));
        debugPlots_[plot]->setAccessibleName(ToQString(variable->name));
        valueLabels_[plot]->setText(ToQString(variable->name));
        ++plot;
    }
    for (std::size_t k = 0; k < kVariableSlots; ++k) {
        plots_[k]->setVisible(k < plot);
        bars_[k]->setVisible(k < plot);
        bars_[k]->SetEnds(0, kZoomScale);
        debugPlots_[k]->setVisible(k < plot);
        valueLabels_[k]->setVisible(k < plot);
        values_[k]->setVisible(k < plot);
        // Indexed by variable slot, unlike the widgets in this loop, which go by position on the
        // page.
        ranges_[k] = VariableRange(model_, k);
    }
    // Picks the first function that has points, variable by variable, which is also the first row
    // of the list that MakeCurrent builds. It stays -1 when there is none.
    int first = -1;
    for (std::size_t v = 0; v < model_.variables.size() && first < 0; ++v)
        for (std::size_t i = 0; i < model_.functions.size() && first < 0; ++i)
            if (model_.functions[i].variable == static_cast<std::int32_t>(v) && !model_.functions[i].points.empty())
                first = static_cast<int>(i);
    // Has to come after the loop above, because it repaints the plots from ranges_ and the zoom
    // bars.
    MakeCurrent(first);
    // Checking either button can toggle maxMin_, whose handler writes the method to the model.
    // Blocking its signals keeps this a pure display of the stored value.
    const QSignalBlocker blocker(maxMin_);
    (model_.method == Method::MaxMin ? maxMin_ : maxDot_)->setChecked(true);
}

// Leaving the variables page is the moment when the typed names enter the model. If one is not
// valid, its edit gets the focus, page_ stays unchanged and false tells the tab handler to go
// back. Refresh must follow a successful rebuild, since plots, lists and ranges depend on the
// variables.
bool TFuzzyDlg::GoToPage(int page) {
    if (page_ == kVariablesPage && page != kVariablesPage) {
        std::array<std::string, kVariableSlots> names;
        for (std::size_t i = 0; i < kVariableSlots; ++i) names[i] = slots_[i]->text().toStdString();
        if (const auto bad = RebuildVariables(model_, names)) {
            Tell(kInvalidNameMessage);
            slots_[*bad]->setFocus();
            return false;
        }
        Refresh();
    }
    page_ = page;
    helpContext_ = kHelpContext + 1 + page;
    // When the tab handler calls, the tab is already in front. For a direct call it is moved here,
    // with signals blocked so that the handler does not run for a change already dealt with.
    if (pages_->currentIndex() != page) {
        const QSignalBlocker blocker(pages_);
        pages_->setCurrentIndex(page);
    }
    // Each page change drops the stepping state, so none of it outlives edits made on the other
    // pages. EnterDebugger comes after page_ is set and fills the page anew on each visit.
    debugger_.Restart();
    if (page == kDebuggerPage) EnterDebugger();
    return true;
}

void TFuzzyDlg::SaveProject() {
    // Edited rules are compiled first so that the project holds what the editor shows. A fault
    // ends the command before a file name is asked for.
    if (rules_->document()->isModified() && !Compile(false)) return;
    int filter = 0;
    const QString path =
        choosers_.file(this,
                       {QStringLiteral("Сохранить FUZZY"),
                        {QStringLiteral("Проекты FUZZY (*.fz)"), QStringLiteral("Файлы WinFACT (*.fuz)")},
                        QStringLiteral("default"),
                        QStringLiteral("fz"),
                        true},
                       filter);
    if (path.isEmpty()) return;
    // filter comes back as the index of the chosen file type in the list above: 0 for the project
    // format, 1 for WinFACT.
    const FuzzyFileResult result =
        filter == 1 ? SaveWinFact(model_, path.toStdString()) : SaveModelFile(model_, path.toStdString());
    if (!result.ok()) Tell(result.Message());
}

void TFuzzyDlg::LoadProject() {
    int filter = 0;
    const QString path =
        choosers_.file(this,
                       {QStringLiteral("Загрузить FUZZY"),
                        {QStringLiteral("Проекты FUZZY (*.fz)"), QStringLiteral("Файл WinFact (*.fuz)")},
                        QStringLiteral("default"),
                        QStringLiteral("fz"),
                        false},
                       filter);
    if (path.isEmpty()) return;
    if (filter == 1) {
        // A WinFACT file can also say which variable is the output, and the picture then shows
        // that side. A number above 3 leaves the side as it is.
        const WinFactLoad load = LoadWinFact(model_, path.toStdString());
        if (!load.result.ok()) Tell(load.result.Message());
        else if (load.outputVariable <= 3) picture_->SetOutputSide(static_cast<int>(load.outputVariable));
    } else if (const FuzzyFileResult result = LoadModelFile(model_, path.toStdString()); !result.ok()) {
        Tell(result.Message());
    }
    // Runs after a failed load as well, so that the widgets show whatever the loader left in the
    // model. The debugger page needs EnterDebugger on top, because its rule list is filled nowhere
    // else.
    Refresh();
    FillRuleText();
    if (page_ == kDebuggerPage) EnterDebugger();
}

// Asks about rule text that has not been compiled and nothing else; changes to variables,
// functions and values are already in the model by then.
bool TFuzzyDlg::MayClose() {
    if (!rules_->document()->isModified()) return true;
    // "Остановится?": "Да" stops the closing.
    return !CurrentUserInterface().AskYesNo("Правила были изменины, но не скомпилированы. Остановится?");
}

// Rules with a fault keep the dialog open, with Compile having moved the caret to the place.
void TFuzzyDlg::accept() {
    if (rules_->document()->isModified() && !Compile(false)) return;
    QDialog::accept();
}

// QDialog comes here for Escape and for the window's close button too, so the question about
// uncompiled rules covers those ways out as well.
void TFuzzyDlg::reject() {
    if (MayClose()) QDialog::reject();
}

void TFuzzyDlg::keyPressEvent(QKeyEvent* event) {
    // Help opens on the topic of the current page, whose number GoToPage keeps in helpContext_.
    // Other keys go on to QDialog, which needs them for Escape and the default button.
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(helpContext_);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
