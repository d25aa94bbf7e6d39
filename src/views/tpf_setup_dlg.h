// The phase portrait's setup dialog "Настройка фазового портрета" (TpfSetupDlg): scaling, the signals
// on both axes, the page length and the step.
#pragma once

#include "views/tht_setup_dlg.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mivo {

class Schema;

// The view points a new phase portrait plots: letter indexes, the ordinate kDerivativeAxis for dx/dt.
// Kept while the program runs, not in the settings.
inline int phaseXPoint = 0;
inline int phaseYPoint = -1;

class TpfSetupDlg : public QDialog {
    Q_OBJECT
public:
    // Reopened from a window plotting `xPoint` against `yPoint`: the lists, the page length and the step
    // are fixed.
    TpfSetupDlg(Schema& schema, SetupMode mode, int xPoint = 0, int yPoint = -1, QWidget* parent = nullptr);

    QCheckBox* autoScaleBox() const { return autoScale_; }
    QListWidget* abscissaList() const { return xList_; }
    QListWidget* ordinateList() const { return yList_; }
    // min X, max X, min Y, max Y.
    QLineEdit* rangeEdit(int index) const { return ranges_[static_cast<std::size_t>(index)]; }
    QLineEdit* endTimeEdit() const { return endTime_; }
    QLineEdit* stepEdit() const { return step_; }
    QPushButton* autoStepButton() const { return autoStep_; }
    QPushButton* okButton() const { return ok_; }

    // Reads and checks in order; the first failure keeps the dialog open with the focus on its edit.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateEnabling();

    Schema& schema_;
    SetupMode mode_;
    QCheckBox* autoScale_;
    QListWidget* xList_;
    QListWidget* yList_;
    std::array<QLineEdit*, 4> ranges_{};
    QLineEdit* endTime_;
    QLineEdit* step_;
    QPushButton* autoStep_;
    QPushButton* ok_;
};

}  // namespace mivo
