// The dialog that generates a controller's source from the contour between marked points.
#pragma once

#include "codegen/code_language.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace mivo {

class Schema;

// "Генерация текста программы": the input and output points, the language and its settings; every
// "Генерация" asks for a file and writes the controller into it, and the dialog stays open.
class TLanguageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLanguageDlg(Schema& schema, QWidget* parent = nullptr);

    // "Генерация": the checks of the fields, the file dialog, the generation and its messages.
    void Generate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CodeLanguage language() const;
    void ShowLanguage();
    void TidyAddress();
    std::vector<int> SelectedPoints(const QListWidget* list) const;

    Schema& schema_;
    QListWidget* inputs_;
    QListWidget* outputs_;
    QListWidget* languages_;
    QLineEdit* tick_;
    QCheckBox* is386_;
    QLabel* addressLabel_;
    QLineEdit* address_;
    QString fileName_ = QStringLiteral("Default");

    // Kept for the program's run.
    static inline double keptTick_ = 0.01;
    static inline std::array<std::uint16_t, 7> keptBases_ = {
        DefaultBase(CodeLanguage::Pascal), DefaultBase(CodeLanguage::C),     DefaultBase(CodeLanguage::QBasic),
        DefaultBase(CodeLanguage::Asm86),  DefaultBase(CodeLanguage::Asm51), DefaultBase(CodeLanguage::Asm96),
        DefaultBase(CodeLanguage::Dec)};
};

}  // namespace mivo
