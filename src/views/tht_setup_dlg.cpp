// The transient setup dialog: its fields and their checks.
#include "views/tht_setup_dlg.h"

#include "model/compiler.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "widgets/colour_grid.h"
#include "widgets/dialog_parts.h"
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
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mivo {

namespace {
// Edits the scale settings, the view points' looks and, before a first run, the page length and
// step. The constructor fills the fields from the shared settings and the schema, BuildRows adds a
// row for each marked point, and UpdateEnabling opens just the fields that the switches leave in
// use. Nothing is written back until accept has read and checked those fields, so a cancelled or
// refused dialog changes neither the settings nor the schema.
constexpr int kHelpContext = 300;
}  // namespace

ThtSetupDlg::ThtSetupDlg(Schema& schema, SetupMode mode, PointSet recorded, QWidget* parent)
    : QDialog(parent), schema_(schema), mode_(mode), recorded_(recorded) {
    setWindowTitle(QStringLiteral("Настройка переход.процесса"));
    const WorkbenchSettings& s = workbenchSettings;

    autoScale_ = new QCheckBox(QStringLiteral("Автомасштаб"));
    autoScale_->setChecked(s.transientAutoScale);
    singleScale_ = new QCheckBox(QStringLiteral("Единый масштаб"));
    singleScale_->setChecked(s.transientSingleScale);
    min_ = NumberEdit(s.transientMin);
    max_ = NumberEdit(s.transientMax);
    min_->setAccessibleName(QStringLiteral("min"));
    max_->setAccessibleName(QStringLiteral("max"));
    auto* scaleBox = new QGroupBox;
    auto* scaleLayout = new QGridLayout(scaleBox);
    scaleLayout->addWidget(autoScale_, 0, 0, 1, 4);
    scaleLayout->addWidget(singleScale_, 1, 0, 1, 4);
    scaleLayout->addWidget(new QLabel(QStringLiteral("min")), 2, 0);
    scaleLayout->addWidget(min_, 2, 1);
    scaleLayout->addWidget(new QLabel(QStringLiteral("max")), 2, 2);
    scaleLayout->addWidget(max_, 2, 3);

    auto* scroll = new QScrollArea;
    scroll->setWidget(BuildRows());
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(150);

    endTimeLabel_ = new QLabel(QStringLiteral("Время просмотра (сек):"));
    endTime_ = NumberEdit(endTime);
    endTime_->setToolTip(QStringLiteral("Время просмотра одной страницы графиков"));
    endTime_->setAccessibleName(QStringLiteral("Время просмотра (сек)"));
    step_ = NumberEdit(schema.step);
    step_->setToolTip(QStringLiteral("Шаг расчета. Чем меньше, тем качественей график, но дольше расчет..."));
    step_->setAccessibleName(QStringLiteral("Шаг расчета (сек)"));
    autoStep_ = new QPushButton(QStringLiteral("Авто"));
    autoStep_->setToolTip(QStringLiteral("Автоопределение шага по минимальной постоянной времени"));
    auto* timeLayout = new QGridLayout;
    timeLayout->addWidget(endTimeLabel_, 0, 0);
    timeLayout->addWidget(endTime_, 0, 1);
    timeLayout->addWidget(new QLabel(QStringLiteral("Шаг расчета (сек): ")), 1, 0);
    timeLayout->addWidget(step_, 1, 1);
    timeLayout->addWidget(autoStep_, 1, 2);
    // A study that is already recorded keeps its step and page length: the step can be seen but
    // not edited, and accept does not read these fields.
    if (mode_ == SetupMode::Reopened) {
        endTimeLabel_->hide();
        endTime_->hide();
        autoStep_->hide();
        step_->setReadOnly(true);
    }

    QHBoxLayout* buttons = AcceptCancelRow(*this, QStringLiteral("OK"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scaleBox);
    layout->addWidget(scroll, 1);
    layout->addLayout(timeLayout);
    layout->addLayout(buttons);

    connect(autoScale_, &QCheckBox::toggled, this, &ThtSetupDlg::UpdateEnabling);
    connect(singleScale_, &QCheckBox::toggled, this, &ThtSetupDlg::UpdateEnabling);
    // Only fills in the field; the schema gets the step when the dialog is accepted.
    connect(autoStep_, &QPushButton::clicked, this, [this] { step_->setText(ShownNumber(SmallestMaxStep(schema_))); });
    // The check boxes were set before their signals were connected, so the first state has to be
    // worked out here.
    UpdateEnabling();
}

QWidget* ThtSetupDlg::BuildRows() {
    auto* list = new QWidget;
    auto* grid = new QGridLayout(list);
    int line = 0;
    for (int i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& point = schema_.viewPoints[static_cast<std::size_t>(i)];
        if (point.marked != 1) continue;
        // The row keeps i because unmarked points are left out: with points 0, 2 and 5 marked, row
        // 1 belongs to point 2.
        Row row{i, new QCheckBox(QStringLiteral("Точка ") + QChar(ViewPointLetter(i))), new ColourButton(point.colour),
                NumberEdit(point.scaleMin), NumberEdit(point.scaleMax)};
        row.shown->setChecked(point.shown == 1);
        // Every row shows the same captions: the point's name tells them apart.
        row.colour->setAccessibleName(row.shown->text() + QStringLiteral(" цвет"));
        row.min->setAccessibleName(row.shown->text() + QStringLiteral(" min"));
        row.max->setAccessibleName(row.shown->text() + QStringLiteral(" max"));
        grid->addWidget(row.shown, line, 0);
        grid->addWidget(row.colour, line, 1);
        grid->addWidget(new QLabel(QStringLiteral("min")), line, 2);
        grid->addWidget(row.min, line, 3);
        grid->addWidget(new QLabel(QStringLiteral("max")), line, 4);
        grid->addWidget(row.max, line, 5);
        connect(row.shown, &QCheckBox::toggled, this, &ThtSetupDlg::UpdateEnabling);
        rows_.push_back(row);
        ++line;
    }
    // The empty last line takes the spare height and keeps the rows together at the top.
    grid->setRowStretch(line, 1);
    return list;
}

// The common min and max count only for a manual single scale, a row's own only for a manual scale
// per curve. With automatic scaling both are locked, as the values come from the samples.
void ThtSetupDlg::UpdateEnabling() {
    const bool automatic = autoScale_->isChecked(), single = singleScale_->isChecked();
    min_->setEnabled(single && !automatic);
    max_->setEnabled(single && !automatic);
    for (const Row& row : rows_) {
        // Tests the point's bit: with recorded_ = 5, index 2 gives 1 and index 1 gives 0. On a
        // first run nothing is recorded yet, so every row is open.
        const bool available = mode_ == SetupMode::FirstTime || (recorded_ >> row.index & 1);
        row.shown->setEnabled(available);
        row.colour->setEnabled(available);
        const bool ownScale = available && row.shown->isChecked() && !single && !automatic;
        row.min->setEnabled(ownScale);
        row.max->setEnabled(ownScale);
    }
}

// Works in two halves: first everything is read into locals, where a refused field returns and
// leaves the dialog open, and only then is it stored. A new check belongs in the first half, or a
// refusal would leave half of the values stored.
void ThtSetupDlg::accept() {
    double pageLength = endTime, step = schema_.step;
    if (mode_ == SetupMode::FirstTime) {
        if (!ReadEdit(endTime_, pageLength)) return;
        // Written as a negated comparison so that NaN is refused too; `pageLength < 1e-5` would
        // let it through.
        if (!(pageLength >= 1e-5)) return (void)RefuseEdit(endTime_);
        if (!ReadEdit(step_, step)) return;
        if (!(step >= 1e-8)) return (void)RefuseEdit(step_);
    }
    const bool automatic = autoScale_->isChecked(), single = singleScale_->isChecked();
    // Start from the stored values, so a common range whose fields are not in use is written back
    // unchanged.
    double commonMin = workbenchSettings.transientMin, commonMax = workbenchSettings.transientMax;
    if (single && !automatic) {
        if (!ReadEdit(min_, commonMin) || !ReadEdit(max_, commonMax)) return;
        if (!(commonMax > commonMin)) return (void)RefuseEdit(max_);
    }
    struct RowValues {
        double min, max;
    };
    std::vector<RowValues> values;
    for (const Row& row : rows_) {
        const ViewPoint& point = schema_.viewPoints[static_cast<std::size_t>(row.index)];
        // Starts from the point's present scale, which stays when the row's fields are not in use.
        RowValues v{point.scaleMin, point.scaleMax};
        if (row.shown->isChecked() && !single && !automatic) {
            if (!ReadEdit(row.min, v.min) || !ReadEdit(row.max, v.max)) return;
            // Equal ends are allowed here, unlike in the common range: ApplyScaleSettings widens
            // 3..3 by 1e-7 on each side.
            if (!(v.max >= v.min)) return (void)RefuseEdit(row.max);
        }
        // Added for every row, hidden ones too, so that values[k] belongs to rows_[k] below.
        values.push_back(v);
    }

    // Everything read: store it.
    workbenchSettings.transientAutoScale = automatic;
    workbenchSettings.transientSingleScale = single;
    workbenchSettings.transientMin = commonMin;
    workbenchSettings.transientMax = commonMax;
    if (mode_ == SetupMode::FirstTime) {
        endTime = pageLength;
        // Compared before the new step is assigned, so that accepting the same step does not mark
        // the schema as modified.
        if (step != schema_.step) schema_.modified = 1;
        schema_.step = step;
        schema_.autoStep = 0;
    }
    // Built anew from the checked rows: points 0 and 2 give 1 | 4 = 5.
    recordedSet_ = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const Row& row = rows_[k];
        ViewPoint& point = schema_.viewPoints[static_cast<std::size_t>(row.index)];
        point.shown = row.shown->isChecked() ? 1 : 0;
        // A hidden point keeps its old colour and scale; changes made in its row are dropped.
        if (!point.shown) continue;
        recordedSet_ |= static_cast<PointSet>(1u << row.index);
        point.colour = row.colour->colour();
        point.scaleMin = values[k].min;
        point.scaleMax = values[k].max;
    }
    // Comes last: it closes the dialog as accepted, and the caller then applies what was stored
    // above.
    QDialog::accept();
}

void ThtSetupDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(kHelpContext);
    // Other keys go on to QDialog, which handles Escape and Enter.
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
