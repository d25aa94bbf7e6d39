// The optimisation dialog "Оптимизация" (TOptimizeDlg): the marked parameters, the error point, the
// horizon and step of a run, and the run itself.
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo {

class Schema;

class TOptimizeDlg : public QDialog {
    Q_OBJECT
public:
    // Ties the table of optimised parameters to the parameters marked on the compiled `schema`.
    explicit TOptimizeDlg(Schema& schema, QWidget* parent = nullptr);

    QTreeWidget* parameterTree() const { return tree_; }
    QListWidget* pointList() const { return points_; }
    QLineEdit* horizonEdit() const { return horizon_; }
    QLineEdit* stepEdit() const { return step_; }
    QPushButton* autoButton() const { return auto_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* moreButton() const { return more_; }

    // The range dialog of the entry a parameter node stands for; nothing for a block's node.
    void EditRange(QTreeWidgetItem* node);
    // Reads the horizon and the step, takes the error point and runs the search in the progress window;
    // a bad field keeps the focus and nothing runs.
    void StartRun();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillTree();
    void FillPoints();
    void SetStep(double step);

    Schema& schema_;
    QTreeWidget* tree_;
    QListWidget* points_;
    QLineEdit* horizon_;
    QLineEdit* step_;
    QPushButton* auto_;
    QPushButton* run_;
    QPushButton* more_;
};

}  // namespace mivo
