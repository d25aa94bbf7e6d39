// The contour lists of the analysis dialogs.
#include "widgets/contour_lists.h"

#include "model/schema.h"
#include "model/user_interface.h"
#include "model/view_point.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace mivo {
namespace {

// Offers two lists of view points, the start and the end of a contour, and reports the chosen ones
// as point indexes. The row text is the only link between a row and its point: RowText writes the
// letter, SelectLetter searches for the same text and PointOf turns the letter back into an index.
// A dialog calls Fill or ShowFixed first, then reads start and end or lets CheckDistinct compare
// them.
QString RowText(int index) { return QStringLiteral("Точка ") + QChar(ViewPointLetter(index)); }

// The letter stands at position 7 of the row text.
int PointOf(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // A current item can exist without being selected, so both are required; otherwise the list
    // reports -1.
    if (!item || !list->currentIndex().isValid() || !item->isSelected()) return -1;
    const QString text = item->text();
    // "Точка " takes six characters, so the letter has index 6: "Точка C" gives 2. A changed
    // prefix must keep this length.
    return text.size() > 6 ? text.at(6).unicode() - 'A' : -1;
}

void SelectLetter(QListWidget* list, int index) {
    // A point that is no longer placed has no row, and the list is then left without a new choice.
    const auto rows = list->findItems(RowText(index), Qt::MatchExactly);
    if (!rows.isEmpty()) list->setCurrentItem(rows.front());
}

}  // namespace

ContourLists::ContourLists(QWidget* parent)
    : QGroupBox(QStringLiteral("Контур"), parent), start_(new QListWidget(this)), end_(new QListWidget(this)) {
    setAccessibleName(title());
    auto* grid = new QGridLayout(this);
    auto* startLabel = new QLabel(QStringLiteral("Начало:"), this);
    auto* endLabel = new QLabel(QStringLiteral("Конец:"), this);
    startLabel->setBuddy(start_);
    endLabel->setBuddy(end_);
    start_->setAccessibleName(startLabel->text());
    end_->setAccessibleName(endLabel->text());
    for (QListWidget* list : {start_, end_}) {
        list->setMinimumWidth(80);
        list->setMaximumHeight(90);
        connect(list, &QListWidget::itemSelectionChanged, this, &ContourLists::selectionChanged);
    }
    grid->addWidget(startLabel, 0, 0);
    grid->addWidget(endLabel, 0, 1);
    grid->addWidget(start_, 1, 0);
    grid->addWidget(end_, 1, 1);
}

void ContourLists::Fill(const Schema& schema, Preselect preselect, int lastStart, int lastEnd) {
    for (QListWidget* list : {start_, end_}) {
        list->clear();
        for (int i = 0; i < kViewPointCount; ++i)
            if (IsPlaced(schema.viewPoints[i])) list->addItem(RowText(i));
    }
    if (preselect == Preselect::LastContour) {
        SelectLetter(start_, lastStart);
        SelectLetter(end_, lastEnd);
        return;
    }
    if (start_->count() > 0) start_->setCurrentRow(0);
    // The end defaults to the second row so that it differs from the start; with a single placed
    // point no end is chosen here.
    if (end_->count() > 1) end_->setCurrentRow(1);
}

void ContourLists::ShowFixed(int start, int end) {
    start_->clear();
    end_->clear();
    // The rows are made from the given indexes without asking the schema, so a contour is shown
    // even if its points have since been removed.
    start_->addItem(RowText(start));
    end_->addItem(RowText(end));
    start_->setCurrentRow(0);
    end_->setCurrentRow(0);
    start_->setEnabled(false);
    end_->setEnabled(false);
}

int ContourLists::start() const { return PointOf(start_); }
int ContourLists::end() const { return PointOf(end_); }

bool ContourLists::CheckDistinct(std::string_view message) {
    // Two lists without a choice both give -1 and are refused like two equal points.
    if (start() != end()) return true;
    CurrentUserInterface().ShowMessage(message, MessageKind::Warning);
    end_->setFocus();
    return false;
}

}  // namespace mivo
