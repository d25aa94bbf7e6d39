// The setup dialog of the logarithmic characteristics.
#include "analysis/ui/lach_setup_dlg.h"

#include "analysis/analysis_context.h"
#include "widgets/contour_lists.h"
#include "widgets/help_window.h"
#include "widgets/logic/help_topics.h"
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
#include <QVBoxLayout>

namespace mivo {

// Edits one LafcChoice through a form: the contour, and for each of the two charts a show switch,
// an autoscale switch and a pair of limits. The constructor fills the caller's choice from the
// shared settings on a first opening, or takes it as it stands when reopened, and copies it into
// the widgets. Their signals lead to RefreshStates, which enables just what can be edited.
// accept() checks the input, then writes it to the choice, the settings and analysisContext. The
// choice is held by reference, so it must outlive the dialog.
TLACHSetupDlg::TLACHSetupDlg(const Schema& schema, LafcChoice& choice, bool reopened, QWidget* parent)
    : QDialog(parent), choice_(choice), reopened_(reopened), contour_(new ContourLists(this)) {
    setWindowTitle(QStringLiteral("Настройка ЛАЧХ/ФЧХ"));
    setAccessibleName(windowTitle());
    if (reopened) {
        contour_->ShowFixed(choice.start, choice.end);
    } else {
        const WorkbenchSettings& s = workbenchSettings;
        contour_->Fill(schema, ContourLists::Preselect::LastContour, analysisContext.lastStart,
                       analysisContext.lastEnd);
        // The values go in by position and must follow the field order of LafcChoice. The choice
        // is overwritten here already, so after a cancelled first opening it holds the settings'
        // values, with its own start and end unchanged.
        choice = {choice.start,   choice.end, lafcShowAmplitude, lafcShowPhase, s.lafcAutoscale,
                  s.pfcAutoscale, s.lafcMin,  s.lafcMax,         s.pfcMin,      s.pfcMax};
    }
    // In these arrays and in the widget arrays index 0 is the amplitude and index 1 the phase;
    // accept() relies on the same order.
    const bool shows[2] = {choice.showAmplitude, choice.showPhase};
    const bool autos[2] = {choice.amplitudeAutoscale, choice.phaseAutoscale};
    const double mins[2] = {choice.amplitudeMin, choice.phaseMin};
    const double maxs[2] = {choice.amplitudeMax, choice.phaseMax};
    const QString titles[2] = {QStringLiteral("ЛАЧХ"), QStringLiteral("ФЧХ")};
    const QString minLabels[2] = {QStringLiteral("min [ДБ]"), QStringLiteral("min [ ° ]")};
    const QString maxLabels[2] = {QStringLiteral("max [ДБ]"), QStringLiteral("max [ ° ]")};

    auto* charts = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* group = new QGroupBox(titles[i], this);
        group->setAccessibleName(titles[i]);
        show_[i] = new QCheckBox(QStringLiteral("Вывод"), group);
        auto_[i] = new QCheckBox(QStringLiteral("Автомасштаб"), group);
        min_[i] = NumberEdit(mins[i]);
        max_[i] = NumberEdit(maxs[i]);
        show_[i]->setChecked(shows[i]);
        auto_[i]->setChecked(autos[i]);
        show_[i]->setAccessibleName(titles[i] + QStringLiteral(" Вывод"));
        auto_[i]->setAccessibleName(titles[i] + QStringLiteral(" Автомасштаб"));
        min_[i]->setAccessibleName(minLabels[i]);
        max_[i]->setAccessibleName(maxLabels[i]);
        auto* grid = new QGridLayout(group);
        grid->addWidget(show_[i], 0, 0, 1, 2);
        grid->addWidget(auto_[i], 1, 0, 1, 2);
        grid->addWidget(new QLabel(minLabels[i], group), 2, 0);
        grid->addWidget(min_[i], 2, 1);
        grid->addWidget(new QLabel(maxLabels[i], group), 3, 0);
        grid->addWidget(max_[i], 3, 1);
        charts->addWidget(group);
        // Connected after setChecked, because RefreshStates reads the widgets of both charts and
        // ok_, which do not all exist until the constructor is nearly done.
        connect(auto_[i], &QCheckBox::toggled, this, &TLACHSetupDlg::RefreshStates);
        // At least one chart is always shown.
        connect(show_[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // 1 - i is the other chart. With the phase already off, switching the amplitude off
            // checks the phase box, whose own handler then runs with `on` true and stops there.
            if (!on && !show_[1 - i]->isChecked()) show_[1 - i]->setChecked(true);
            RefreshStates();
        });
    }

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    ok_->setDefault(true);
    ok_->setAccessibleName(ok_->text());
    cancel->setAccessibleName(cancel->text());
    connect(ok_, &QPushButton::clicked, this, &TLACHSetupDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TLACHSetupDlg::reject);
    connect(contour_, &ContourLists::selectionChanged, this, &TLACHSetupDlg::RefreshStates);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(contour_);
    layout->addLayout(charts);
    layout->addLayout(buttons);
    // The initial values were set before the signals were connected, so the enabled states are
    // worked out once here.
    RefreshStates();
}

void TLACHSetupDlg::RefreshStates() {
    for (int i = 0; i < 2; ++i) {
        // Limits can be typed only for a chart that is shown with a fixed scale; accept() reads
        // the edits under the same condition.
        const bool editable = show_[i]->isChecked() && !auto_[i]->isChecked();
        min_[i]->setEnabled(editable);
        max_[i]->setEnabled(editable);
    }
    // A reopened dialog has a fixed contour, so there is no selection to wait for.
    ok_->setEnabled(reopened_ || contour_->bothChosen());
}

void TLACHSetupDlg::accept() {
    if (!reopened_ &&
        (!contour_->bothChosen() || !contour_->CheckDistinct("Начало и конец контура не должны совпадать!")))
        return;
    // Starts from the stored limits, so a hidden or autoscaled chart keeps them whatever its
    // disabled edits contain. With -60 and 60 stored for an autoscaled phase, the same -60 and 60
    // are written back.
    double mins[2] = {choice_.amplitudeMin, choice_.phaseMin};
    double maxs[2] = {choice_.amplitudeMax, choice_.phaseMax};
    for (int i = 0; i < 2; ++i) {
        if (!show_[i]->isChecked() || auto_[i]->isChecked()) continue;
        // Values are read into local arrays, so a refusal at the second chart leaves the choice
        // and the settings untouched and the dialog open.
        if (!ReadEdit(min_[i], mins[i]) || !ReadEdit(max_[i], maxs[i])) return;
        // Equal limits are refused too: min 60 with max 60 fails. The negated comparison also
        // catches a NaN, for which a plain <= would be false.
        if (!(maxs[i] > mins[i])) return (void)RefuseEdit(max_[i]);
    }
    if (!reopened_) {
        choice_.start = contour_->start();
        choice_.end = contour_->end();
        // The contour is kept as the last one as well, which is what the next first opening
        // preselects.
        analysisContext.start = analysisContext.lastStart = static_cast<std::uint8_t>(choice_.start);
        analysisContext.end = analysisContext.lastEnd = static_cast<std::uint8_t>(choice_.end);
    }
    choice_.showAmplitude = show_[0]->isChecked();
    choice_.showPhase = show_[1]->isChecked();
    choice_.amplitudeAutoscale = auto_[0]->isChecked();
    choice_.phaseAutoscale = auto_[1]->isChecked();
    choice_.amplitudeMin = mins[0];
    choice_.amplitudeMax = maxs[0];
    choice_.phaseMin = mins[1];
    choice_.phaseMax = maxs[1];
    // From here on the shared defaults are updated, also when the dialog was reopened from a
    // window, so the next first opening starts from these values.
    lafcShowAmplitude = choice_.showAmplitude;
    lafcShowPhase = choice_.showPhase;
    WorkbenchSettings& s = workbenchSettings;
    s.lafcAutoscale = choice_.amplitudeAutoscale;
    s.pfcAutoscale = choice_.phaseAutoscale;
    s.lafcMin = choice_.amplitudeMin;
    s.lafcMax = choice_.amplitudeMax;
    s.pfcMin = choice_.phaseMin;
    s.pfcMax = choice_.phaseMax;
    analysisContext.accepted = true;
    QDialog::accept();
}

void TLACHSetupDlg::keyPressEvent(QKeyEvent* event) {
    // F1 is consumed here; other keys must reach QDialog, which handles Escape and Enter.
    if (event->key() == Qt::Key_F1) return ShowHelp(kHelpContents);
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
