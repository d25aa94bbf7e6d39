// TDLLSetupDlg offscreen: buttons follow what the library exports, "Обзор" loads and shows About,
// "Подробно" lists the entries, the skeleton items write their files, help asks for the block's topic.
#include "blocks/ui/dll_setup_dialog.h"

#include "blocks/block_library.h"
#include "blocks/plugin_policy.h"
#include "blocks/user_dll_block.h"
#include "blocks/user_dll_details.h"
#include "model/part_registry.h"
#include "support/accessible_names.h"
#include "support/scripted_user_interface.h"
#include "widgets/caption_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace mivo {
namespace {

// Runs the setup dialog on a real user block, with the file choosers replaced by functions that
// return a fixed path, so browsing and skeleton writing go through without a user. Each test gets
// a fresh block, but all dialogs within one test share it, so a library loaded through one is
// still there for the next. Captioned messages are kept as "caption: text" for comparison, while
// questions are read from the scripted base.
class CaptionsKept : public testing::ScriptedUserInterface {
public:
    std::vector<std::string> captioned;
    void ShowCaptionedMessage(std::string_view caption, std::string_view text, MessageKind) override {
        captioned.push_back(std::string(caption) + ": " + std::string(text));
    }
};

class DllSetupDialogTest : public ::testing::Test {
protected:
    // QApplication keeps references to argc and argv, so they are static like the application
    // itself. It has to exist before the first widget is built.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "blocks_ui_tests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        InstallBlockLibrary();
    }
    void SetUp() override {
        // Set before each test, so the check that no question was asked is made under the
        // permission that asks.
        SetPluginPermission(PluginPermission::Ask);
        part = CreatePart(kUserDllBlockCode);
        // A plain view of the object that part owns; the dialogs refer to it, so part must outlive
        // them.
        block = dynamic_cast<UserDllBlock*>(part.get());
    }

    // The dialog with "Обзор" choosing `library` and the skeleton items choosing `skeleton`.
    std::unique_ptr<TDLLSetupDlg> Dialog(QString library, QString skeleton = {}) {
        // The paths are captured by value, since the parameters are gone by the time the dialog
        // calls the choosers.
        TDLLSetupDlg::FileChoosers choosers{[library](QWidget*) { return library; },
                                            [skeleton](QWidget*, bool) { return skeleton; }};
        return std::make_unique<TDLLSetupDlg>(*block, nullptr, choosers);
    }

    // Searches nested widgets too and compares the whole caption; gives null when no button
    // matches.
    static QPushButton* Button(QWidget& dialog, const QString& text) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    std::unique_ptr<Part> part;
    UserDllBlock* block = nullptr;
};

TEST_F(DllSetupDialogTest, ButtonsFollowTheLibraryAndBrowseLoadsWithoutAsking) {
    CaptionsKept ui;
    auto dialog = Dialog(MIVO_FULL_PLUGIN);
    EXPECT_EQ(dialog->windowTitle(), "Настройка блока пользователя");
    for (const char* text : {"О DLL", "Свойства", "Подробно"}) EXPECT_FALSE(Button(*dialog, text)->isEnabled()) << text;

    dialog->Browse();
    EXPECT_TRUE(block->IsLoaded());
    EXPECT_TRUE(ui.questions.empty()) << "the user chose the file";
    EXPECT_EQ(ui.captioned, std::vector<std::string>{"О тестовой DLL: Все девять функций"});  // About at once
    EXPECT_EQ(dialog->findChild<QLineEdit*>("name")->text(), MIVO_FULL_PLUGIN);
    for (const char* text : {"О DLL", "Свойства", "Подробно"}) EXPECT_TRUE(Button(*dialog, text)->isEnabled()) << text;

    // A second dialog on the same block replaces the full library, so the properties button has to
    // go by the new library's exports.
    auto bare = Dialog(MIVO_REQUIRED_ONLY_PLUGIN);
    bare->Browse();
    EXPECT_TRUE(Button(*bare, "О DLL")->isEnabled());
    EXPECT_FALSE(Button(*bare, "Свойства")->isEnabled()) << "no OnParam";

    // An empty path stands for a cancelled chooser: the block keeps the library that the dialog
    // before loaded.
    auto cancelled = Dialog({});
    cancelled->Browse();
    EXPECT_EQ(block->LibraryName(), MIVO_REQUIRED_ONLY_PLUGIN);
}

TEST_F(DllSetupDialogTest, IsWideEnoughForItsWholeCaption) {
    auto dialog = Dialog(QString());
    // The layout settles a window's size when it is shown, so width() means little before this.
    dialog->show();
    // "Настройка блока пользователя" in bold with the frame's buttons beside it.
    QFont bold = dialog->font();
    // Bold text runs wider, so measuring in the regular font would ask for too little room.
    bold.setBold(true);
    EXPECT_GT(dialog->width(), QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 100);
    EXPECT_GE(dialog->width(), CaptionRoom(*dialog));
}

TEST_F(DllSetupDialogTest, EveryControlCarriesItsCaption) {
    auto dialog = Dialog(QString());
    const QStringList unnamed = testing::UnnamedControls(*dialog);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
}

TEST_F(DllSetupDialogTest, DetailsShowTheListing) {
    auto dialog = Dialog(MIVO_REQUIRED_ONLY_PLUGIN);
    // A child of a hidden window is never visible, so without show() the first check would prove
    // nothing and the later one would fail.
    dialog->show();
    auto* details = dialog->findChild<QPlainTextEdit*>("details");
    EXPECT_FALSE(details->isVisible());
    dialog->Browse();
    Button(*dialog, "Подробно")->click();
    EXPECT_TRUE(details->isVisible());
    // Compared with the listing made for the same block, so this covers the display and not the
    // wording of the listing.
    EXPECT_EQ(details->toPlainText().toStdString(), UserDllDetails(*block));
}

TEST_F(DllSetupDialogTest, SkeletonItemsWriteTheirFilesAndHelpAsksForTheBlocksTopic) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("mivo-dialog-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto pascal = Dialog({}, QString::fromStdString((folder / "my.dpr").string()));
    pascal->GenerateSkeleton(true);
    auto c = Dialog({}, QString::fromStdString((folder / "my.c").string()));
    c->GenerateSkeleton(false);
    // Two chosen paths give three files: the C skeleton also writes a .def beside its source.
    for (const char* name : {"my.dpr", "my.c", "my.def"}) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    std::filesystem::remove_all(folder);

    // Starts at 0, so a signal that never comes fails the comparison. click() calls the connected
    // function before it returns, so no event loop is needed.
    int context = 0;
    QObject::connect(c.get(), &TDLLSetupDlg::helpRequested, [&](int topic) { context = topic; });
    Button(*c, "Помощь")->click();
    EXPECT_EQ(context, 7054);
}

}  // namespace
}  // namespace mivo
