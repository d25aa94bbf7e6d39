// The report windows of a hodograph: "О замкнутой системе" (TForm7) and the always-on-top Popov
// criterion window (TPopovWnd).
#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QLabel;

namespace mivo {

struct ClosedLoopReport;
struct PopovResult;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(const ClosedLoopReport& report, QWidget* parent = nullptr);
    // The lines shown, top to bottom.
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

class TPopovWnd : public QWidget {
    Q_OBJECT
public:
    explicit TPopovWnd(const PopovResult& result, QWidget* parent = nullptr);
    // The nonlinearity, line and conclusion texts, in red.
    const std::array<QLabel*, 3>& results() const { return results_; }

private:
    std::array<QLabel*, 3> results_;
};

}  // namespace mivo
