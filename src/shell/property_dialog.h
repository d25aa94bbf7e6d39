// "Свойства блока": the parameters of a block and their optimisation flags.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;

namespace mivo {

class ParamBlock;

class TPropertyDlg : public QDialog {
    Q_OBJECT
public:
    TPropertyDlg(ParamBlock& block, QWidget* parent = nullptr);

    QLineEdit* edit(int index) const { return edits_[static_cast<std::size_t>(index)]; }
    QCheckBox* optimise(int index) const { return checks_[static_cast<std::size_t>(index)]; }

public slots:
    // Evaluates every field first; the block changes only when all of them are good.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ParamBlock& block_;
    std::array<QLineEdit*, 4> edits_{};
    std::array<QCheckBox*, 4> checks_{};
};

}  // namespace mivo
