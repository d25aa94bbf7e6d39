// The optimisation dialog: the parameter tree tied to the table, the fields of a run and its start.
#include "optimisation/ui/optimize_dlg.h"

#include "model/number_text.h"
#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "model/view_point.h"
#include "optimisation/marked_parameters.h"
#include "optimisation/optimisation_run.h"
#include "optimisation/optimisation_state.h"
#include "optimisation/run_rules.h"
#include "optimisation/ui/opt_form.h"
#include "optimisation/ui/opt_param_dlg.h"
#include "optimisation/ui/opt_range_dlg.h"
#include "widgets/help_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo {
namespace {

// Lets the user set up an optimisation and start it. The constructor builds the controls, then
// FillTree fills the table optItems from the marked parameters and FillPoints lists the marked
// view points. Tree nodes and list rows carry indices, through which EditRange finds its table
// entry and StartRun the error point. StartRun moves the fields into endTime, the schema and
// errorPoint, checks the whole set-up and hands the search to the progress window. With an empty
// table the dialog shows a message and closes itself.
constexpr int kHelpContext = 41000;
// Holds an index in both views: in the tree the entry's place in optItems, in the point list the
// place in schema_.viewPoints.
constexpr int kEntryRole = Qt::UserRole;

QString Shown(double v) { return QString::fromStdString(FormatNumber(v)); }

bool Refuse(QLineEdit* edit, const std::string& message) {
    CurrentUserInterface().ShowMessage(message, MessageKind::Error);
    edit->setFocus();
    return false;
}

}  // namespace

TOptimizeDlg::TOptimizeDlg(Schema& schema, QWidget* parent) : QDialog(parent), schema_(schema) {
    setWindowTitle(QStringLiteral("Оптимизация"));

    auto* parameterBox = new QGroupBox(QStringLiteral("Оптимизируемые параметры:"));
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setAccessibleName(QStringLiteral("Оптимизируемые параметры:"));
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_->setMinimumSize(240, 220);
    (new QVBoxLayout(parameterBox))->addWidget(tree_);

    auto* pointBox = new QGroupBox(QStringLiteral("Точка ошибки:"));
    points_ = new QListWidget;
    points_->setAccessibleName(QStringLiteral("Точка ошибки:"));
    points_->setMaximumHeight(90);
    (new QVBoxLayout(pointBox))->addWidget(points_);

    auto* runBox = new QGroupBox(QStringLiteral("Переходный процесс"));
    horizon_ = new QLineEdit(Shown(endTime));
    horizon_->setAccessibleName(QStringLiteral("Время просмотра (сек):"));
    step_ = new QLineEdit(Shown(schema.step));
    step_->setAccessibleName(QStringLiteral("Шаг расчета (сек):"));
    auto_ = new QPushButton(QStringLiteral("Авто"));
    auto_->setToolTip(QStringLiteral("Автоопределение шага по минимальной постоянной времени"));
    auto* runGrid = new QGridLayout(runBox);
    runGrid->addWidget(new QLabel(QStringLiteral("Время просмотра (сек):")), 0, 0);
    runGrid->addWidget(horizon_, 0, 1, 1, 2);
    runGrid->addWidget(new QLabel(QStringLiteral("Шаг расчета (сек):")), 1, 0);
    runGrid->addWidget(step_, 1, 1);
    runGrid->addWidget(auto_, 1, 2);

    run_ = new QPushButton(QStringLiteral("Оптимизация"));
    // As the default button it also answers Enter pressed in the horizon or step field.
    run_->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    more_ = new QPushButton(QStringLiteral("Дополнительно >>"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(more_);
    buttons->addStretch();
    buttons->addWidget(run_);
    buttons->addWidget(close);

    auto* right = new QVBoxLayout;
    right->addWidget(pointBox);
    right->addWidget(runBox);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(parameterBox, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FillTree();
    FillPoints();

    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { EditRange(node); });
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu acts on the current node, which may be null or a block; "Диапазон" is enabled
        // only for a parameter, the kind of node that has a parent. A dismissed menu returns null,
        // which differs from range, so nothing opens.
        QTreeWidgetItem* node = tree_->currentItem();
        QMenu menu(this);
        QAction* range = menu.addAction(QStringLiteral("Диапазон"));
        range->setEnabled(node && node->parent());
        if (menu.exec(tree_->viewport()->mapToGlobal(at)) == range) EditRange(node);
    });
    connect(auto_, &QPushButton::clicked, this, [this] {
        // The result goes through SetStep, so it counts as a change to the project only if it
        // differs from the present step. The field is then rewritten, replacing whatever was typed
        // there.
        SetStep(AutoOptimisationStep(schema_));
        step_->setText(Shown(schema_.step));
    });
    connect(run_, &QPushButton::clicked, this, &TOptimizeDlg::StartRun);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(more_, &QPushButton::clicked, this, [this] {
        TOptParamDlg settings(this);
        // Nothing is read back, because the settings dialog writes to the shared
        // optimisationSettings itself.
        settings.exec();
    });
}

void TOptimizeDlg::FillTree() {
    const std::vector<MarkedParameter> marked = ListMarkedParameters(schema_);
    FillOptItems(marked);
    QTreeWidgetItem* blockNode = nullptr;
    const ParamBlock* previous = nullptr;
    for (std::size_t k = 0; k < marked.size(); ++k) {
        const ParamBlock& block = *marked[k].block;
        // A block's node is started whenever the block differs from the previous one, so its
        // parameters must be adjacent in marked. For blocks A, A, B the entries 0 and 1 go under A
        // and 2 under B. Addresses are compared, so two blocks of the same name keep separate
        // nodes.
        if (&block != previous) {
            blockNode = new QTreeWidgetItem(tree_, {QString::fromStdString(block.GetName())});
            previous = &block;
        }
        auto* node = new QTreeWidgetItem(blockNode, {QString::fromStdString(block.GetParamName(marked[k].index))});
        // EditRange uses k to index optItems, so the table must keep the order of marked.
        node->setData(0, kEntryRole, static_cast<int>(k));
    }
    tree_->expandAll();
}

void TOptimizeDlg::FillPoints() {
    for (int i = 0; i < kViewPointCount; ++i) {
        if (schema_.viewPoints[static_cast<std::size_t>(i)].marked != 1) continue;
        auto* row = new QListWidgetItem(QStringLiteral("Точка ") + QChar(ViewPointLetter(i)), points_);
        // The row number and the view point's index can differ: if only points 0 and 2 are marked,
        // rows 0 and 1 carry 0 and 2.
        row->setData(kEntryRole, i);
    }
    if (points_->count() > 0) points_->setCurrentRow(errorPoint >= 0 && errorPoint < points_->count() ? errorPoint : 0);
}

void TOptimizeDlg::EditRange(QTreeWidgetItem* node) {
    if (!node || !node->parent()) return;
    const int entry = node->data(0, kEntryRole).toInt();
    // The dialog gets a reference into the table, so "OK" changes the entry in place.
    TOptRangeDlg dialog(optItems[static_cast<std::size_t>(entry)], node->text(0), this);
    dialog.exec();
}

void TOptimizeDlg::SetStep(double step) {
    // The step is saved with the project: a new one is a change, and it is the user's from now on.
    if (step == schema_.step) return;
    schema_.step = step;
    schema_.autoStep = 0;
    schema_.modified = 1;
}

void TOptimizeDlg::StartRun() {
    double horizon = endTime;
    if (!ReadNumberInto(horizon_->text().toStdString(), horizon)) return horizon_->setFocus();
    if (const std::string bad = CheckHorizon(horizon); !bad.empty()) return (void)Refuse(horizon_, bad);
    // The horizon is stored before the step is looked at, since CheckStep judges the step against
    // it. A bad step therefore leaves the new horizon in force.
    endTime = horizon;
    double step = schema_.step;
    if (!ReadNumberInto(step_->text().toStdString(), step)) return step_->setFocus();
    if (const std::string bad = CheckStep(step, endTime); !bad.empty()) return (void)Refuse(step_, bad);
    SetStep(step);
    // With no row selected errorPoint keeps its earlier value, and CheckRun below has to judge it.
    if (QListWidgetItem* row = points_->currentItem()) errorPoint = row->data(kEntryRole).toInt();

    // What cannot run (an error point on no line, a range the scale cannot search) is said before the
    // progress window opens.
    if (const std::string refusal = CheckRun(schema_); !refusal.empty())
        return CurrentUserInterface().ShowMessage(refusal, MessageKind::Error);
    // The lambda ties the search to this schema and to the monitor the window supplies. exec
    // returns only when the window has closed, so this dialog and schema_ are still there while
    // the search runs.
    auto* progress = new TOptForm([this](RunMonitor& monitor) { RunOptimisation(schema_, monitor); }, this);
    progress->exec();
}

void TOptimizeDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(kHelpContext);
    QDialog::keyPressEvent(event);
}

void TOptimizeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FillTree has already filled the table in the constructor, so a count of 0 means that no
    // parameter is marked. The zero timer puts the message off until control is back in the event
    // loop, and with this as its context it is dropped if the dialog is destroyed first.
    if (optItemCount != 0) return;
    // Once the dialog is up: the message, then it closes itself.
    QTimer::singleShot(0, this, [this] {
        CurrentUserInterface().ShowMessage(kNoMarkedParameters, MessageKind::Information);
        reject();
    });
}

}  // namespace mivo
