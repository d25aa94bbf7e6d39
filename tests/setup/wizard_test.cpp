// The wizard walked through its pages offscreen: a first installation, then removal from the installed copy.
#include "setup/logic/wizard_rules.h"
#include "setup/setup_background.h"
#include "setup/setup_wizard.h"
#include "small_archive.h"
#include "support/accessible_names.h"
#include "support/temporary_files.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace mivo::setup {
namespace {

namespace fs = std::filesystem;

class WizardWalk : public ::testing::Test {
protected:
    void SetUp() override {
        MakeArchive(cd_, kSmallPackage);
        // The program folder holds the archive; nothing else may offer another one.
        fs::current_path(home_.path());
    }

    static QPushButton* Button(QWidget& window, const QString& text) {
        for (auto* button : window.findChildren<QPushButton*>()) {
            if (button->accessibleName() == text && button->isVisible()) return button;
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    static void Click(QWidget& window, const QString& text) {
        if (QPushButton* button = Button(window, text)) QTest::mouseClick(button, Qt::LeftButton);
    }

    // Pictures of the windows for a look by eye, when MIVO_SETUP_SHOTS names a folder.
    static void Shot(QWidget& window, const char* name) {
        if (const char* shots = std::getenv("MIVO_SETUP_SHOTS")) window.grab().save(QString(shots) + "/" + name);
    }

    // Every control of the window a screen reader finds by the caption the user sees.
    static void ExpectNamed(QWidget& window) {
        const QStringList unnamed = testing::UnnamedControls(window);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
    }

    // The install folder typed into the folder page's edit.
    void TypeFolder(QWidget& wizard) const {
        for (auto* edit : wizard.findChildren<QLineEdit*>()) {
            if (edit->accessibleName() == QStringLiteral("Директория установки"))
                edit->setText(QString::fromStdString(Dir()));
        }
    }

    std::string Dir() const { return home_.File("opt/Mivo"); }

    testing::TemporaryDirectory home_;
    std::string cd_ = home_.File("");
    DesktopPlaces places_{home_.File("data"), home_.File("config/mivo/Mivo.ini")};
};

TEST_F(WizardWalk, InstallsThroughEveryPageThenRemovesFromTheInstalledCopy) {
    TSetupBackground background;
    background.resize(800, 600);
    TSetupWizard wizard(cd_, places_);
    background.SetWizard(&wizard);
    background.show();
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Установка/удаление \"Mivo 3.1\""));
    EXPECT_EQ(wizard.Page(), kWelcomePage);
    EXPECT_FALSE(Button(wizard, "<< Назад")->isEnabled());
    Shot(wizard, "welcome.png");
    ExpectNamed(wizard);

    Click(wizard, "Далее >>");
    EXPECT_EQ(wizard.Page(), kComponentsPage);
    EXPECT_EQ(wizard.Checked(), kTypicalSet);
    ExpectNamed(wizard);
    Click(wizard, "Полная установка");
    EXPECT_EQ(wizard.Checked(), kFullSet);
    Click(wizard, "Далее >>");
    EXPECT_EQ(wizard.Page(), kFolderPage);
    Shot(wizard, "folder.png");
    ExpectNamed(wizard);
    TypeFolder(wizard);
    Click(wizard, "Далее >>");
    EXPECT_EQ(wizard.Page(), kGroupPage);
    Shot(wizard, "group.png");
    ExpectNamed(wizard);
    Click(wizard, "<< Назад");
    EXPECT_EQ(wizard.Page(), kFolderPage);
    Click(wizard, "Далее >>");
    QTimer::singleShot(500, &wizard, [&wizard] {
        Shot(wizard, "slide.png");
        if (QWidget* copy = QApplication::activeModalWidget()) {
            Shot(*copy, "copy.png");
            ExpectNamed(*copy);
        }
    });
    Click(wizard, "Далее >>");
    QTRY_COMPARE_WITH_TIMEOUT(wizard.Page(), kFinishPage, 15000);
    EXPECT_TRUE(fs::is_regular_file(Dir() + "/share/mivo/doc/manual.html"));
    EXPECT_TRUE(fs::is_regular_file(home_.File("data/applications/mivo.desktop")));
    EXPECT_TRUE(Button(wizard, "Готово!"));
    Shot(background, "background.png");
    Shot(wizard, "finish.png");
    ExpectNamed(wizard);
    Click(wizard, "Готово!");
    EXPECT_FALSE(wizard.isVisible());

    // The installed copy finds its installation: the folder and group pages are skipped.
    TSetupWizard again(Dir() + "/bin", places_);
    again.show();
    Click(again, "Далее >>");
    EXPECT_EQ(again.Checked(), kFullSet);
    Shot(again, "components.png");
    Click(again, "Удалить все");
    Click(again, "Далее >>");
    QTRY_COMPARE_WITH_TIMEOUT(again.Page(), kFinishPage, 15000);
    EXPECT_FALSE(fs::exists(Dir()));
    EXPECT_FALSE(fs::exists(home_.File("data/applications/mivo.desktop")));
}

TEST_F(WizardWalk, AMissingArchiveIsAskedForAndGivingUpReturnsToTheGroupPage) {
    fs::remove(cd_ + "/mivo.cab");
    TSetupWizard wizard(cd_, places_);
    wizard.show();
    Click(wizard, "Далее >>");
    Click(wizard, "Далее >>");
    TypeFolder(wizard);
    Click(wizard, "Далее >>");
    ASSERT_EQ(wizard.Page(), kGroupPage);
    // "Отмена" in the dialog, then "Да" to the question whether to stop.
    bool asked = false;
    QTimer::singleShot(200, &wizard, [&asked] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Архив не найден"));
        Shot(*dialog, "cab_not_found.png");
        ExpectNamed(*dialog);
        QTimer::singleShot(200, [&asked] {
            QWidget* question = QApplication::activeModalWidget();
            ASSERT_TRUE(question);
            asked = question->windowTitle() == QStringLiteral("Внимание");
            Click(*question, "Да");
        });
        Click(*dialog, "Отмена");
    });
    Click(wizard, "Далее >>");
    QTRY_VERIFY_WITH_TIMEOUT(asked, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(wizard.Page(), kGroupPage, 5000);
    EXPECT_TRUE(Button(wizard, "Далее >>")->isEnabled());
    EXPECT_FALSE(fs::exists(Dir()));
}

}  // namespace
}  // namespace mivo::setup

// The application lives on main's stack: Qt's clean-up routines run before the statics they use are gone.
// Listing the tests happens without a display too.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
