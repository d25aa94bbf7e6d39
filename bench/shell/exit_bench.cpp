// Leaving the workbench with a transient window open over a half-full field: the time of the main
// window's close, from the question-free exit to the last window gone.
#include "blocks/block_library.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "shell/logic/schema_edits.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/result_commands.h"
#include "support/scripted_user_interface.h"
#include "views/tht_form.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <chrono>

namespace mivo::bench {
namespace {

// F9 with its setup dialog accepted; returns once the first page is drawn.
bool RunFirstPage(TMainForm& form) {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    form.actions().calculations[0]->trigger();
    for (QMdiSubWindow* window : form.mdiArea()->subWindowList()) {
        auto* study = qobject_cast<ThtForm*>(window->widget());
        if (!study) continue;
        QEventLoop loop;
        QObject::connect(study, &ThtForm::pageDone, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        return true;
    }
    return false;
}

void ExitWithATransientWindowOpen(benchmark::State& state) {
    testing::ScriptedUserInterface ui;
    InstallBlockLibrary();
    for (auto _ : state) {
        auto form = std::make_unique<TMainForm>(QStringLiteral(MIVO_EXAMPLES_DIR "/open_loop.mv"));
        InstallResultCommands(*form);
        form->resize(1600, 900);
        form->show();
        if (!RunFirstPage(*form)) {
            state.SkipWithError("the transient window did not open");
            return;
        }
        Schema& schema = form->editors().front()->schema();
        for (int col = 100; col < kFieldSize; ++col)
            for (int row = 0; row < kFieldSize; ++row) PlaceOrDeletePart(schema, col, row, 7);
        schema.modified = 0;
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        const bool closed = form->close();
        form.reset();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!closed) state.SkipWithError("the main window did not close");
    }
}
BENCHMARK(ExitWithATransientWindowOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mivo::bench

// Windows need an application; without a display it runs on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
