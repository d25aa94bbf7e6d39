// The group "Контур" of every analysis dialog: the lists "Начало:" and "Конец:" of the marked points.
#pragma once

#include <QGroupBox>

#include <string_view>

class QListWidget;

namespace mivo {

class Schema;

class ContourLists : public QGroupBox {
    Q_OBJECT
public:
    explicit ContourLists(QWidget* parent = nullptr);

    // "Точка " and the letter of every marked point of `schema`, in letter order. The frequency
    // dialogs preselect the contour used last (by letter); the others the first row and the second.
    enum class Preselect { LastContour, FirstRows };
    void Fill(const Schema& schema, Preselect preselect, int lastStart, int lastEnd);
    // A dialog opened again from its result window: the contour shown, both lists disabled.
    void ShowFixed(int start, int end);

    // The point index of each list's selected row (read back from the letter of its text), or -1.
    int start() const;
    int end() const;
    bool bothChosen() const { return start() >= 0 && end() >= 0; }
    // False, after `message` with the focus on the end list, when start and end are the same point.
    bool CheckDistinct(std::string_view message);

    QListWidget* startList() const { return start_; }
    QListWidget* endList() const { return end_; }

signals:
    void selectionChanged();

private:
    QListWidget* start_;
    QListWidget* end_;
};

}  // namespace mivo
