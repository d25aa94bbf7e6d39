// The phase portrait's setup dialog: its fields and their checks.
#include "views/tpf_setup_dlg.h"

#include "model/compiler.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "views/plot/phase_portrait.h"
#include "widgets/help_window.h"
#include "widgets/logic/settings.h"
#include "widgets/number_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {
namespace {

// Loads the scaling from the global workbenchSettings, the page length from endTime and the step
// from the schema, and writes them back to the same places on OK. The constructor fills the lists
// and edits, connects them to UpdateEnabling and calls it once; accept then reads the edits in a
// fixed order and stops at the first bad one. The mode splits both halves: FirstTime also takes
// the page length, the step and the two plotted points, which go to phaseXPoint and phaseYPoint,
// while Reopened takes only the scaling.
constexpr int kHelpContext = 600;
constexpr double kSmallestTime = 1e-9;

// The point index travels in the item's user data because row numbers differ from it: with only B
// and D marked, D is row 1 of the abscissa list and row 2 of the ordinate list, but carries 3 in
// both.
QListWidgetItem* AddItem(QListWidget* list, const QString& text, int point) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, point);
    return item;
}

// Finds the row by its stored point, not by its text. A point that is not in the list leaves the
// current row as it was.
void Select(QListWidget* list, int point) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == point) list->setCurrentRow(i);
}

}  // namespace

TpfSetupDlg::TpfSetupDlg(Schema& schema, SetupMode mode, int xPoint, int yPoint, QWidget* parent)
    : QDialog(parent), schema_(schema), mode_(mode) {
    setWindowTitle(QStringLiteral("Настройка фазового портрета"));
    const WorkbenchSettings& s = workbenchSettings;
    autoScale_ = new QCheckBox(QStringLiteral("Автомасштаб"));
    autoScale_->setChecked(s.phaseAutoscale);
    autoScale_->setAccessibleName(autoScale_->text());

    xList_ = new QListWidget;
    yList_ = new QListWidget;
    xList_->setAccessibleName(QStringLiteral("Абсцисса"));
    yList_->setAccessibleName(QStringLiteral("Ордината"));
    // Goes in before the loop, so the ordinate list has at least this row even when no view point
    // is marked. The abscissa list can stay empty.
    AddItem(yList_, QStringLiteral("dx/dt"), kDerivativeAxis);
    for (int i = 0; i < kViewPointCount; ++i) {
        if (schema.viewPoints[static_cast<std::size_t>(i)].marked != 1) continue;
        const QString name = QStringLiteral("Точка ") + QChar(ViewPointLetter(i));
        AddItem(xList_, name, i);
        AddItem(yList_, name, i);
    }
    if (mode == SetupMode::FirstTime) {
        // With no marked point there is no row to choose; the abscissa then has no current item
        // and UpdateEnabling keeps OK disabled.
        if (xList_->count()) xList_->setCurrentRow(0);
        yList_->setCurrentRow(0);
    } else {
        Select(xList_, xPoint);
        Select(yList_, yPoint);
    }

    // The order min X, max X, min Y, max Y is shared with ranges_, rangeEdit, the two axis boxes
    // and the checks in accept; change them together.
    const std::array<double, 4> values = {s.phaseMinX, s.phaseMaxX, s.phaseMinY, s.phaseMaxY};
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        ranges_[i] = NumberEdit(values[i]);
        // The first pair belongs to the abscissa and odd indexes are maxima, so index 2 is named
        // "Ордината min".
        ranges_[i]->setAccessibleName((i < 2 ? QStringLiteral("Абсцисса ") : QStringLiteral("Ордината ")) +
                                      (i % 2 ? QStringLiteral("max") : QStringLiteral("min")));
    }
    const auto axisBox = [this](const QString& title, QListWidget* list, QLineEdit* min, QLineEdit* max) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("Откладываемая величина:")), 0, 0, 1, 4);
        grid->addWidget(list, 1, 0, 1, 4);
        grid->addWidget(new QLabel(QStringLiteral("Диапозон:")), 2, 0, 1, 4);
        grid->addWidget(new QLabel(QStringLiteral("min")), 3, 0);
        grid->addWidget(min, 3, 1);
        grid->addWidget(new QLabel(QStringLiteral("max")), 3, 2);
        grid->addWidget(max, 3, 3);
        list->setMinimumHeight(90);
        return box;
    };
    auto* axes = new QHBoxLayout;
    axes->addWidget(axisBox(QStringLiteral("Абсцисса"), xList_, ranges_[0], ranges_[1]));
    axes->addWidget(axisBox(QStringLiteral("Ордината"), yList_, ranges_[2], ranges_[3]));

    endTime_ = NumberEdit(endTime);
    endTime_->setToolTip(QStringLiteral("Время просмотра одной страницы графиков"));
    endTime_->setAccessibleName(QStringLiteral("Время просмотра (сек):"));
    step_ = NumberEdit(schema.step);
    step_->setToolTip(QStringLiteral("Шаг расчета. Чем меньше, тем качественее график, но дольше расчет"));
    step_->setAccessibleName(QStringLiteral("Шаг расчета (сек):"));
    autoStep_ = new QPushButton(QStringLiteral("авто"));
    autoStep_->setToolTip(QStringLiteral("Автоопределение шага по минимальное постоянной времени"));
    autoStep_->setAccessibleName(autoStep_->text());
    auto* times = new QGridLayout;
    times->addWidget(new QLabel(QStringLiteral("Время просмотра (сек):")), 0, 0);
    times->addWidget(endTime_, 0, 1);
    times->addWidget(new QLabel(QStringLiteral("Шаг расчета (сек):")), 1, 0);
    times->addWidget(step_, 1, 1);
    times->addWidget(autoStep_, 1, 2);
    times->setColumnStretch(3, 1);

    ok_ = new QPushButton(QStringLiteral("Ok"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    for (QPushButton* b : {ok_, cancel}) b->setAccessibleName(b->text());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(autoScale_);
    layout->addLayout(axes);
    layout->addLayout(times);
    layout->addLayout(buttons);

    if (mode == SetupMode::Reopened) {
        // The window already plots these signals with this page and step, so only the scaling
        // stays editable; accept skips the same fields in this mode.
        for (QWidget* w : std::initializer_list<QWidget*>{xList_, yList_, endTime_, step_}) w->setEnabled(false);
        autoStep_->hide();
    }
    connect(ok_, &QPushButton::clicked, this, &TpfSetupDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(autoScale_, &QCheckBox::toggled, this, &TpfSetupDlg::UpdateEnabling);
    connect(xList_, &QListWidget::currentRowChanged, this, &TpfSetupDlg::UpdateEnabling);
    connect(yList_, &QListWidget::currentRowChanged, this, &TpfSetupDlg::UpdateEnabling);
    // Only fills the edit. The schema keeps its step until accept reads the text back.
    connect(autoStep_, &QPushButton::clicked, this, [this] { step_->setText(ShownNumber(SmallestMaxStep(schema_))); });
    // The box and the lists were set before their signals were connected, so the first enabling
    // has to be done by hand.
    UpdateEnabling();
}

void TpfSetupDlg::UpdateEnabling() {
    for (QLineEdit* edit : ranges_) edit->setEnabled(!autoScale_->isChecked());
    // A first run needs a current item in both lists, as accept dereferences both. Reopened
    // doesn't read the lists, so OK stays available there.
    ok_->setEnabled(mode_ == SetupMode::Reopened || (xList_->currentItem() && yList_->currentItem()));
}

void TpfSetupDlg::accept() {
    // Guards against a call that doesn't come from the button. Past this line a FirstTime dialog
    // is known to have a current item in both lists.
    if (!ok_->isEnabled()) return;
    WorkbenchSettings& s = workbenchSettings;
    s.phaseAutoscale = autoScale_->isChecked();
    // With autoscaling on, the range edits are disabled and the stored bounds stay untouched.
    if (!s.phaseAutoscale) {
        // Each value is kept as soon as it is read, as the ones before a failure stay.
        if (!ReadEdit(ranges_[0], s.phaseMinX) || !ReadEdit(ranges_[1], s.phaseMaxX)) return;
        // Equal bounds are refused as well, so min 5 with max 5 fails. The negated comparison also
        // refuses a NaN, which `<=` would let through.
        if (!(s.phaseMaxX > s.phaseMinX)) return (void)RefuseEdit(ranges_[1]);
        if (!ReadEdit(ranges_[2], s.phaseMinY) || !ReadEdit(ranges_[3], s.phaseMaxY)) return;
        if (!(s.phaseMaxY > s.phaseMinY)) return (void)RefuseEdit(ranges_[3]);
    }
    if (mode_ == SetupMode::FirstTime) {
        // Read into a local first, so the global page length changes only after the check: 0 is
        // refused and endTime keeps its old value.
        double page = endTime;
        if (!ReadEdit(endTime_, page)) return;
        if (!(page >= kSmallestTime)) return (void)RefuseEdit(endTime_);
        endTime = page;
        double step = schema_.step;
        if (!ReadEdit(step_, step)) return;
        if (!(step >= kSmallestTime)) return (void)RefuseEdit(step_);
        // Compared before the assignment below, so confirming an unchanged step doesn't mark the
        // schema as modified.
        if (step != schema_.step) schema_.modified = 1;
        schema_.step = step;
        // The step now counts as set by hand, even when it came from the "авто" button or was left
        // as it stood.
        schema_.autoStep = 0;
        phaseXPoint = xList_->currentItem()->data(Qt::UserRole).toInt();
        phaseYPoint = yList_->currentItem()->data(Qt::UserRole).toInt();
    }
    QDialog::accept();
}

void TpfSetupDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(kHelpContext);
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
