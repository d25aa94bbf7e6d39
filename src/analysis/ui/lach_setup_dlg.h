// The setup dialog "Настройка ЛАЧХ/ФЧХ" (TLACHSetupDlg): the contour, and per characteristic whether it is
// shown and its range, fixed or from the data.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mivo {

class ContourLists;
class Schema;

// What the dialog sets: the contour and the switches and limits of both charts (phase in degrees).
struct LafcChoice {
    int start = 0;
    int end = 1;
    bool showAmplitude = true;
    bool showPhase = true;
    bool amplitudeAutoscale = true;
    bool phaseAutoscale = true;
    double amplitudeMin = -60, amplitudeMax = 60;
    double phaseMin = -60, phaseMax = 60;
};

// The show switches keep the last choice while the program runs.
inline bool lafcShowAmplitude = true;
inline bool lafcShowPhase = true;

// The first time: the contour used last, the switches above and the settings' limits; accepted, all
// of them are kept. Opened again from a window (`reopened`): the window's choice, the contour fixed.
class TLACHSetupDlg : public QDialog {
    Q_OBJECT
public:
    TLACHSetupDlg(const Schema& schema, LafcChoice& choice, bool reopened, QWidget* parent = nullptr);

    ContourLists* contour() const { return contour_; }
    QCheckBox* showAmplitude() const { return show_[0]; }
    QCheckBox* showPhase() const { return show_[1]; }
    QCheckBox* amplitudeAutoscale() const { return auto_[0]; }
    QCheckBox* phaseAutoscale() const { return auto_[1]; }
    QLineEdit* minEdit(int chart) const { return min_[chart]; }
    QLineEdit* maxEdit(int chart) const { return max_[chart]; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RefreshStates();

    LafcChoice& choice_;
    bool reopened_;
    ContourLists* contour_;
    QCheckBox* show_[2];
    QCheckBox* auto_[2];
    QLineEdit* min_[2];
    QLineEdit* max_[2];
    QPushButton* ok_;
};

}  // namespace mivo
