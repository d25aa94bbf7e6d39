// "Управление параметром": which parameter of the block above and to the left a control block drives.
#pragma once

#include <QDialog>

#include <vector>

class QRadioButton;

namespace mivo {

class ParamBlock;
class ParameterControl;

class TParamCtrlDlg : public QDialog {
    Q_OBJECT
public:
    // `target` is the controlled block at (col - 1, row - 1) of the control block at (col, row).
    TParamCtrlDlg(ParameterControl& control, ParamBlock& target, int col, int row, QWidget* parent = nullptr);

    const std::vector<QRadioButton*>& choices() const { return choices_; }

public slots:
    // Stores the chosen parameter and the target cell into the control block.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ParameterControl& control_;
    int col_;
    int row_;
    std::vector<QRadioButton*> choices_;
};

}  // namespace mivo
