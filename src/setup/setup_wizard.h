// The installer's wizard: nine pages without tabs and the buttons "<< Назад", "Далее >>" and "Выход".
#pragma once

#include "setup/logic/plan.h"
#include "setup/logic/work.h"

#include <QDialog>

#include <array>
#include <vector>

// Declares one dialog that keeps the state of an installation run in its own fields: the choice
// made so far, the archive's members, the component sets and the current page and slide numbers.
// The page makers each return a widget, while the private handlers take list items, typed text or
// a step. Callers see only the page number, the choice and the checked components. Qt's widget
// classes are merely forward-declared, since the header uses them through pointers.
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QFileSystemModel;

namespace mivo::setup {

class TSetupWizard : public QDialog {
    Q_OBJECT
public:
    // `programFolder` holds the running installer; an installation is looked for from there.
    TSetupWizard(const std::string& programFolder, DesktopPlaces places);

    int Page() const { return page_; }
    // The reference points into the wizard, so it follows later changes and must not outlive the
    // dialog.
    const Choice& CurrentChoice() const { return choice_; }
    // The components shown checked.
    ComponentSet Checked() const;

protected:
    // QDialog calls this for Escape and for closing a visible window, so both ways out pass
    // through the override.
    void reject() override;

private:
    QWidget* MakeWelcomePage();
    QWidget* MakeComponentsPage();
    QWidget* MakeFolderPage();
    QWidget* MakeGroupPage();
    QWidget* MakeFinishPage();
    QWidget* MakeSlide(const QString& text);

    void ReadArchive();
    void SetChecked(const ComponentSet& set);
    void ComponentChanged(QListWidgetItem* item);
    void ShowComponent();
    void FolderTyped(const QString& text);
    void FolderChosen();
    void Move(int step);
    void ShowPage(int page);
    void RunWork();
    bool FindArchive();
    void Exit();

    DesktopPlaces places_;
    std::string programFolder_;
    Choice choice_;
    std::vector<ArchiveMember> members_;
    ComponentSet installed_{};
    bool alreadyInstalled_ = false;
    bool groupKnown_ = false;
    int page_ = 0;
    int slide_ = 0;
    bool updating_ = false;

    // These five pointers have no initial value here, unlike the ones below that start as null, so
    // the constructor must set them before anything reads them.
    QStackedWidget* pages_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* exit_;
    QWidget* buttonRow_;
    QListWidget* components_ = nullptr;
    QCheckBox* reinstall_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* space_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QTreeView* tree_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QLineEdit* group_ = nullptr;
    QListWidget* groups_ = nullptr;
    QLabel* finish_ = nullptr;
};

}  // namespace mivo::setup
