// The language dialog offscreen: its rows, the controls of each language, the address edit's typing and
// the refusals before the file dialog->
#include "codegen/ui/language_dialog.h"

#include "model/schema.h"
#include "support/accessible_names.h"
#include "support/offscreen_application.h"
#include "support/scripted_user_interface.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Drives the language dialog without a screen: controls are found by their captions, keys arrive
// as Qt events, and refusals are read from the messages collected by the scripted user interface.
// The environment is registered during static initialization, so googletest sets it up before the
// first fixture creates a widget, and googletest also deletes it. The fixture marks three points,
// builds and shows the dialog, and looks up the controls that the tests then work on.
[[maybe_unused]] ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new testing::OffscreenApplication);

using testing::Named;

// Keys as the address edit receives them from the keyboard.
void Type(QWidget* widget, const QString& text) {
    // One event per character, as in real typing, so the edit can accept or drop each one
    // separately. The key code is 0, which leaves only the text to go by. sendEvent returns after
    // the event is handled, so the result can be read at once and the event may live on the stack.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

void Press(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

class LanguageDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the dialog is built from the schema; these three points are the rows
        // the tests expect in both lists.
        for (const int point : {0, 1, 2}) schema->viewPoints[static_cast<std::size_t>(point)].marked = 1;
        dialog = std::make_unique<TLanguageDlg>(*schema);
        dialog->show();
        inputs = Named<QListWidget>(*dialog, QStringLiteral("Входы:"));
        outputs = Named<QListWidget>(*dialog, QStringLiteral("Выходы:"));
        languages = Named<QListWidget>(*dialog, QStringLiteral("Язык:"));
        address = Named<QLineEdit>(*dialog, QStringLiteral("Адрес в IRAM блока переменных:"));
        // A fatal failure in SetUp skips the test body, so the tests may use these pointers
        // unchecked.
        ASSERT_TRUE(inputs && outputs && languages && address);
    }

    void Generate() { testing::ButtonWithText(*dialog, QStringLiteral("Генерация"))->click(); }

    testing::ScriptedUserInterface ui;
    // Declared before the dialog so that it is destroyed after it: the dialog is built from a
    // reference to this schema.
    std::unique_ptr<Schema> schema = NewSchema();
    std::unique_ptr<TLanguageDlg> dialog;
    QListWidget* inputs = nullptr;
    QListWidget* outputs = nullptr;
    QListWidget* languages = nullptr;
    QLineEdit* address = nullptr;
};

TEST_F(LanguageDialog, EveryControlCarriesItsCaption) {
    const QStringList unnamed = testing::UnnamedControls(*dialog);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
}

TEST_F(LanguageDialog, ListsThePointsWithNothingSelected) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Генерация текста программы"));
    ASSERT_EQ(inputs->count(), 3);
    EXPECT_EQ(inputs->item(2)->text(), QStringLiteral("точка C"));
    // The current row is only the keyboard position. It may differ between the lists while nothing
    // is selected, so the user still has to choose the points.
    EXPECT_EQ(inputs->currentRow(), 0);
    EXPECT_EQ(outputs->currentRow(), 1);
    EXPECT_TRUE(inputs->selectedItems().isEmpty() && outputs->selectedItems().isEmpty());
    EXPECT_EQ(languages->item(3)->text(), QStringLiteral("Assembler 80x86"));
}

TEST_F(LanguageDialog, EachLanguageShowsItsControls) {
    auto* is386 = Named<QCheckBox>(*dialog, QStringLiteral("80386 и выше"));
    ASSERT_TRUE(is386);
    const struct {
        int row;
        bool is386;
        QString address;
        int length;
    } rows[] = {
        {0, false, {}, 0}, {3, true, {}, 0}, {4, false, "64h", 5}, {5, false, "0034h", 5}, {6, false, "060000o", 7},
    };
    // A length of 0 in the table marks a language without an address edit. Otherwise the limit
    // counts the suffix too: 060000o is six octal digits and the letter o, 7 in all.
    for (const auto& r : rows) {
        languages->setCurrentRow(r.row);
        // isVisible() is true only if the parents are shown as well, which is why SetUp shows the
        // dialog.
        EXPECT_EQ(is386->isVisible(), r.is386) << r.row;
        EXPECT_EQ(address->isVisible(), r.length > 0) << r.row;
        if (r.length == 0) continue;
        EXPECT_EQ(address->text(), r.address);
        EXPECT_EQ(address->maxLength(), r.length);
    }
}

TEST_F(LanguageDialog, AddressTakesHexDigitsInUpperCaseAndKeepsItsSuffix) {
    languages->setCurrentRow(4);
    address->clear();
    // The a becomes A, the minus and the g are dropped, the 7 stays, and the suffix cleared a line
    // earlier comes back: A7h.
    Type(address, QStringLiteral("a-g7"));
    EXPECT_EQ(address->text(), QStringLiteral("A7h"));
    // Backspace at the very end would remove the h; the text must stay as it was.
    Press(address, Qt::Key_End);
    Press(address, Qt::Key_Backspace);
    EXPECT_EQ(address->text(), QStringLiteral("A7h"));
    languages->setCurrentRow(6);
    address->clear();
    Type(address, QStringLiteral("17"));
    EXPECT_EQ(address->text(), QStringLiteral("17o"));
}

TEST_F(LanguageDialog, RefusalsComeBeforeTheFileDialog) {
    bool fileDialog = false;
    // Clicking the button blocks in the file dialog's own event loop, so the rejection has to be
    // queued beforehand; the timer then fires inside that loop. Without it an accepted request
    // would wait forever.
    const auto noFile = [&fileDialog] {
        QTimer::singleShot(0, [&fileDialog] {
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                fileDialog = true;
                files->reject();
            }
        });
    };
    inputs->item(0)->setSelected(true);
    outputs->item(0)->setSelected(true);
    Generate();
    outputs->item(0)->setSelected(false);
    outputs->item(1)->setSelected(true);
    Named<QLineEdit>(*dialog, QStringLiteral("Шаг времени (сек):"))->setText(QStringLiteral("0"));
    Generate();
    Named<QLineEdit>(*dialog, QStringLiteral("Шаг времени (сек):"))->setText(QStringLiteral("0.01"));
    languages->setCurrentRow(5);
    // The suffix alone holds no digits, so there is no address to read.
    address->setText(QStringLiteral("h"));
    Generate();
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"Начало и конец контура не должны совпадать.",
                                        "Недопустимое значение параметра!", "Неверный адрес блока переменных!"}));
    EXPECT_FALSE(fileDialog);

    // Accepted fields open the file dialog; cancelling it writes nothing and keeps the dialog open.
    address->setText(QStringLiteral("40h"));
    noFile();
    Generate();
    EXPECT_TRUE(fileDialog);
    EXPECT_EQ(ui.messages.size(), std::size_t(3));
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace mivo
