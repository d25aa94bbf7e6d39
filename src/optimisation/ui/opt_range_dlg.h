// The range dialog of one optimised parameter (TOptRangeDlg): its current value, bounds and scale.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace mivo {

struct OptItem;

class TOptRangeDlg : public QDialog {
    Q_OBJECT
public:
    // `caption` names the parameter; the entry changes only on "OK".
    TOptRangeDlg(OptItem& item, const QString& caption, QWidget* parent = nullptr);

    QLabel* currentValue() const { return current_; }
    QLineEdit* lowerEdit() const { return lower_; }
    QLineEdit* upperEdit() const { return upper_; }
    QComboBox* typeList() const { return type_; }

    // Reads both bounds; a bad one, or lower >= upper, keeps the dialog open with the focus on the edit.
    void accept() override;

private:
    OptItem& item_;
    QLabel* current_;
    QLineEdit* lower_;
    QLineEdit* upper_;
    QComboBox* type_;
};

}  // namespace mivo
