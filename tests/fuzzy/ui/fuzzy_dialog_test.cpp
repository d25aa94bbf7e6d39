// TFuzzyDlg offscreen: a rule base drawn and typed in the editor infers like the same base built in the
// core and read from its file; rule faults put the caret at their column; the small dialogs refuse
// bad names and numbers.
#include "fuzzy/ui/fuzzy_dialog.h"

#include "fuzzy/inference.h"
#include "fuzzy/model_file.h"
#include "fuzzy/rule_parser.h"
#include "fuzzy/ui/block_sides_picture.h"
#include "fuzzy/ui/function_plot.h"
#include "fuzzy/ui/fuzzy_printing.h"
#include "fuzzy/ui/fuzzy_small_dialogs.h"
#include "model/number_text.h"
#include "support/accessible_names.h"
#include "support/scripted_user_interface.h"
#include "widgets/logic/settings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace mivo {
namespace {

// Drives the fuzzy editor without a user: the tests call the methods behind mouse and buttons,
// then look at the model, the widgets and the recorded messages. The fixture replaces the file and
// name choosers with queues, so a test must fill files, filters and names before the action that
// uses them. ReferenceBase builds directly the rule base that the main test draws and types, which
// lets the two be compared as models and by their outputs. Other tests start from that base and
// cover one page or small dialog at a time.
class FuzzyDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so they must live as long as it does;
        // the static application is created once and lasts until the process ends.
        static int argc = 1;
        static char name[] = "fuzzy_ui_tests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }
    void SetUp() override {
        // Settings and function clipboard outlive a single test, so both are put back to an empty
        // state before the next one.
        workbenchSettings = WorkbenchSettings{};
        FunctionClipboard().reset();
    }

    // The dialog works on the caller's model in place, so the model must outlive it. The choosers
    // capture the fixture, whose queues they read and whose logs they fill.
    std::unique_ptr<TFuzzyDlg> Dialog(FuzzyModel& model, int side = 3) {
        TFuzzyDlg::Choosers choosers;
        choosers.file = [this](QWidget*, const FileRequest& request, int& filter) {
            requests.push_back(request.title);
            // Without a queued filter the first one, 0, is used. A queued filter is taken even if
            // no file follows.
            filter = filters.empty() ? 0 : filters.front();
            if (!filters.empty()) filters.pop_front();
            // A null string is what a Qt file dialog returns on cancel, so an empty queue acts as
            // a user who backs out.
            if (files.empty()) return QString();
            const QString file = files.front();
            files.pop_front();
            return file;
        };
        choosers.functionName = [this](QWidget*, const FuzzyModel&, const QString& preset, int,
                                       bool) -> std::optional<TFuzzyDlg::FunctionName> {
            // The suggested name is logged before the queue is checked, so a request that gets no
            // answer still counts.
            presets.push_back(preset);
            if (names.empty()) return std::nullopt;
            auto name = names.front();
            names.pop_front();
            return name;
        };
        // Counts the call and returns at once; a modal dialog here would wait for a click that
        // does not come.
        choosers.confirmNoErrors = [this](QWidget*) { ++confirmations; };
        auto dialog = std::make_unique<TFuzzyDlg>(model, side, nullptr, choosers);
        // The tests press at pixel positions derived from the plots, so the window gets the same
        // size in each run.
        dialog->resize(900, 700);
        dialog->show();
        return dialog;
    }

    // Draws the points one click each on the variable's plot (grid on: they land exactly).
    static void Draw(TFuzzyDlg& dialog, int variable, const Shape& points) {
        // The tool stays in draw mode afterwards; a caller that wants to move, insert or delete
        // points has to switch it.
        dialog.SetToolMode(TFuzzyDlg::kDraw);
        for (const ShapePoint& p : points) {
            const PlotMapping map = dialog.plotOf(variable)->Mapping();
            dialog.PressPlot(variable, {map.ScreenX(p.x), map.ScreenY(p.y)});
            dialog.ReleasePlot();
        }
    }

    // Turns axis values into the pixel of the plot where a mouse would have to press.
    static QPoint At(TFuzzyDlg& dialog, int variable, double x, double mu) {
        const PlotMapping map = dialog.plotOf(variable)->Mapping();
        return {map.ScreenX(x), map.ScreenY(mu)};
    }

    // Stands in for message boxes: it records messages, questions and analysis errors, and gives
    // the queued answers.
    testing::ScriptedUserInterface ui;
    QTemporaryDir folder;
    // The three queues are used from the front, one entry per request.
    std::deque<QString> files;
    std::deque<int> filters;
    std::deque<TFuzzyDlg::FunctionName> names;
    // Logs of what the dialog passed to the choosers: the suggested function names and the titles
    // of the file requests.
    std::vector<QString> presets, requests;
    int confirmations = 0;
};

// The text replaced as by typing, so that it counts as modified.
void Type(TFuzzyDlg& dialog, const QString& text) {
    // setPlainText would clear the document's modified flag; replacing a selection sets it, and
    // the question on closing depends on that.
    dialog.ruleText()->selectAll();
    dialog.ruleText()->insertPlainText(text);
}

// The second rule mixes small and capital letters on purpose: it must compile to the same clauses
// as the capital version in ReferenceBase.
constexpr const char* kRules = "ЕСЛИ X1 ЕСТЬ N ТО Y ЕСТЬ L\nесли x1 есть P и НЕ X2 ЕСТЬ Z то y есть H";

// The same base built directly: what the editor must have produced.
FuzzyModel ReferenceBase() {
    FuzzyModel m;
    // The empty third name keeps Y at index 3, the place it has in the editor with its four name
    // fields.
    for (const char* name : {"X1", "X2", "", "Y"}) AddVariable(m, name);
    auto add = [&m](const char* name, int variable, Shape points) {
        MembershipFunction f;
        f.name = name;
        f.variable = variable;
        f.points = std::move(points);
        AddFunction(m, std::move(f));
    };
    // The order gives the indexes N 0, P 1, Z 2, L 3 and H 4. The editor test has to create its
    // functions in the same order, or the models would differ.
    add("N", 0, {{-1, 0}, {-0.5, 1}, {0, 0}});
    add("P", 0, {{0, 0}, {0.5, 1}, {1, 0}});
    add("Z", 1, {{-1, 0}, {0, 1}, {1, 0}});
    add("L", 3, {{-1, 0}, {-0.5, 1}, {0, 0}});
    add("H", 3, {{0, 0}, {0.4, 0.7}, {0.5, 1}, {1, 0}});
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ X1 ЕСТЬ N ТО Y ЕСТЬ L").ok());
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ X1 ЕСТЬ P И НЕ X2 ЕСТЬ Z ТО Y ЕСТЬ H").ok());
    m.method = Method::MaxMin;
    return m;
}

double Output(FuzzyModel& m, double x1, double x2) {
    m.variables[0].value = x1;
    m.variables[1].value = x2;
    // Cleared first, so that the result of an earlier call cannot pass for this one.
    m.variables[3].value = 0;
    Infer(m);
    return m.variables[3].value;
}

TEST_F(FuzzyDialogTest, DrawnAndTypedBaseInfersLikeTheSameBaseFromItsFile) {
    FuzzyModel model = DefaultControllerModel();
    auto dialog = Dialog(model);
    // An unnamed variable keeps its place, because Y follows it: the model still has four
    // variables, but this one gets no plot.
    dialog->slotEdit(2)->clear();  // X3 takes no part
    ASSERT_TRUE(dialog->GoToPage(TFuzzyDlg::kFunctionsPage));
    ASSERT_EQ(model.variables.size(), 4u);
    EXPECT_EQ(model.variables[2].name, "");
    EXPECT_FALSE(dialog->plotOf(2));

    // A press with no current function asks for a name instead of drawing.
    names = {{"N", 0}, {"P", 0}, {"Z", 1}, {"L", 3}, {"H", 3}};
    dialog->PressPlot(0, At(*dialog, 0, 0, 0));
    EXPECT_EQ(dialog->currentFunction(), 0);
    EXPECT_TRUE(model.functions[0].points.empty());
    Draw(*dialog, 0, {{-1, 0}, {-0.5, 1}, {0, 0}});
    // The mode's cursor shows only over the current function's plot.
    EXPECT_TRUE(dialog->plotOf(0)->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(dialog->plotOf(1)->testAttribute(Qt::WA_SetCursor));
    dialog->NewFunction();
    // Drawn with a wrong peak, then moved into place.
    Draw(*dialog, 0, {{0, 0}, {0.7, 0.6}, {1, 0}});
    dialog->SetToolMode(TFuzzyDlg::kMovePoint);
    // Presses two pixels to the right of the point and one below it: a near press must pick it up
    // too. The peak must still end at exactly (0.5, 1) to equal the reference.
    dialog->PressPlot(0, At(*dialog, 0, 0.7, 0.6) + QPoint(2, 1));
    dialog->DragPlot(0, At(*dialog, 0, 0.5, 1.3));  // μ is held at 1
    dialog->ReleasePlot();
    dialog->PressPlot(1, At(*dialog, 1, 0, 0));  // another variable's plot: a new function for it
    // The fourth point is surplus; it gives the delete tool below something to remove.
    Draw(*dialog, 1, {{-1, 0}, {0, 1}, {1, 0}, {1.1, 0.2}});
    dialog->SetToolMode(TFuzzyDlg::kDeletePoint);
    dialog->PressPlot(1, At(*dialog, 1, 1.1, 0.2));
    dialog->ReleasePlot();
    dialog->PressPlot(3, At(*dialog, 3, 0, 0));
    Draw(*dialog, 3, {{-1, 0}, {-0.5, 1}, {0, 0}});
    dialog->NewFunction();
    Draw(*dialog, 3, {{0, 0}, {0.5, 1}, {1, 0}});
    dialog->SetToolMode(TFuzzyDlg::kInsertPoint);
    const QPoint a = At(*dialog, 3, 0, 0), b = At(*dialog, 3, 0.5, 1);
    // The middle of the straight piece from (0, 0) to (0.5, 1) holds no point yet, so the press
    // creates one there. The drag takes it to (0.4, 0.7), the second point of H in the reference.
    dialog->PressPlot(3, (a + b) / 2);
    dialog->DragPlot(3, At(*dialog, 3, 0.4, 0.7));
    dialog->ReleasePlot();
    // Five requests for a name, none with a suggestion, since these were new functions.
    EXPECT_EQ(presets, (std::vector<QString>(5, QString())));

    ASSERT_TRUE(dialog->GoToPage(TFuzzyDlg::kRulesPage));
    dialog->ruleText()->setPlainText(QString::fromUtf8(kRules));
    ASSERT_TRUE(dialog->Compile(true));
    EXPECT_EQ(confirmations, 1);
    // Found by its caption and clicked, so the choice reaches the model through the dialog's own
    // handling.
    for (QRadioButton* r : dialog->findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral("MAX-MIN")) r->click();

    const QString path = folder.filePath(QStringLiteral("drawn.fz"));
    files = {path};
    dialog->SaveProject();
    EXPECT_TRUE(ui.messages.empty());
    FuzzyModel reference = ReferenceBase();
    // Comparing whole models also finds differences that happen to leave the inferred outputs
    // equal.
    EXPECT_EQ(model, reference);

    const QString referencePath = folder.filePath(QStringLiteral("reference.fz"));
    ASSERT_TRUE(SaveModelFile(reference, referencePath.toStdString()).ok());
    FuzzyModel drawn, typed;
    ASSERT_TRUE(LoadModelFile(drawn, path.toStdString()).ok());
    ASSERT_TRUE(LoadModelFile(typed, referencePath.toStdString()).ok());
    // The sweep goes past -1 and 1, where the drawn functions end, so inputs beyond them are
    // compared as well.
    for (double x1 = -1.2; x1 <= 1.2; x1 += 0.15)
        for (double x2 : {-0.8, -0.1, 0.0, 0.6})
            EXPECT_DOUBLE_EQ(Output(drawn, x1, x2), Output(typed, x1, x2)) << x1 << ' ' << x2;
    // Guards the sweep: two bases that gave one constant output would agree everywhere and prove
    // nothing.
    EXPECT_NE(Output(drawn, -0.5, 0), Output(drawn, 0.5, 0.9));
}

TEST_F(FuzzyDialogTest, MalformedRuleShowsItsErrorAtItsColumn) {
    FuzzyModel model = ReferenceBase();
    auto dialog = Dialog(model);
    ASSERT_TRUE(dialog->GoToPage(TFuzzyDlg::kRulesPage));
    struct Case {
        const char* text;
        int code;
        // Position in the whole text, counted from 0, with one for each line break. In the first
        // case 26 characters, the break and 27 more lead to the surplus H, at 54.
        int caret;
    };
    const Case cases[] = {
        {"ЕСЛИ X1 ЕСТЬ N ТО Y ЕСТЬ L\nЕСЛИ X1 ЕСТЬ N ТО Y ЕСТЬ L H", 26, 26 + 1 + 27},
        {"\nЕСЛИ X1 ЕСТЬ Q ТО Y ЕСТЬ L", 23, 1 + 13},
        {"ЕСЛИ X1 ЕСТЬ N ТО Y ЕСТЬ Z", 29, 25},
        {"ЕСЛИ (X1 ЕСТЬ N ТО Y ЕСТЬ L", 24, 16},
    };
    for (const Case& c : cases) {
        // The log grows from case to case; without this the count of one would fail on the second
        // text.
        ui.analysisErrors.clear();
        dialog->ruleText()->setPlainText(QString::fromUtf8(c.text));
        EXPECT_FALSE(dialog->Compile(true));
        ASSERT_EQ(ui.analysisErrors.size(), 1u) << c.text;
        EXPECT_EQ(ui.analysisErrors[0].code, c.code) << c.text;
        EXPECT_EQ(dialog->ruleText()->textCursor().position(), c.caret) << c.text;
        // The model came with two compiled rules, so an empty list shows that a failed compile
        // drops them.
        EXPECT_TRUE(model.clauses.empty());
    }
    EXPECT_EQ(confirmations, 0);
}

TEST_F(FuzzyDialogTest, DeletingAFunctionKeepsTheOtherRulesOnTheirFunctions) {
    FuzzyModel model = ReferenceBase();
    auto dialog = Dialog(model);
    ASSERT_TRUE(dialog->GoToPage(TFuzzyDlg::kFunctionsPage));
    dialog->SelectFunction(QStringLiteral("N"));
    // N is the first function, so the others move down by one, P from 1 to 0. The rules must
    // follow them, while the condition that used N stays and prints question marks.
    dialog->DeleteFunction();
    EXPECT_EQ(dialog->currentFunction(), -1);
    ASSERT_TRUE(dialog->GoToPage(TFuzzyDlg::kDebuggerPage));
    ASSERT_EQ(dialog->ruleList()->count(), 2);
    EXPECT_EQ(dialog->ruleList()->item(0)->text(), QStringLiteral("ЕСЛИ X1 ЕСТЬ ??? ТО Y ЕСТЬ L"));
    EXPECT_EQ(dialog->ruleList()->item(1)->text(), QStringLiteral("ЕСЛИ X1 ЕСТЬ P И НЕ X2 ЕСТЬ Z ТО Y ЕСТЬ H"));
}

TEST_F(FuzzyDialogTest, PictureHoldsOnePlotPerNamedVariableOrTheCurrentOne) {
    FuzzyModel model = ReferenceBase();
    auto dialog = Dialog(model);
    ASSERT_TRUE(dialog->GoToPage(TFuzzyDlg::kFunctionsPage));
    dialog->SelectFunction(QStringLiteral("H"));
    // Three variables have names; each plot takes 150 rows plus a gap of 4, and the last gap is
    // left out: 458 rows.
    EXPECT_EQ(dialog->PlotsPicture(true).size(), QSize(400, 3 * 154 - 4));
    const QImage current = dialog->PlotsPicture(false);
    EXPECT_EQ(current.size(), QSize(400, 150));
    // The current function's plot is white, and its curve red.
    EXPECT_EQ(current.pixelColor(2, 2), QColor(Qt::white));
    bool red = false;
    // The exact course of the curve is left open: one pure red pixel anywhere is enough, and
    // finding it ends both loops.
    for (int x = 0; x < current.width() && !red; ++x)
        for (int y = 0; y < current.height() && !red; ++y) red = current.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(red);
}

TEST_F(FuzzyDialogTest, PrintSourcesReportTheirNaturalSizes) {
    FunctionsPrintSource functions({{}, {}, {}}, 0);
    // The painter needs a device, but ten pixels do, because the test looks at the reported
    // rectangles and not at the drawing.
    QImage sheet(10, 10, QImage::Format_RGB32);
    QPainter painter(&sheet);
    QRect rect;
    functions.PrintPicture(painter, PrintRequest::VisibleRect, rect);
    EXPECT_EQ(rect.size(), QSize(400, 150));
    functions.PrintPicture(painter, PrintRequest::AllRect, rect);
    EXPECT_EQ(rect.size(), QSize(400, 3 * 155));

    RulesPrintSource rules(
        {QStringLiteral("ЕСЛИ X ЕСТЬ A ТО Y ЕСТЬ B"), QStringLiteral("ЕСЛИ"), QStringLiteral("ЕСЛИ X")}, 1, 2);
    rules.PrintPicture(painter, PrintRequest::AllRect, rect);
    // Measured in characters and rows: the longest rule has 25 characters, and three rules take
    // three rows each.
    EXPECT_EQ(rect.size(), QSize(25, 9));
    rules.PrintPicture(painter, PrintRequest::SelectionRect, rect);
    // The selection covers the last two rules: "ЕСЛИ X" is the longer with 6 characters, and two
    // rules take 6 rows.
    EXPECT_EQ(rect.size(), QSize(6, 6));
}

TEST_F(FuzzyDialogTest, DebuggerStepsOneRuleAtATime) {
    FuzzyModel model = ReferenceBase();
    // A separate copy computes the expected output, so the dialog's model is not inferred in
    // advance.
    FuzzyModel reference = model;
    const double expected = Output(reference, 0.5, 0.9);
    auto dialog = Dialog(model);
    ASSERT_TRUE(dialog->GoToPage(TFuzzyDlg::kDebuggerPage));
    EXPECT_EQ(dialog->valueEdit(0)->text(), QStringLiteral("0"));
    dialog->SetDebugValue(0, 0.5);
    dialog->valueEdit(1)->setText(QStringLiteral("0.9"));
    // QLineEdit sends textEdited for typing but not for setText, so the test sends it to make the
    // dialog take the value.
    emit dialog->valueEdit(1)->textEdited(QStringLiteral("0.9"));
    EXPECT_EQ(model.variables[1].value, 0.9);
    EXPECT_EQ(dialog->ruleList()->currentRow(), 0);
    dialog->Step();
    // The first rule asks for X1 to be N, which ends at 0; with X1 at 0.5 its degree is 0.
    EXPECT_EQ(dialog->degreeEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->ruleList()->currentRow(), 1);
    dialog->Step();
    // After the last rule the selection returns to the first, and Y now holds the same value as a
    // full inference.
    EXPECT_EQ(dialog->ruleList()->currentRow(), 0);
    EXPECT_EQ(model.variables[3].value, expected);
    // Value fields are counted by plot and variables by place in the model: X3 has no name and no
    // plot, so Y is field 2 but variable 3.
    EXPECT_EQ(dialog->valueEdit(2)->text(), QString::fromStdString(FormatNumber(expected)));  // the third plot is Y's
}

TEST_F(FuzzyDialogTest, CloseAsksOnlyForAnUncompiledText) {
    FuzzyModel model = ReferenceBase();
    const auto clauses = model.clauses;
    auto dialog = Dialog(model);
    Type(*dialog, QStringLiteral("ЕСЛИ"));
    ui.answers = {true};  // "Остановится?" Да: stay
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    ui.answers = {false};
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ui.questions, std::vector<std::string>(2, "Правила были изменины, но не скомпилированы. Остановится?"));
    // Closing without compiling discards the typed text and keeps the rules compiled before.
    EXPECT_EQ(model.clauses, clauses);

    // "OK" compiles first and stays open on a fault.
    auto again = Dialog(model);
    Type(*again, QStringLiteral("ЕСЛИ X1"));
    again->accept();
    EXPECT_TRUE(again->isVisible());
    Type(*again, QStringLiteral("ЕСЛИ X1 ЕСТЬ N ТО Y ЕСТЬ H"));
    again->accept();
    EXPECT_FALSE(again->isVisible());
    // One condition and one conclusion: the corrected text has replaced the five clauses that the
    // model started with.
    EXPECT_EQ(model.clauses.size(), 2u);
}

TEST_F(FuzzyDialogTest, VariablesPageRefusesBadNamesAndSetsTheOutputSide) {
    FuzzyModel model = DefaultControllerModel();
    auto dialog = Dialog(model, 2);
    EXPECT_EQ(dialog->outputSide(), 2);
    // SideAt must find a side at this point, since its result is dereferenced; the point lies near
    // the left edge and belongs to side 1.
    dialog->sidesPicture()->SetOutputSide(*dialog->sidesPicture()->SideAt({5, 80}));
    EXPECT_EQ(dialog->outputSide(), 1);
    // The hyphen makes the name invalid; the version with an underscore below is accepted,
    // Cyrillic letters and digit included.
    dialog->slotEdit(1)->setText(QStringLiteral("Скорость-1"));
    // The names are checked on leaving the page, and a bad one keeps the dialog where it is.
    EXPECT_FALSE(dialog->GoToPage(TFuzzyDlg::kRulesPage));
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(kInvalidNameMessage)});
    EXPECT_EQ(dialog->pages()->currentIndex(), TFuzzyDlg::kVariablesPage);
    dialog->slotEdit(1)->setText(QStringLiteral("Скорость_1"));
    dialog->slotEdit(3)->clear();
    EXPECT_EQ(dialog->helpContext(), 500);
    EXPECT_TRUE(dialog->GoToPage(TFuzzyDlg::kRulesPage));
    EXPECT_EQ(dialog->helpContext(), 503);
    // With the last name cleared the model ends after X3. An empty name in the middle would keep
    // its place, as in the test that draws a base.
    ASSERT_EQ(model.variables.size(), 3u);
    EXPECT_EQ(model.variables[1].name, "Скорость_1");
}

TEST_F(FuzzyDialogTest, WinFactFileSetsTheOutputSide) {
    FuzzyModel source = ReferenceBase();
    source.variables[2].name = "X3";
    source.functions.pop_back();  // H: four points with an uneven top
    // The second rule refers to H, which has just been removed, so the rules go and one that joins
    // its conditions with "И" replaces them.
    source.clauses.clear();
    ASSERT_TRUE(ParseRule(source, "ЕСЛИ X1 ЕСТЬ N И X2 ЕСТЬ Z ТО Y ЕСТЬ L").ok());
    FuzzyModel model = DefaultControllerModel();
    // Starts with side 0, so the 3 expected below must come from loading the file.
    auto dialog = Dialog(model, 0);
    {
        auto writer = Dialog(source);
        files = {folder.filePath(QStringLiteral("base.fuz"))};
        filters = {1};
        writer->SaveProject();
    }
    // The save has used up both queue entries, so the load needs its own.
    files = {folder.filePath(QStringLiteral("base.fuz"))};
    filters = {1};
    dialog->LoadProject();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog->outputSide(), 3);
    // The dialog fills the rule page from the file that it loaded; nothing was typed in this
    // dialog.
    EXPECT_EQ(dialog->ruleText()->toPlainText(), QStringLiteral("ЕСЛИ X1 ЕСТЬ N И X2 ЕСТЬ Z ТО Y ЕСТЬ L"));
    EXPECT_EQ(dialog->slotEdit(2)->text(), QStringLiteral("X3"));

    // MAX_DOT and the OR of a premise cannot be written: nothing is saved.
    source.clauses.clear();
    ASSERT_TRUE(ParseRule(source, "ЕСЛИ X1 ЕСТЬ N ИЛИ X2 ЕСТЬ Z ТО Y ЕСТЬ L").ok());
    auto refused = Dialog(source);
    files = {folder.filePath(QStringLiteral("or.fuz"))};
    filters = {1};
    refused->SaveProject();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Данные не могут быть сохранены в формате WinFACT."});
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("or.fuz"))));
}

TEST_F(FuzzyDialogTest, EveryControlOfEveryPageAndSmallDialogCarriesItsCaption) {
    FuzzyModel model = ReferenceBase();
    auto dialog = Dialog(model);
    for (const TFuzzyDlg::Page page :
         {TFuzzyDlg::kVariablesPage, TFuzzyDlg::kFunctionsPage, TFuzzyDlg::kRulesPage, TFuzzyDlg::kDebuggerPage}) {
        ASSERT_TRUE(dialog->GoToPage(page)) << page;
        const QStringList unnamed = testing::UnnamedControls(*dialog);
        // The failure text lists the controls found, so the culprit can be read from the log.
        EXPECT_TRUE(unnamed.isEmpty()) << "page " << page << ":\n" << unnamed.join('\n').toStdString();
    }
    std::array<AxisRange, kVariableSlots> ranges{};
    TFuncNameDlg name(model, QString(), 3, false);
    TFieldSizeDlg fieldSize(model, ranges, 0);
    TNoErrorDlg noErrors;
    // The type is spelled out because the three pointers have different types, from which a plain
    // braced list could not be deduced.
    for (QDialog* small : std::initializer_list<QDialog*>{&name, &fieldSize, &noErrors}) {
        const QStringList unnamed = testing::UnnamedControls(*small);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
    }
}

TEST_F(FuzzyDialogTest, NameDialogRefusesBadAndDuplicateNames) {
    const FuzzyModel model = ReferenceBase();
    TFuncNameDlg dialog(model, QString(), 3, false);
    dialog.show();
    EXPECT_EQ(dialog.variableList()->currentText(), QStringLiteral("Y"));
    // The variable without a name is not offered, so rows and variable indexes differ: Y is row 2,
    // yet Variable() below must return 3.
    EXPECT_EQ(dialog.variableList()->count(), 3);
    // A space is not allowed in a name, and "h" clashes with the existing H because case is
    // ignored; the message repeats the name as typed.
    for (const char* name : {"a b", "h"}) {
        dialog.nameEdit()->setText(QString::fromUtf8(name));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << name;
    }
    EXPECT_EQ(ui.messages, (std::vector<std::string>{std::string(kInvalidNameMessage), DuplicateFunctionMessage("h")}));
    dialog.nameEdit()->setText(QStringLiteral("Средняя"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Variable(), 3);

    TFuncNameDlg rename(model, QStringLiteral("H"), 3, true);
    // A rename keeps the function on its variable, so the list is locked.
    EXPECT_FALSE(rename.variableList()->isEnabled());
    EXPECT_EQ(rename.windowTitle(), QStringLiteral("Переименовать"));
}

TEST_F(FuzzyDialogTest, FieldSizeKeepsAVariableWhoseNumbersDoNotRead) {
    const FuzzyModel model = ReferenceBase();
    // The dialog writes into this array, so the stored values can be checked while it is still
    // open.
    std::array<AxisRange, kVariableSlots> ranges{};
    TFieldSizeDlg dialog(model, ranges, 0);
    dialog.show();
    dialog.minEdit()->setText(QStringLiteral("-5"));
    dialog.variableList()->setCurrentIndex(1);  // X2: X1's edits are stored first
    EXPECT_EQ(ranges[0].min, -5);
    // A decimal comma does not read as a number here.
    dialog.maxEdit()->setText(QStringLiteral("1,5"));
    dialog.variableList()->setCurrentIndex(2);
    // The list goes back to X2, so the faulty text stays with the variable it belongs to and can
    // be corrected.
    EXPECT_EQ(dialog.variableList()->currentIndex(), 1);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Неверный числовой формат!"});
    dialog.maxEdit()->setText(QStringLiteral("7"));
    dialog.accept();
    // Accepting stores the edits of the variable on show, with no change of row needed.
    EXPECT_EQ(ranges[1].max, 7);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace mivo
