// The setup dialog of the hodograph and the Popov criterion.
#include "analysis/ui/godo_setup_dlg.h"

#include "analysis/analysis_context.h"
#include "model/schema.h"
#include "widgets/contour_lists.h"
#include "widgets/logic/settings.h"
#include "widgets/number_edit.h"
#include "widgets/plot/zoom_bar_model.h"
#include "widgets/zoom_bar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo {
namespace {
// The frequency bar spans lg w from -8 to 8.
constexpr double kBarLgwLow = -8.0;
constexpr double kBarLgwHigh = 8.0;
}  // namespace

// Works in two modes. A first opening loads the request from the saved settings and lets
// everything be edited; a reopening keeps the request of the finished study and frees only the
// scaling. The first mode writes into the caller's `choice` right here, before Ok is pressed.
TGodoSetupDlg::TGodoSetupDlg(const Schema& schema, GodoChoice& choice, bool reopened, QWidget* parent)
    : QDialog(parent),
      choice_(choice),
      reopened_(reopened),
      curveAllowed_(!choice.request.popov && (schema.hasNonlinear || schema.hasPulse)),
      contour_(new ContourLists(this)),
      hodograph_(new QCheckBox(QStringLiteral("Wлч(S)"), this)),
      curve_(new QCheckBox(QStringLiteral("ЭККУ -1/Wнч(jw) "), this)),
      frequencyBar_(new ZoomBar(Qt::Horizontal, this)),
      lgwMin_(new QLabel(this)),
      lgwMax_(new QLabel(this)),
      scaleGroup_(new QButtonGroup(this)),
      auto_(new QPushButton(QStringLiteral("авто"), this)),
      ok_(new QPushButton(QStringLiteral("Ok"), this)) {
    HodographRequest& r = choice.request;
    setWindowTitle(r.popov ? QStringLiteral("Настройка критерия Попова") : QStringLiteral("Настройка годографа"));
    setAccessibleName(windowTitle());
    if (reopened) {
        contour_->ShowFixed(r.start, r.end);
    } else {
        const WorkbenchSettings& s = workbenchSettings;
        contour_->Fill(schema, ContourLists::Preselect::LastContour, analysisContext.lastStart,
                       analysisContext.lastEnd);
        r.lgwMin = s.lgwMin;
        r.lgwMax = s.lgwMax;
        r.stepDegrees = s.godoNeStep;
        // The number comes from the settings and later indexes the four scale buttons, so it is
        // forced into 0 to 3: a stored 7 becomes 3.
        r.autoscale = static_cast<AutoscaleType>(std::clamp(s.godoAutoscaleType, 0, 3));
        r.manualBox = {s.reMin, s.reMax, s.imMin, s.imMax};
        r.curve = curveAllowed_ && s.godoShowWne;
        // At least one curve must be requested. If the settings ask for the describing-function
        // curve alone and this schema does not allow it, r.curve is false and the hodograph is
        // switched on instead.
        choice.showHodograph = s.godoShowW || !r.curve;
    }

    hodograph_->setChecked(choice.showHodograph);
    curve_->setChecked(r.curve);
    hodograph_->setAccessibleName(hodograph_->text());
    curve_->setAccessibleName(curve_->text().trimmed());
    // Keeps at least one box ticked: clearing the last one ticks the other, or this one again when
    // the other is disabled. setChecked re-enters these handlers, but with `on` true, so the
    // exchange ends there.
    connect(hodograph_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && !curve_->isChecked()) {
            if (curve_->isEnabled()) curve_->setChecked(true);
            else hodograph_->setChecked(true);
        }
        RefreshStates();
    });
    connect(curve_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && !hodograph_->isChecked()) hodograph_->setChecked(true);
        RefreshStates();
    });

    auto* range = new QGroupBox(QStringLiteral("Диапозон частот:"), this);
    range->setAccessibleName(range->title());
    frequencyBar_->setAccessibleName(range->title());
    frequencyBar_->setMinimumWidth(200);
    // The ends are set before the signal is connected, so placing the bar cannot write a range
    // rounded to bar positions back into the request and the settings.
    const BarEnds ends = BarOfTimeRange(r.lgwMin, r.lgwMax, kBarLgwLow, kBarLgwHigh);
    frequencyBar_->SetEnds(ends.low, ends.high);
    connect(frequencyBar_, &ZoomBar::rangeChanged, this, [this](int low, int high) {
        const VisibleRange lgw = TimeRangeOf(low, high, kBarLgwLow, kBarLgwHigh);
        // Stored in the settings as soon as the bar moves, unlike the other fields, which wait for
        // accept; the new range is therefore remembered even after a cancel.
        choice_.request.lgwMin = workbenchSettings.lgwMin = lgw.from;
        choice_.request.lgwMax = workbenchSettings.lgwMax = lgw.to;
        ShowLgw();
    });
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(frequencyBar_, 0, 0, 1, 2);
    rangeLayout->addWidget(lgwMin_, 1, 0);
    rangeLayout->addWidget(lgwMax_, 1, 1, Qt::AlignRight);
    ShowLgw();

    auto* stepLabel = new QLabel(QStringLiteral("Шаг интегрирования нелинейности:"), this);
    step_ = NumberEdit(r.stepDegrees);
    step_->setAccessibleName(stepLabel->text());
    stepLabel->setBuddy(step_);

    auto* scaling = new QGroupBox(QStringLiteral("Автомасштаб"), this);
    scaling->setAccessibleName(scaling->title());
    auto* scaleLayout = new QGridLayout(scaling);
    const QString scaleNames[4] = {QStringLiteral("По Wлч(S)"), QStringLiteral("По ЭККУ"),
                                   QStringLiteral("По Wлч(S) и ЭККУ"), QStringLiteral("Вручную")};
    for (int i = 0; i < 4; ++i) {
        scales_[static_cast<std::size_t>(i)] = new QRadioButton(scaleNames[i], scaling);
        scales_[static_cast<std::size_t>(i)]->setAccessibleName(scaleNames[i]);
        scaleGroup_->addButton(scales_[static_cast<std::size_t>(i)], i);
        scaleLayout->addWidget(scales_[static_cast<std::size_t>(i)], i, 0);
    }
    scales_[static_cast<std::size_t>(r.autoscale)]->setChecked(true);
    // idClicked reports clicks by the user and not setChecked, so RefreshStates can change the
    // selection without calling itself through this connection.
    connect(scaleGroup_, &QButtonGroup::idClicked, this, &TGodoSetupDlg::RefreshStates);
    const QString boxNames[4] = {QStringLiteral("Re min"), QStringLiteral("Im min"), QStringLiteral("Re max"),
                                 QStringLiteral("Im max")};
    // The four edits run Re min, Im min, Re max, Im max, while the box is stored as reMin, reMax,
    // imMin, imMax. Everything that indexes box_ relies on this order.
    const double boxValues[4] = {r.manualBox.reMin, r.manualBox.imMin, r.manualBox.reMax, r.manualBox.imMax};
    for (int i = 0; i < 4; ++i) {
        box_[static_cast<std::size_t>(i)] = NumberEdit(boxValues[i]);
        box_[static_cast<std::size_t>(i)]->setAccessibleName(boxNames[i]);
        scaleLayout->addWidget(new QLabel(boxNames[i], scaling), i, 1);
        scaleLayout->addWidget(box_[static_cast<std::size_t>(i)], i, 2);
    }
    auto_->setAccessibleName(auto_->text());
    scaleLayout->addWidget(auto_, 4, 2);
    connect(auto_, &QPushButton::clicked, this, [this] {
        // Fills in Re from -2 to 1 and Im from -2 to 2 as text only; the values reach the request
        // when accept reads the fields.
        const double values[4] = {-2, -2, 1, 2};
        for (int i = 0; i < 4; ++i) box_[static_cast<std::size_t>(i)]->setText(ShownNumber(values[i]));
    });

    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    ok_->setDefault(true);
    ok_->setAccessibleName(ok_->text());
    cancel->setAccessibleName(cancel->text());
    connect(ok_, &QPushButton::clicked, this, &TGodoSetupDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TGodoSetupDlg::reject);
    connect(contour_, &ContourLists::selectionChanged, this, &TGodoSetupDlg::RefreshStates);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* curves = new QVBoxLayout;
    curves->addWidget(hodograph_);
    curves->addWidget(curve_);
    curves->addWidget(stepLabel);
    curves->addWidget(step_);
    curves->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(contour_);
    top->addLayout(curves);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(range);
    layout->addWidget(scaling);
    layout->addLayout(buttons);
    RefreshStates();
}

void TGodoSetupDlg::ShowLgw() {
    lgwMin_->setText(QStringLiteral("lgw min=") + ShownNumber(choice_.request.lgwMin));
    lgwMax_->setText(QStringLiteral("lgw max=") + ShownNumber(choice_.request.lgwMax));
    lgwMin_->setAccessibleName(lgwMin_->text());
    lgwMax_->setAccessibleName(lgwMax_->text());
}

// Derives every enabled state afresh from the ticks, the scale and the mode, so it can be called
// after any change and in any order. Unticking a box here may call it again through the toggled
// signal, which fires only on a real change, so the recursion ends.
void TGodoSetupDlg::RefreshStates() {
    // A scaling by a curve that is not requested becomes the scaling by both.
    const int scale = scaleGroup_->checkedId();
    // For example, with scaling by the hodograph selected, unticking the hodograph moves the
    // selection to the scaling by both.
    if ((scale == int(AutoscaleType::Hodograph) && !hodograph_->isChecked()) ||
        (scale == int(AutoscaleType::Curve) && !curve_->isChecked()))
        scales_[std::size_t(AutoscaleType::Both)]->setChecked(true);
    curve_->setEnabled(curveAllowed_ && !reopened_);
    if (!curveAllowed_) curve_->setChecked(false);
    hodograph_->setEnabled(!reopened_);
    frequencyBar_->setEnabled(!reopened_ && hodograph_->isChecked());
    step_->setEnabled(!reopened_ && curve_->isChecked());
    const bool manual = scaleGroup_->checkedId() == int(AutoscaleType::Manual);
    for (QLineEdit* edit : box_) edit->setEnabled(manual);
    auto_->setEnabled(manual);
    // A reopened dialog shows a fixed contour, so there is nothing left to choose; otherwise both
    // ends are needed.
    ok_->setEnabled(reopened_ || contour_->bothChosen());
}

// Reads and checks the step and the box into local variables first and changes the request only
// when all of them pass. Each early return leaves the dialog open for correction.
void TGodoSetupDlg::accept() {
    HodographRequest& r = choice_.request;
    if (!reopened_ &&
        (!contour_->bothChosen() || !contour_->CheckDistinct("Начало и конец контура не должны совпадать!")))
        return;
    // A disabled step field is not read, so the earlier step stays in force.
    double step = r.stepDegrees;
    if (step_->isEnabled()) {
        if (!ReadEdit(step_, step)) return;
        // Written as a negated comparison so that a value that is not a number is refused as well
        // as one that is too small.
        if (!(step >= 1e-8)) return (void)RefuseEdit(step_);
    }
    const auto scale = static_cast<AutoscaleType>(scaleGroup_->checkedId());
    // Without manual scaling the fields are ignored and the earlier box is written back unchanged.
    double box[4] = {r.manualBox.reMin, r.manualBox.imMin, r.manualBox.reMax, r.manualBox.imMax};
    if (scale == AutoscaleType::Manual) {
        for (int i = 0; i < 4; ++i)
            if (!ReadEdit(box_[static_cast<std::size_t>(i)], box[i])) return;
        // The maximum must be strictly greater, as a box of zero width or height cannot be scaled:
        // Re from 1 to 1 is refused, and the maximum is the field marked.
        if (!(box[2] > box[0])) return (void)RefuseEdit(box_[2]);
        if (!(box[3] > box[1])) return (void)RefuseEdit(box_[3]);
    }
    if (!reopened_) {
        r.start = contour_->start();
        r.end = contour_->end();
        // The last pair is what the next first opening preselects in the contour lists.
        analysisContext.start = analysisContext.lastStart = static_cast<std::uint8_t>(r.start);
        analysisContext.end = analysisContext.lastEnd = static_cast<std::uint8_t>(r.end);
        r.curve = curve_->isChecked();
        choice_.showHodograph = hodograph_->isChecked();
        r.stepDegrees = step;
    }
    r.autoscale = scale;
    // Back from edit order to box order: the edits -2, -2, 1, 2 become the box -2, 1, -2, 2.
    r.manualBox = {box[0], box[2], box[1], box[3]};
    WorkbenchSettings& s = workbenchSettings;
    s.godoAutoscaleType = static_cast<int>(scale);
    s.reMin = box[0];
    s.imMin = box[1];
    s.reMax = box[2];
    s.imMax = box[3];
    if (!reopened_) {
        s.godoShowW = choice_.showHodograph;
        // The Popov mode always has this curve off, so saving it would overwrite the user's choice
        // for the ordinary hodograph.
        if (!r.popov) s.godoShowWne = r.curve;
        s.godoNeStep = r.stepDegrees;
    }
    analysisContext.accepted = true;
    QDialog::accept();
}

}  // namespace mivo
