// The settings dialog "Параметры оптимизации" (TOptParamDlg): the criterion with its weights and the
// search method with its own settings.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace mivo {

class TOptParamDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptParamDlg(QWidget* parent = nullptr);

    // The network's training has a criterion of its own: without the page "Критерий" "Ok" leaves it.
    void RemoveCriterionPage();

    QTabWidget* pages() const { return pages_; }
    QListWidget* criterionList() const { return criterion_; }
    // w_y, w_dy, w_d2y of the criterion shown; hidden ones do not belong to it.
    const std::array<QSlider*, 3>& weightBars() const { return weights_; }
    QListWidget* methodList() const { return method_; }
    QSpinBox* zondCountSpin() const { return zondCount_; }
    QSpinBox* zondItersSpin() const { return zondIters_; }
    QSpinBox* speedDownSpin() const { return speedDown_; }
    QSpinBox* speedDownItersSpin() const { return speedDownIters_; }
    QSpinBox* speedDownSingleItersSpin() const { return speedDownSingleIters_; }
    QLineEdit* speedDownEpsEdit() const { return speedDownEps_; }
    QSpinBox* gradDownItersSpin() const { return gradDownIters_; }
    QLineEdit* gradDownVolumEdit() const { return gradDownVolum_; }
    QLineEdit* gradDownEpsEdit() const { return gradDownEps_; }

    // Takes the criterion (while its page is there), the method and the selected method's controls;
    // a bad field keeps the dialog open with the focus on it.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildCriterionPage();
    QWidget* BuildMethodPage();
    void ShowWeights(int criterion);
    void StoreWeights();

    QTabWidget* pages_;
    QListWidget* criterion_;
    std::array<QLabel*, 3> weightLabels_{};
    std::array<QSlider*, 3> weights_{};
    int shownCriterion_ = 0;
    bool hasCriterionPage_ = true;
    QListWidget* method_;
    QStackedWidget* methodPages_;
    QSpinBox* zondCount_;
    QSpinBox* zondIters_;
    QSpinBox* speedDown_;
    QSpinBox* speedDownIters_;
    QSpinBox* speedDownSingleIters_;
    QLineEdit* speedDownEps_;
    QSpinBox* gradDownIters_;
    QLineEdit* gradDownVolum_;
    QLineEdit* gradDownEps_;
};

}  // namespace mivo
