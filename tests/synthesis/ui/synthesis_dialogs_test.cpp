// The synthesis dialogs offscreen: the W(s) entry's refusal, caret and kept text; the contour lists, their
// refusal and the regulator's time constant.
#include "synthesis/ui/contour_dialogs.h"
#include "synthesis/ui/edit_ws_dialog.h"
#include "synthesis/ui/io_characteristic_dialog.h"

#include "model/number_text.h"
#include "model/schema.h"
#include "support/accessible_names.h"
#include "support/offscreen_application.h"
#include "support/scripted_user_interface.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Opens the synthesis dialogs without a screen, finds their controls by caption, types and clicks
// as a user would, then checks whether the dialog stayed open, what message it gave and what the
// next instance remembers. Messages go to the scripted interface of the fixture, so nothing blocks
// waiting for an answer. The application object is registered as a test environment during static
// initialisation, since Qt widgets need it to exist before the first test makes one. The test
// framework owns that environment; the pointer is here only to run the registration.
[[maybe_unused]] ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new testing::OffscreenApplication);

using testing::Named;

// A missing button ends only this helper, so the checks after the call still run and fail on their
// own.
void Click(QWidget& dialog, const QString& text) {
    QPushButton* button = testing::ButtonWithText(dialog, text);
    ASSERT_TRUE(button) << text.toStdString();
    button->click();
}

class SynthesisDialogs : public ::testing::Test {
protected:
    // Points A and C marked.
    void SetUp() override {
        schema->viewPoints[0].marked = 1;
        schema->viewPoints[2].marked = 1;
    }

    testing::ScriptedUserInterface ui;
    // The dialogs are built on a reference to this schema. The fixture owns it, so it outlives the
    // dialogs that are local to a test.
    std::unique_ptr<Schema> schema = NewSchema();
};

TEST_F(SynthesisDialogs, EveryControlCarriesItsCaption) {
    TEditWSDlg ws;
    TStructEasyDlg simplification(*schema);
    TSyntezDlg regulator(*schema);
    TInOutUnlDlg characteristic(*schema);
    // The element type is spelled out because the four pointers have different types, from which
    // no common one would be deduced.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&ws, &simplification, &regulator, &characteristic}) {
        const QStringList unnamed = testing::UnnamedControls(*dialog);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
    }
}

TEST_F(SynthesisDialogs, WsEntryRefusesWithTheCaretAtTheFaultAndKeepsItsText) {
    const struct {
        // Carets count characters. In the first text sixteen characters come before the unknown q,
        // so the caret stands right in front of it; in the second, 2 is the end of the text.
        QString text;
        int caret;
    } refused[] = {{QStringLiteral("2/((s+1)*(0.5*s+q))"), 16}, {QStringLiteral("(ж"), 2}};
    for (const auto& r : refused) {
        TEditWSDlg dialog;
        dialog.show();
        auto* edit = Named<QLineEdit>(dialog, QStringLiteral("W(S)="));
        ASSERT_TRUE(edit);
        edit->setText(r.text);
        // Setting the text moves the cursor to its end, which would already be the expected place
        // for the second case. Starting from 0 proves that the refusal moved it.
        edit->setCursorPosition(0);
        Click(dialog, QStringLiteral("Синтез"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(edit->cursorPosition(), r.caret) << r.text.toStdString();
    }
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Ошибка в выражении!", "Ошибка в выражении!"}));

    // Cancelled or accepted, the next opening shows the text last typed.
    {
        TEditWSDlg dialog;
        // This is a new dialog, and the one that held this text was refused and never accepted, so
        // the text has to be kept outside the instance.
        EXPECT_EQ(Named<QLineEdit>(dialog, QStringLiteral("W(S)="))->text(), QStringLiteral("(ж"));
        Named<QLineEdit>(dialog, QStringLiteral("W(S)="))->setText(QStringLiteral("3/(2*s+1)"));
        dialog.show();
        Click(dialog, QStringLiteral("Синтез"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const RationalFunction& w = dialog.transfer();  // W(0) = 3
        // The ratio of the constant terms is W(0) whatever common factor the fraction was scaled
        // by.
        EXPECT_DOUBLE_EQ(static_cast<double>(w.numerator.coefficients.at(0) / w.denominator.coefficients.at(0)), 3.0);
    }
    TEditWSDlg again;
    EXPECT_EQ(Named<QLineEdit>(again, QStringLiteral("W(S)="))->text(), QStringLiteral("3/(2*s+1)"));
}

TEST_F(SynthesisDialogs, ContourListsNameTheMarkedPointsAndRefuseOnePoint) {
    TStructEasyDlg dialog(*schema);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Упрощение структуры"));
    auto* ends = Named<QListWidget>(dialog, QStringLiteral("Конец:"));
    ASSERT_TRUE(ends && Named<QListWidget>(dialog, QStringLiteral("Начало:")));
    // Point B is not marked and gets no row, so row numbers and point numbers differ: row 1 is
    // point 2.
    ASSERT_EQ(ends->count(), 2);
    EXPECT_EQ(ends->item(1)->text(), QStringLiteral("Точка C"));
    // The second row is point C, not B.
    EXPECT_EQ(dialog.start(), 0);
    EXPECT_EQ(dialog.end(), 2);

    dialog.show();
    // Row 0 makes the end point A as well, the same as the start, so OK must be refused and the
    // dialog must stay open.
    ends->setCurrentRow(0);
    Click(dialog, QStringLiteral("OK"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Начало и конец контура не должны совпадать."});
    ends->setCurrentRow(1);
    Click(dialog, QStringLiteral("OK"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SynthesisDialogs, RegulatorTimeIsCheckedAndRememberedOnlyWhenAccepted) {
    const QString initial = QString::fromStdString(FormatNumber(0.1));
    {
        TSyntezDlg dialog(*schema);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Синтез регулятора"));
        auto* t = Named<QLineEdit>(dialog, QStringLiteral("t:"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text(), initial);
        dialog.show();
        // The decimal comma is not read as a number at all, while 5e-5 is read but lies outside
        // the permitted range. That is why the two messages differ.
        for (const char* text : {"0,5", "5e-5"}) {
            t->setText(QString::fromLatin1(text));
            Click(dialog, QStringLiteral("OK"));
            EXPECT_TRUE(dialog.isVisible()) << text;
        }
        EXPECT_EQ(ui.messages,
                  (std::vector<std::string>{"Неверный числовой формат!", "Недопустимое значение параметра!"}));
        t->setText(QStringLiteral("0.5"));
        // The text is valid at this point, so only the rejection can keep 0.5 from being
        // remembered.
        dialog.reject();
    }
    TSyntezDlg dialog(*schema);
    auto* t = Named<QLineEdit>(dialog, QStringLiteral("t:"));
    EXPECT_EQ(t->text(), initial);
    t->setText(QStringLiteral("0.5"));
    dialog.show();
    Click(dialog, QStringLiteral("OK"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.t(), 0.5);
    // The temporary dialog lives until the end of the full expression, long enough for its edit
    // line to be read.
    EXPECT_EQ(Named<QLineEdit>(*std::make_unique<TSyntezDlg>(*schema), QStringLiteral("t:"))->text(),
              QString::fromStdString(FormatNumber(0.5)));
}

}  // namespace
}  // namespace mivo
