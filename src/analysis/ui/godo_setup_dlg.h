// The setup dialog "Настройка годографа" (TGodoSetupDlg; "Настройка критерия Попова" in the Popov mode):
// the contour, the curves, the frequency range, the step of the nonlinearity and the scaling.
#pragma once

#include "analysis/hodograph_study.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mivo {

class ContourLists;
class Schema;
class ZoomBar;

// The request of a hodograph window and whether it shows the linear hodograph.
struct GodoChoice {
    HodographRequest request;
    bool showHodograph = true;
};

// The first time the dialog starts from the settings and the contour used last, and keeps what is
// accepted in them. Opened again from a window (`reopened`) only the scaling can change.
class TGodoSetupDlg : public QDialog {
    Q_OBJECT
public:
    TGodoSetupDlg(const Schema& schema, GodoChoice& choice, bool reopened, QWidget* parent = nullptr);

    ContourLists* contour() const { return contour_; }
    QCheckBox* hodographBox() const { return hodograph_; }
    QCheckBox* curveBox() const { return curve_; }
    ZoomBar* frequencyBar() const { return frequencyBar_; }
    QLabel* lgwMinLabel() const { return lgwMin_; }
    QLabel* lgwMaxLabel() const { return lgwMax_; }
    QLineEdit* stepEdit() const { return step_; }
    QRadioButton* scaleButton(AutoscaleType type) const { return scales_[static_cast<std::size_t>(type)]; }
    // Re min, Im min, Re max, Im max.
    QLineEdit* boxEdit(int i) const { return box_[static_cast<std::size_t>(i)]; }
    QPushButton* autoButton() const { return auto_; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

private:
    void RefreshStates();
    void ShowLgw();

    GodoChoice& choice_;
    bool reopened_;
    bool curveAllowed_;
    ContourLists* contour_;
    QCheckBox* hodograph_;
    QCheckBox* curve_;
    ZoomBar* frequencyBar_;
    QLabel* lgwMin_;
    QLabel* lgwMax_;
    QLineEdit* step_;
    QButtonGroup* scaleGroup_;
    std::array<QRadioButton*, 4> scales_;
    std::array<QLineEdit*, 4> box_;
    QPushButton* auto_;
    QPushButton* ok_;
};

}  // namespace mivo
