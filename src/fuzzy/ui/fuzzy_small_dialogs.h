// The fuzzy editor's small dialogs: the function name (TFuncNameDlg), the plot range (TFieldSizeDlg) and
// the "no errors" box (TNoErrorDlg).
#pragma once

#include "fuzzy/editor_rules.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mivo {

struct FuzzyModel;

class TFuncNameDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 701;

    // A new function (`rename` false) or a new name for one (the variable list then disabled).
    TFuncNameDlg(const FuzzyModel& model, const QString& preset, int currentVariable, bool rename,
                 QWidget* parent = nullptr);

    QString Name() const;
    // The index of the chosen variable.
    int Variable() const;

    // "OK": the name rule, then the duplicate check; closes when both pass.
    void accept() override;

    QLineEdit* nameEdit() const { return name_; }
    QComboBox* variableList() const { return variables_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const FuzzyModel& model_;
    QLineEdit* name_;
    QComboBox* variables_;
    QPushButton* ok_;
};

class TFieldSizeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 700;

    // Edits the plot ranges of the named variables of `model`.
    TFieldSizeDlg(const FuzzyModel& model, std::array<AxisRange, kVariableSlots>& ranges, int currentVariable,
                  QWidget* parent = nullptr);

    // Stores the edits into the chosen variable and closes; a number that does not read keeps it open.
    void accept() override;

    QLineEdit* minEdit() const { return min_; }
    QLineEdit* maxEdit() const { return max_; }
    QComboBox* variableList() const { return variables_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Store(int variable);
    void Show(int variable);
    void Choose(int row);

    std::array<AxisRange, kVariableSlots>& ranges_;
    QLineEdit* min_;
    QLineEdit* max_;
    QComboBox* variables_;
    int shown_ = -1;  // the variable whose range the edits show
};

class TNoErrorDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNoErrorDlg(QWidget* parent = nullptr);
};

// Fills `list` with the named variables (item data: the variable index) and selects `current`.
void FillVariableList(QComboBox& list, const FuzzyModel& model, int current);

}  // namespace mivo
