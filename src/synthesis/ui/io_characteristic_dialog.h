// The input-output characteristic's dialog TInOutUnlDlg "Входо-выходная хар-ка" and its command: the
// contour, X max and the step, then the measured characteristic in a read-only graph window.
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QMdiArea;

namespace mivo {

class ContourLists;
class ResultHost;
class Schema;
class TnlEditorForm;

// The sweep's settings, kept while the program runs.
inline double ioCharacteristicXMax = 2.0;
inline double ioCharacteristicStep = 0.01;

class TInOutUnlDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInOutUnlDlg(const Schema& schema, QWidget* parent = nullptr);

    QListWidget* startList() const;
    QListWidget* endList() const;
    QLineEdit* xMaxEdit() const { return xMax_; }
    QLineEdit* stepEdit() const { return step_; }
    // The chosen view points (0 = A), valid once accepted.
    int start() const { return startPoint_; }
    int end() const { return endPoint_; }

    // Refuses a contour that starts where it ends, and numbers that do not read; stores the sweep's
    // settings, each at least 0.001.
    void accept() override;

private:
    ContourLists* contour_;
    QLineEdit* xMax_;
    QLineEdit* step_;
    int startPoint_ = -1;
    int endPoint_ = -1;
};

// The command on the host's schema: the dialog, then the sweep, whose table opens in a read-only graph
// editor inside `area` (a window of its own without one). Returns that window, or nullptr when the command
// ended without one (cancelled, or a fault that has been reported).
TnlEditorForm* ShowIoCharacteristic(ResultHost& host, QMdiArea* area = nullptr);

}  // namespace mivo
