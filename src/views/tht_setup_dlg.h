// The transient setup dialog "Настройка переход.процесса" (ThtSetupDlg): scaling, the view points
// shown with their colours and scales, the page length and the step.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mivo {

class ColourButton;
class Schema;

enum class SetupMode {
    FirstTime,  // before a study: the page length and the step can be set
    Reopened,   // from a window ("Св-ва"): the step is fixed and only the recorded points can be shown
};

// Letters as bits: bit i is view point i (A = 0).
using PointSet = std::uint16_t;

class ThtSetupDlg : public QDialog {
    Q_OBJECT
public:
    // `recorded` matters when reopened: rows of points outside it are disabled.
    ThtSetupDlg(Schema& schema, SetupMode mode, PointSet recorded = 0, QWidget* parent = nullptr);

    struct Row {
        int index;  // view point 0..11
        QCheckBox* shown;
        ColourButton* colour;
        QLineEdit* min;
        QLineEdit* max;
    };

    QCheckBox* autoScaleBox() const { return autoScale_; }
    QCheckBox* singleScaleBox() const { return singleScale_; }
    QLineEdit* minEdit() const { return min_; }
    QLineEdit* maxEdit() const { return max_; }
    QLineEdit* endTimeEdit() const { return endTime_; }
    QLineEdit* stepEdit() const { return step_; }
    QPushButton* autoStepButton() const { return autoStep_; }
    const std::vector<Row>& rows() const { return rows_; }
    // The points shown after OK.
    PointSet recordedSet() const { return recordedSet_; }

    // Reads and checks every field in order; on the first bad one shows its message, puts the focus
    // there and returns false. Otherwise stores the settings and closes with acceptance.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateEnabling();
    QWidget* BuildRows();

    Schema& schema_;
    SetupMode mode_;
    PointSet recorded_;
    PointSet recordedSet_ = 0;
    QCheckBox* autoScale_;
    QCheckBox* singleScale_;
    QLineEdit* min_;
    QLineEdit* max_;
    QLabel* endTimeLabel_;
    QLineEdit* endTime_;
    QLineEdit* step_;
    QPushButton* autoStep_;
    std::vector<Row> rows_;
};

}  // namespace mivo
