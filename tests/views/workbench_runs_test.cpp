// The main window opens a project and runs its transient response with F9, with the workbench's own
// message boxes answered as a user would: the plug-in sample, and schemas built from a typed W(s).
#include "workbench_runs_test.h"

#include "analysis/analysis_context.h"
#include "analysis/transfer_function_parser.h"
#include "blocks/plugin_policy.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "shell/logic/program_state.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/qt_user_interface.h"
#include "synthesis/structure_commands.h"
#include "views/tht_form.h"
#include "views/tht_setup_dlg.h"
#include "views/transient_command.h"
#include "widgets/logic/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <numbers>
#include <vector>

namespace mivo {
namespace {

// The workbench's message boxes while it lives, instead of whatever interface the test had.
class WorkbenchInterface {
public:
    WorkbenchInterface() : previous_(SetUserInterface(&ui_)) {}
    ~WorkbenchInterface() { SetUserInterface(previous_); }

private:
    QtUserInterface ui_;
    UserInterface* previous_;
};

// Answers every modal window that opens while it lives: a message box is noted and gets "Да" (or its
// only button), the transient setup dialog is accepted as it stands, anything else is noted and closed.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer() {
        connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Answer);
        timer_.start(5);
    }

    std::vector<QString> seen;  // the texts of the message boxes, the class names of other windows

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back(box->text());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (!yes && !box->buttons().isEmpty()) yes = box->buttons().front();
            if (yes) yes->click();
            return;
        }
        if (auto* setup = qobject_cast<ThtSetupDlg*>(modal)) {
            setup->accept();
            return;
        }
        seen.push_back(QString::fromLatin1(modal->metaObject()->className()));
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
    }

    QTimer timer_;
};

// The main window with F9 joined to the transient window as the workbench joins it.
class Workbench {
public:
    Workbench() {
        form.InstallAnalysis(TMainForm::Analysis::Transient, [this](TMDIChild* editor) {
            if (editor) view_ = StartTransientResponse(*editor, form.mdiArea());
        });
        form.show();
    }

    // F9 on the active editor; the window once its first page is done, nullptr when none opened.
    ThtForm* RunTransient() {
        view_ = nullptr;
        form.actions().calculations[0]->trigger();
        if (!view_) return nullptr;
        QSignalSpy done(view_, &ThtForm::pageDone);
        return done.wait(20000) ? view_ : nullptr;
    }

    TMainForm form;

private:
    ThtForm* view_ = nullptr;
};

// Where view point `index` is among the recorded ones, -1 when it is not recorded.
int RecordedSlot(const TransientRun& run, std::uint8_t index) {
    for (std::size_t k = 0; k < run.points.size(); ++k)
        if (run.points[k] == index) return static_cast<int>(k);
    return -1;
}

// Sample `j` of the recorded point in `slot`: the recorder keeps the points of a step side by side.
double Sample(const TransientRun& run, int slot, std::int64_t j) {
    return run.samples.At(static_cast<std::size_t>(j) * run.points.size() + static_cast<std::size_t>(slot));
}

// The unit step responses of the typed functions, worked out by partial fractions.
struct StepCase {
    const char* w;
    double (*response)(double t);
};

const StepCase kStepCases[] = {
    {"1/(s+1)", [](double t) { return 1 - std::exp(-t); }},
    // 2/3 / s - 1/2 / (s+1) - 1/6 / (s+3): a forcing link after two lags.
    {"(s+2)/((s+1)*(s+3))", [](double t) { return 2.0 / 3 - std::exp(-t) / 2 - std::exp(-3 * t) / 6; }},
    // Damping 0.5, natural frequency 1: an oscillatory link.
    {"1/(s^2+s+1)",
     [](double t) {
         const double w = std::sqrt(3.0) / 2;
         return 1 - std::exp(-t / 2) * (std::cos(w * t) + std::sin(w * t) / std::sqrt(3.0));
     }},
    {"2/s", [](double t) { return 2 * t; }},
};

}  // namespace

void WorkbenchRunsTest::init() {
    workbenchSettings = WorkbenchSettings{};
    // Every test starts a session of its own: no library answered for yet.
    SetPluginPermission(PluginPermission::Ask);
}

void WorkbenchRunsTest::pluginSampleAsksOnceAndGivesQuarterPi() {
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("plugin_atan2.mv"));
    const QString library = QFileInfo(folder.filePath(QStringLiteral("libblokko.so"))).absoluteFilePath();
    QVERIFY(QFile::copy(QStringLiteral(MIVO_EXAMPLES_DIR "/plugin_atan2.mv"), project));
    QVERIFY(QFile::copy(QStringLiteral(MIVO_BLOKKO), library));

    WorkbenchInterface ui;
    ModalAnswerer answerer;
    Workbench bench;
    TMDIChild* editor = bench.form.OpenPath(project);
    QVERIFY(editor);
    // One question, naming the library beside the project (not one in the working folder).
    QVERIFY2(answerer.seen.size() == 1, qPrintable(answerer.seen.empty() ? QString() : answerer.seen.back()));
    QVERIFY2(answerer.seen[0].contains(QLatin1Char('"') + library + QLatin1Char('"')), qPrintable(answerer.seen[0]));

    ThtForm* view = bench.RunTransient();
    QVERIFY(view);
    // The answer is kept for the run, and the library has nothing to complain of.
    QCOMPARE(answerer.seen.size(), std::size_t{1});
    const TransientRun& run = view->run();
    const int a = RecordedSlot(run, 0);
    QVERIFY(a >= 0);
    QVERIFY(run.stepsDone() > 0);
    // atan2(1, 1) at every step, as a 32-bit float keeps it.
    for (std::int64_t j = 0; j < run.stepsDone(); ++j)
        QVERIFY2(std::abs(Sample(run, a, j) - std::numbers::pi / 4) < 1e-7, qPrintable(QString::number(j)));
}

void WorkbenchRunsTest::synthesisedSchemaFollowsItsStepResponse_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kStepCases)); ++i) QTest::newRow(kStepCases[i].w) << i;
}

void WorkbenchRunsTest::synthesisedSchemaFollowsItsStepResponse() {
    QFETCH(int, index);
    const StepCase& c = kStepCases[index];
    const ParsedTransferFunction parsed = ParseTransferFunction(c.w);
    QVERIFY(parsed.status == ParseStatus::ok);
    SynthesisResult synthesised = SynthesiseFromTransfer(parsed.value, analysisContext);
    QVERIFY(synthesised.schema && !synthesised.fault);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("synthesised.mv"));
    QVERIFY(WriteProject(*synthesised.schema, project.toStdString()));

    WorkbenchInterface ui;
    ModalAnswerer answerer;
    Workbench bench;
    TMDIChild* editor = bench.form.OpenPath(project);
    QVERIFY(editor);
    // A unit step (a constant 1 from the start) placed just before A, as a user would place it.
    const ViewPoint a = editor->schema().viewPoints[0];
    QVERIFY(a.marked && a.col > 0);
    QVERIFY(!editor->schema().At(a.col - 1, a.row));
    selectedPaletteType = kConstantGeneratorCode;
    editor->PlaceOrDelete({a.col - 1, a.row});
    QVERIFY(editor->schema().At(a.col - 1, a.row));

    ThtForm* view = bench.RunTransient();
    QVERIFY(view);
    QCOMPARE(answerer.seen, std::vector<QString>{});
    const TransientRun& run = view->run();
    const int b = RecordedSlot(run, 1);
    QVERIFY(b >= 0);
    QVERIFY(run.stepsDone() >= 100);
    double worst = 0;
    for (std::int64_t j = 0; j < run.stepsDone(); ++j) {
        const double t = static_cast<double>(j) * run.step();
        worst = std::max(worst, std::abs(Sample(run, b, j) - c.response(t)));
    }
    // The links step at 0.01 s, which may shift the curve by a step: a slope of 2 then moves it 0.02.
    QVERIFY2(worst < 0.02, qPrintable(QString::number(worst)));
}

}  // namespace mivo
