// A right click on the fuzzy block of the fuzzy sample opens "Нечеткий регулятор" on the block's own
// rule base, and on the network block of the neural sample "Нейросеть" on its network; what the editors
// change goes back into the block, is marked and can be undone.
#include "block_editors_test.h"

#include "blocks/fuzzy_controller_block.h"
#include "blocks/neural_net_block.h"
#include "fuzzy/ui/block_sides_picture.h"
#include "fuzzy/ui/fuzzy_dialog.h"
#include "model/schema.h"
#include "neural/ui/neuro_box.h"
#include "optimisation/ui/opt_param_dlg.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/schema_grid.h"
#include "support/widget_lookup.h"
#include "widget_test_support.h"
#include "widgets/logic/settings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace mivo {
namespace {

// Searches row by row and returns the first block of the wanted type. Casting a null pointer gives
// null again, so a cell without a block is passed over.
template <typename Part>
std::optional<CellPosition> FindBlock(Schema& schema) {
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col)
            if (dynamic_cast<Part*>(schema.At(col, row))) return CellPosition{col, row};
    return std::nullopt;
}

// Right-clicks the cell with `answer` running on the modal window it opens.
template <typename Window, typename Body>
void RightClickInto(SchemaGrid& grid, CellPosition cell, Body answer) {
    // Stays false when no window of the expected type appears, which the last check turns into a
    // failure.
    bool opened = false;
    // Queued before the click, because a modal window keeps the click from returning until it is
    // closed. The timer fires inside the window's own event loop, while the captured locals are
    // still alive.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        // A failed check returns from the lambda alone, and the window then remains open.
        QVERIFY(window);
        opened = true;
        answer(*window);
    });
    testing::PressCell(grid, cell, Qt::RightButton);
    testing::ReleaseCell(grid, cell, Qt::RightButton);
    // A failure here leaves this helper and is recorded, but the calling test carries on.
    QVERIFY(opened);
}

}  // namespace

// Qt Test calls it before each test function. The configuration folder is redirected and the
// global settings are reset, so no test sees the user's settings or those of the test before.
void BlockEditorsTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", (folder_->path() + QStringLiteral("/config")).toUtf8());
    workbenchSettings = WorkbenchSettings{};
    ui_ = std::make_unique<testing::ScriptedUserInterface>();
}

// Runs after each test function, and destroying the temporary folder deletes what was written
// there.
void BlockEditorsTest::cleanup() {
    ui_.reset();
    folder_.reset();
}

void BlockEditorsTest::fuzzyBlockOpensItsEditorAndKeepsItsOutputSide() {
    TMainForm form;
    form.show();
    TMDIChild* editor = form.OpenPath(testing::ExamplesFolder() + QStringLiteral("/fuzzy_first_order_loop.mv"));
    QVERIFY(editor);
    const auto cell = FindBlock<FuzzyController>(editor->schema());
    QVERIFY(cell);
    auto& block = dynamic_cast<FuzzyController&>(*editor->schema().At(cell->col, cell->row));
    QVERIFY(!block.model.clauses.empty());
    // A copy, since the dialog edits the block's model itself.
    const FuzzyModel before = block.model;
    // Cleared so that the mark found later can come only from the editor.
    editor->schema().modified = 0;

    RightClickInto<TFuzzyDlg>(*editor->grid(), *cell, [&](TFuzzyDlg& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Нечеткий регулятор"));
        // Compares addresses, not contents: the dialog has to work on the block's own model.
        QCOMPARE(&dialog.model(), &block.model);
        QCOMPARE(dialog.outputSide(), int(block.outputVariable));
        QVERIFY(!dialog.ruleText()->toPlainText().isEmpty());
        dialog.sidesPicture()->SetOutputSide(2);
        // Switches to whichever method the sample does not use, so the model differs whatever the
        // file holds.
        dialog.model().method = dialog.model().method == Method::MaxDot ? Method::MaxMin : Method::MaxDot;
        dialog.accept();
    });
    QCOMPARE(int(block.outputVariable), 2);
    QVERIFY(editor->schema().modified);
    QVERIFY(!(block.model == before));

    editor->Undo();
    // Fetched again through its cell, since undoing may put another object there and leave `block`
    // dangling.
    auto& restored = dynamic_cast<FuzzyController&>(*editor->schema().At(cell->col, cell->row));
    QVERIFY(restored.model == before);
}

}  // namespace mivo

namespace mivo {

void BlockEditorsTest::networkBlockOpensItsEditorAndTrainsInIt() {
    TMainForm form;
    form.show();
    TMDIChild* editor = form.OpenPath(testing::ExamplesFolder() + QStringLiteral("/trained_neural_controller.mv"));
    QVERIFY(editor);
    const auto cell = FindBlock<NeuralNetBlock>(editor->schema());
    QVERIFY(cell);
    auto& block = dynamic_cast<NeuralNetBlock&>(*editor->schema().At(cell->col, cell->row));
    // Copied before the training, which changes the weights of the block in place.
    const NeuralNetwork before = block.network;
    editor->schema().modified = 0;

    RightClickInto<TNeuroBox>(*editor->grid(), *cell, [&](TNeuroBox& box) {
        QCOMPARE(box.windowTitle(), QStringLiteral("Нейросеть"));
        box.pages()->setCurrentIndex(TNeuroBox::kTrainingPage);
        QCOMPARE(box.pages()->currentIndex(), int(TNeuroBox::kTrainingPage));
        QCOMPARE(box.outputList()->count(), 2);
        QCOMPARE(box.outputList()->currentText(), QStringLiteral("точка A"));
        QCOMPARE(box.referenceList()->currentText(), QStringLiteral("точка B"));
        QCOMPARE(box.weightTotal()->text(), QString::number(WeightTotal(block.network)));
        // The search's settings open from the page, without the criterion the training does not use.
        QPushButton* more = testing::ButtonWithText(box, QStringLiteral("Дополнительно >>"));
        QVERIFY(more);
        QString settingsTitle;
        // Neither the empty title nor -1 can match the checks below, so settings that never open
        // make the test fail.
        int settingsPages = -1;
        // The settings are modal too, so their answer is queued before the click; rejecting them
        // lets the click return.
        QTimer::singleShot(0, [&] {
            if (auto* settings = qobject_cast<TOptParamDlg*>(QApplication::activeModalWidget())) {
                settingsTitle = settings->windowTitle();
                settingsPages = settings->pages()->count();
                settings->reject();
            }
        });
        more->click();
        QCOMPARE(settingsTitle, QStringLiteral("Параметры оптимизации"));
        QCOMPARE(settingsPages, 1);
        box.horizonEdit()->setText(QStringLiteral("1"));
        box.Train();
        // Training that reports a problem leaves a message with the scripted user interface, so an
        // empty list means it ran without complaint.
        QVERIFY(ui_->messages.empty());
        box.accept();
    });
    QVERIFY(editor->schema().modified);
    // Different weights in the first layer prove that the training reached the block's network and
    // not just the dialog.
    QVERIFY(block.network.layers[0].weights != before.layers[0].weights);

    editor->Undo();
    auto& restored = dynamic_cast<NeuralNetBlock&>(*editor->schema().At(cell->col, cell->row));
    // Undo has to bring back exactly the weights copied before the training.
    QCOMPARE(restored.network.layers[0].weights, before.layers[0].weights);
}

}  // namespace mivo
