// The block palette: eight tabs of part types, one button per type drawn by the part itself.
#pragma once

#include "model/part.h"

#include <QWidget>

#include <span>
#include <vector>

class QButtonGroup;
class QTabBar;
class QToolButton;

namespace mivo {

struct PaletteTab {
    const char* caption;
    std::vector<TypeCode> types;
};

// The tabs in order with their types.
std::span<const PaletteTab> PaletteTabs();

class Palette : public QWidget {
    Q_OBJECT
public:
    explicit Palette(QWidget* parent = nullptr);

    int currentTab() const;
    void SetCurrentTab(int index);
    // The buttons of the current tab that are shown now, in order.
    std::vector<QToolButton*> visibleButtons() const;
    QToolButton* scrollBackButton() const { return back_; }
    QToolButton* scrollForwardButton() const { return forward_; }
    void SetFlatButtons(bool flat);

signals:
    void typeSelected(TypeCode type);
    // 7000 + type while the mouse is over a button, 0 over the rest of the panel.
    void helpContextChanged(int context);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void BuildButtons();
    void LayOut();
    int Fitting() const;

    QTabBar* tabs_;
    QWidget* row_;
    QToolButton* back_;
    QToolButton* forward_;
    QButtonGroup* group_;
    std::vector<QToolButton*> buttons_;
    int first_ = 0;
    bool flat_ = true;
};

}  // namespace mivo
