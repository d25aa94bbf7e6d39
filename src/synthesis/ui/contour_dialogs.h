// The dialogs that choose the contour of a structure simplification and of a regulator synthesis.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace mivo {

class ContourLists;

class Schema;

// "Упрощение структуры": the contour between two marked view points.
class TStructEasyDlg : public QDialog {
    Q_OBJECT
public:
    explicit TStructEasyDlg(const Schema& schema, QWidget* parent = nullptr);

    // The chosen points (0 = A), -1 while a list has no row.
    int start() const;
    int end() const;

    void accept() override;

protected:
    // The dialog of a variant: its own caption and text; the variant adds its fields to extras().
    TStructEasyDlg(const Schema& schema, const QString& caption, const QString& text, QWidget* parent);
    QVBoxLayout* extras() const { return extras_; }
    // The contour is valid (its message shown otherwise); a variant also checks its fields.
    virtual bool Accepts();

private:
    ContourLists* contour_;
    QVBoxLayout* extras_;
};

// "Синтез регулятора": the plant's contour and the time constant of the closed loop, remembered for
// the next use.
class TSyntezDlg : public TStructEasyDlg {
    Q_OBJECT
public:
    explicit TSyntezDlg(const Schema& schema, QWidget* parent = nullptr);

    double t() const { return rememberedTime_; }

protected:
    bool Accepts() override;

private:
    QLineEdit* time_;
    static inline double rememberedTime_ = 0.1;
};

}  // namespace mivo
