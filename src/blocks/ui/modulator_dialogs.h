// The setup dialogs of the pulse modulators: TPWMDialogBox "Широтно-импульсный модулятор" and
// TFIMDialogBox "Частотно-импульсный модулятор".
#pragma once

#include "blocks/fim_modulator.h"
#include "blocks/pwm_modulator.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QRadioButton;

namespace mivo {

class ModulatorPicture;

class TPWMDialogBox : public QDialog {
    Q_OBJECT
public:
    // Shows the settings of `block`; OK writes them back, Cancel leaves the block as it was.
    explicit TPWMDialogBox(PwmModulator& block, QWidget* parent = nullptr);

    QLineEdit* edit(PwmSetting setting) const { return edits_[static_cast<std::size_t>(setting)]; }
    QRadioButton* polarityButton(int index) const { return polarity_[static_cast<std::size_t>(index)]; }
    QRadioButton* kindButton(int index) const { return kind_[static_cast<std::size_t>(index)]; }
    QRadioButton* referenceButton(int index) const { return reference_[static_cast<std::size_t>(index)]; }
    QWidget* picture() const;

    // Checks the edits in order and takes the settings over when all pass.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh();

    PwmModulator& block_;
    ModulatorPicture* picture_;
    std::array<QRadioButton*, 4> polarity_{};
    std::array<QRadioButton*, 2> kind_{};
    std::array<QRadioButton*, 4> reference_{};
    std::array<QLineEdit*, 5> edits_{};
};

class TFIMDialogBox : public QDialog {
    Q_OBJECT
public:
    explicit TFIMDialogBox(FimModulator& block, QWidget* parent = nullptr);

    QLineEdit* edit(FimSetting setting) const { return edits_[static_cast<std::size_t>(setting)]; }
    QRadioButton* polarityButton(int index) const { return polarity_[static_cast<std::size_t>(index)]; }
    QRadioButton* kindButton(int index) const { return kind_[static_cast<std::size_t>(index)]; }
    QWidget* picture() const;

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh();

    FimModulator& block_;
    ModulatorPicture* picture_;
    std::array<QRadioButton*, 2> polarity_{};
    std::array<QRadioButton*, 2> kind_{};
    std::array<QLineEdit*, 4> edits_{};
};

}  // namespace mivo
