// The rule language: accepted lines, every error with its column, case folding, and printing back.
#include "fuzzy/rule_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzzy/rule_printer.h"
#include "test_models.h"

namespace mivo {
namespace {

// Pins down how one line of rule text becomes clauses in a model and how clauses become text
// again. ParseRule appends the clauses of a good line, or returns an error with a column;
// RuleToText reads one rule from a cursor and moves the cursor on. The tests start from
// SmallModel, where the order of the AddFunction calls fixes the function indexes that the
// expected clauses refer to.
struct ErrorCase {
    const char* line;
    RuleError error;
    // Counted from 1 in characters: in the first case four letters and a space precede Q, which
    // gives 6.
    int column;
};

TEST(RuleParser, ReportsEveryErrorWithItsColumn) {
    // The errors point at the word that does not fit, but too many parentheses are expected at
    // column 1, not at the parenthesis that exceeds the limit.
    const ErrorCase cases[] = {
        {"ЕСЛИ Q ЕСТЬ A ТО Y ЕСТЬ PB", RuleError::UnknownVariable, 6},
        {"ЕСЛИ X1 ЕСТЬ A ТО Q ЕСТЬ PB", RuleError::UnknownVariable, 19},
        {"ЕСЛИ X1 ЕСЛИ A ТО Y ЕСТЬ PB", RuleError::ExpectedIs, 9},
        {"ЕСЛИ X1", RuleError::ExpectedIs, 8},  // the line ended: one past its end
        {"ЕСЛИ X1 ЕСТЬ Q ТО Y ЕСТЬ PB", RuleError::UnknownFunction, 14},
        {"ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ", RuleError::UnknownFunction, 25},
        {"ЕСЛИ (X1 ЕСТЬ A ТО Y ЕСТЬ PB", RuleError::UnclosedParenthesis, 17},
        {"ЕСЛИ X1 ЕСТЬ A) ТО Y ЕСТЬ PB", RuleError::ExpectedConnective, 14},  // ")" keeps the column of A
        {"ЕСЛИ X1 ЕСТЬ A ЕСТЬ Y ЕСТЬ PB", RuleError::ExpectedConnective, 16},
        {"ЕСЛИ X1 ЕСТЬ A", RuleError::ExpectedConnective, 15},
        {"ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ PB C", RuleError::ExpectedAndOrEnd, 29},
        {"ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ PB ИЛИ Y ЕСТЬ C", RuleError::ExpectedAndOrEnd, 29},
        {"  X1 ЕСТЬ A ТО Y ЕСТЬ PB", RuleError::ExpectedIf, 3},
        {"ЕСЛИ ((((((((((((((((X1 ЕСТЬ A)))))))))))))))) ТО Y ЕСТЬ PB", RuleError::TooManyParentheses, 1},
        {"ЕСЛИ X1 ЕСТЬ PS ТО Y ЕСТЬ PB", RuleError::WrongVariable, 14},
        {"ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ A", RuleError::WrongVariable, 26},
    };
    for (const ErrorCase& c : cases) {
        FuzzyModel m = test::SmallModel();
        // Puts two clauses into the model first; otherwise the check for empty clauses below would
        // pass even if a failed line released nothing.
        ASSERT_TRUE(ParseRule(m, "ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ PB").ok());
        const RuleParseResult r = ParseRule(m, c.line);
        EXPECT_EQ(r.error, c.error) << c.line;
        EXPECT_EQ(r.column, c.column) << c.line;
        // A failed line releases the rules of earlier lines as well.
        EXPECT_TRUE(m.clauses.empty()) << c.line;
        EXPECT_FALSE(RuleErrorMessage(c.error).empty());
    }
}

TEST(RuleParser, ErrorMessagesAreTheProgramsTexts) {
    EXPECT_EQ(RuleErrorMessage(RuleError::ExpectedIs), "Ожидается \"ЕСТЬ\".");
    EXPECT_EQ(RuleErrorMessage(RuleError::ExpectedConnective), "Ожидается \"И\", \"ИЛИ\" или \"ТО\".");
    EXPECT_EQ(RuleErrorMessage(RuleError::TooManyParentheses), "Слишком много \"(\"  (более 15)");
    EXPECT_EQ(RuleErrorMessage(RuleError::None), "");
}

TEST(RuleParser, BlankLinesAddNothing) {
    for (const char* line : {"", "   ", "\t \t", "\r"}) {
        FuzzyModel m = test::SmallModel();
        const RuleParseResult r = ParseRule(m, line);
        EXPECT_TRUE(r.ok());
        // Real columns start at 1, so 0 goes with a result that has no position to report.
        EXPECT_EQ(r.column, 0);
        EXPECT_TRUE(m.clauses.empty());
    }
}

TEST(RuleParser, CompilesFlagsOfConnectivesNotAndParentheses) {
    FuzzyModel m = test::SmallModel();
    ASSERT_TRUE(ParseRule(m, "ЕСЛИ НЕ X1 ЕСТЬ NB И (X2 ЕСТЬ PS ИЛИ X3 ЕСТЬ Z) ТО Y ЕСТЬ PB И Y ЕСТЬ C").ok());
    // A clause lists variable, function and flags; functions count from A = 0, so NB is 1, PS 2, Z
    // 4, PB 5 and C 6. The "И" after the first condition is a flag on that condition, "ИЛИ" sets
    // none, and neither does the "И" between the two consequents.
    const std::vector<RuleClause> expected = {
        {0, 1, kClauseNot | kClauseAnd}, {1, 2, kClauseOpenUnit},   {2, 4, kClauseCloseUnit},
        {3, 5, kClauseConsequent},       {3, 6, kClauseConsequent},
    };
    EXPECT_EQ(m.clauses, expected);
}

TEST(RuleParser, FoldsLatinAndCyrillicButNotYo) {
    FuzzyModel a = test::SmallModel();
    FuzzyModel b = test::SmallModel();
    ASSERT_TRUE(ParseRule(a, "ЕСЛИ X1 ЕСТЬ NB ТО Y ЕСТЬ PB").ok());
    ASSERT_TRUE(ParseRule(b, "если x1 есть nb то y есть pb").ok());
    EXPECT_EQ(a.clauses, b.clauses);

    FuzzyModel m = test::SmallModel();
    m.functions[0].name = "ЁЛКА";
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ X1 ЕСТЬ Ёлка ТО Y ЕСТЬ PB").ok());
    // Folding turns the word into "ёЛКА": the first letter stays small, so it differs from the
    // stored "ЁЛКА". In the line above, the capital was typed and the other letters folded.
    EXPECT_EQ(ParseRule(m, "ЕСЛИ X1 ЕСТЬ ёлка ТО Y ЕСТЬ PB").error, RuleError::UnknownFunction);
    EXPECT_EQ(ToUpperName("abzё аяё"), "ABZё АЯё");
}

TEST(RuleParser, FifteenParenthesesAreAcceptedSixteenAreNot) {
    FuzzyModel m = test::SmallModel();
    const std::string open15(15, '('), close15(15, ')');
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ " + open15 + "X1 ЕСТЬ A" + close15 + " ТО Y ЕСТЬ PB").ok());
    // The single condition both opens and closes the groups, so one clause carries both counts of
    // fifteen.
    EXPECT_EQ(m.clauses[0].OpenCount(), 15);
    EXPECT_EQ(m.clauses[0].CloseCount(), 15);
    const RuleParseResult r = ParseRule(m, "ЕСЛИ " + open15 + "(X1 ЕСТЬ A" + close15 + ") ТО Y ЕСТЬ PB");
    EXPECT_EQ(r.error, RuleError::TooManyParentheses);
}

TEST(RuleParser, ColumnsCountCharactersAndTokensKeepThirtyOfThem) {
    FuzzyModel m = test::SmallModel();
    m.functions[0].name = "ДЛИННОЕИМЯ";
    // Cyrillic letters take two bytes each; the column counts them once.
    EXPECT_EQ(ParseRule(m, "ЕСЛИ Ъ ЕСТЬ A ТО Y ЕСТЬ PB").column, 6);
    // "ДЛИННОЕИМЯ" fills columns 14 to 23 and "ТО" 25 to 26, which puts Ж at 28; counting bytes
    // would give a larger number.
    EXPECT_EQ(ParseRule(m, "ЕСЛИ X1 ЕСТЬ ДЛИННОЕИМЯ ТО Ж ЕСТЬ PB").column, 28);
    // Only the first 30 characters of a word count: a longer word equals its first 30.
    const std::string thirty = "ABCDEFGHIJABCDEFGHIJABCDEFGHIJ";
    m.variables[0].name = thirty;  // names are never that long in practice; the token rule still holds
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ " + thirty + "XYZ ЕСТЬ ДЛИННОЕИМЯ ТО Y ЕСТЬ PB").ok());
}

TEST(RuleParser, CarriageReturnNeverBecomesPartOfAWord) {
    FuzzyModel m = test::SmallModel();
    // If the carriage return stuck to the last word, the function sought would be "PB" plus that
    // character, and the line would fail.
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ PB\r").ok());
    EXPECT_EQ(m.clauses.size(), 2u);
}

TEST(RuleParser, UnnamedVariableIsNeverMatched) {
    FuzzyModel m = test::SmallModel();
    m.variables[2].name.clear();
    // The line ends where a variable is due, so the word there is empty. It must not match the
    // variable whose name was just cleared; the column is one past the five characters.
    const RuleParseResult r = ParseRule(m, "ЕСЛИ ");
    EXPECT_EQ(r.error, RuleError::UnknownVariable);
    EXPECT_EQ(r.column, 6);
}

TEST(RulePrinter, PrintsWhatWasParsed) {
    const char* lines[] = {
        "ЕСЛИ НЕ X1 ЕСТЬ NB И (X2 ЕСТЬ PS ИЛИ X3 ЕСТЬ Z) ТО Y ЕСТЬ PB",
        "ЕСЛИ ((X1 ЕСТЬ A ИЛИ X2 ЕСТЬ B) И X3 ЕСТЬ Z) ИЛИ НЕ (X1 ЕСТЬ NB) ТО Y ЕСТЬ C И Y ЕСТЬ PB",
        "ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ PB",
    };
    FuzzyModel m = test::SmallModel();
    for (const char* line : lines) ASSERT_TRUE(ParseRule(m, line).ok()) << line;
    // Passed by reference: a call starts at this clause and leaves it at the first clause of the
    // next rule. For these lines it goes 0, 4, 10, 12, one clause per condition or conclusion.
    std::size_t cursor = 0;
    for (const char* line : lines) EXPECT_EQ(RuleToText(m, cursor), line);
    EXPECT_EQ(cursor, m.clauses.size());
}

TEST(RulePrinter, PrintsStoredNamesAndQuestionMarksForMissingOnes) {
    FuzzyModel m = test::SmallModel();
    ASSERT_TRUE(ParseRule(m, "если x1 есть a то y есть c").ok());
    std::size_t cursor = 0;
    EXPECT_EQ(RuleToText(m, cursor), "ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ C");
    RemoveFunction(m, 6);  // C, the last function
    cursor = 0;
    EXPECT_EQ(RuleToText(m, cursor), "ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ ???");
    // The model has four variables, so index 9 refers to none and must print as question marks.
    m.clauses[0].variable = 9;
    cursor = 0;
    EXPECT_EQ(RuleToText(m, cursor), "ЕСЛИ ??? ЕСТЬ A ТО Y ЕСТЬ ???");
}

}  // namespace
}  // namespace mivo
