// The WinFACT ".fuz" file: the written text, the abbreviations, the refusals of the writer, the reader.
#include "fuzzy/winfact_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzzy/abbreviation.h"
#include "fuzzy/rule_parser.h"
#include "fuzzy/rule_printer.h"
#include "model/random.h"
#include "platform/code_page.h"
#include "test_models.h"

namespace mivo {
namespace {

// Returns the written text as UTF-8, because the writer produces CP1251 bytes while the expected
// literals are compared as UTF-8. A refusal is recorded by EXPECT_TRUE without stopping the test,
// so the caller then compares against an empty string.
std::string Encoded(const FuzzyModel& m) {
    std::string text;
    EXPECT_TRUE(EncodeWinFact(m, text).ok());
    return ToUtf8(CodePage::Cp1251, text);
}

// The damage cases below address this model by index, so the order of the calls matters. Functions
// 0 (triangle) and 1 (trapezoid) belong to variable 0, and function 2 (triangle) to variable 1.
// ParseRule comes last because the rule refers to variables and functions by name.
FuzzyModel TwoVariableModel() {
    FuzzyModel m;
    AddVariable(m, "Ошибка");
    AddVariable(m, "Y");
    AddFunction(m, test::Function("Negative", 0, {{-1, 0}, {0, 1}, {1, 0}}));
    AddFunction(m, test::Function("Nearby", 0, {{0, 0}, {0.5, 0.8}, {1.5, 0.8}, {2, 0}}));
    AddFunction(m, test::Function("Z", 1, {{-2.5, 0}, {0, 1}, {2.5, 0}}));
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ Ошибка ЕСТЬ Nearby ТО Y ЕСТЬ Z").ok());
    return m;
}

TEST(WinFact, WritesTheWholeFile) {
    const std::string expected =
        "!\r\n"
        "! This file was created by ROZODIZE module\r\n"
        "! Mivo Workbench 3.0\r\n"
        "!\r\n!\r\n!\r\n!\r\n!\r\n"
        "2\r\n"
        "Ошибка\r\n"
        "E\r\n"
        "-1.00000000000000E+0000  2.00000000000000E+0000 1 1\r\n"
        "2\r\n"
        "Negative\r\n"
        "Ne\r\n"
        "0\r\n"
        "-1.00000000000000E+0000  1.00000000000000E+0000  1.00000000000000E+0000 0  0.00000000000000E+0000\r\n"
        "Nearby\r\n"
        "Na\r\n"
        "1\r\n"
        " 0.00000000000000E+0000  2.00000000000000E+0000  8.00000000000000E-0001  5.00000000000000E-0001 "
        " 1.50000000000000E+0000\r\n"
        "Y\r\n"
        "A\r\n"
        "-2.50000000000000E+0000  2.50000000000000E+0000 1 1\r\n"
        "1\r\n"
        "Z\r\n"
        "AA\r\n"  // a one-letter name: the first random pair after a reset
        "0\r\n"
        "-2.50000000000000E+0000  2.50000000000000E+0000  1.00000000000000E+0000 0  0.00000000000000E+0000\r\n"
        "1\r\n"
        "  2   1 1.000000\r\n"
        "MAX_DOT\r\n"
        "SPN\r\n"
        "HOLD\r\n"
        " 0.0000000000E+0000\r\n";
    // The abbreviation of the one-letter name Z is drawn from the generator, so the text is
    // repeatable only from a known seed. From seed 0 the first draw gives seed 1 and floor(26 * 1
    // / 2^32) = 0, and the second gives seed 134775814 and floor(0.816) = 0, hence "AA".
    ResetRandom();
    EXPECT_EQ(Encoded(TwoVariableModel()), expected);
}

TEST(WinFact, VariableWithoutFunctionsHasTheRangeZeroToOne) {
    FuzzyModel m;
    AddVariable(m, "X");
    // With no shapes there are no end points to take a range from, so the writer falls back to 0
    // and 1. The final 0 is the function count, which is written even when no functions follow.
    EXPECT_NE(Encoded(m).find("X\r\nE\r\n 0.00000000000000E+0000  1.00000000000000E+0000 1 1\r\n0\r\n"),
              std::string::npos);
}

TEST(Abbreviation, FirstFreePairOfPositions) {
    // The list is shared by the three calls. MakeAbbreviation adds each result to it, and this is
    // what forces the next similar name on to another pair.
    AbbreviationList used;
    EXPECT_EQ(MakeAbbreviation("Negative", used), "Ne");
    EXPECT_EQ(MakeAbbreviation("Nearby", used), "Na");  // Ne is taken: positions 1 and 3
    EXPECT_EQ(MakeAbbreviation("Nee", used), "ee");     // (1, 2) and (1, 3) give Ne; (2, 2) is free
    EXPECT_EQ(used.size(), 3u);
}

// The random fallback follows the program's generator: seed := seed * 134775813 + 1, letter
// "A" + floor(26 * seed / 2^32).
TEST(Abbreviation, RandomPairsWhenTheNameGivesNone) {
    ResetRandom();
    std::uint32_t seed = 0;
    // Repeats the generator independently of the program. The unsigned 32-bit product wraps modulo
    // 2^32 as the formula needs, and 26.0 makes the scaling a floating-point one, which cannot
    // overflow.
    const auto letter = [&seed] {
        seed = seed * 134775813u + 1u;
        return static_cast<char>('A' + static_cast<int>(26.0 * seed / 4294967296.0));
    };
    AbbreviationList used;
    // The elements of a braced list are evaluated left to right, so the first draw is the first
    // letter. The arguments of an ordinary call would carry no such guarantee.
    const std::string first = {letter(), letter()};
    EXPECT_EQ(MakeAbbreviation("X", used), first);
    // The local seed runs on from the first pair, so this also checks that the first call consumed
    // exactly two draws. An empty name has no positions to try and goes to the random pairs at
    // once.
    const std::string second = {letter(), letter()};
    EXPECT_EQ(MakeAbbreviation("", used), second);

    // All 26 * 26 = 676 capital pairs are taken, so no random draw can succeed. The search has to
    // end and return an empty string instead of drawing for ever.
    AbbreviationList full;
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) full.push_back({a, b});
    }
    EXPECT_EQ(MakeAbbreviation("Q", full), "");
}

TEST(WinFact, RefusesWhatTheFormatCannotHold) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*damage)(FuzzyModel&);
    };
    // Each entry breaks one rule of the format on a fresh model. The first two lie just past the
    // tolerance of 0.005: a top running from 0.8 to 0.806 slopes by 0.006, and an end at 0.0051 is
    // no longer taken as zero.
    const Case cases[] = {
        {"trapezoid with a sloping top", [](FuzzyModel& m) { m.functions[1].points[2].y = 0.806; }},
        {"triangle with a raised end", [](FuzzyModel& m) { m.functions[0].points[2].y = 0.0051; }},
        {"five points",
         [](FuzzyModel& m) {
             m.functions[0].points.push_back({3, 0});
         }},
        {"two points", [](FuzzyModel& m) { m.functions[0].points.pop_back(); }},
        {"premise with ИЛИ",
         [](FuzzyModel& m) {
             // The existing rule is cleared first, so that the ИЛИ premise is the only thing the
             // writer can object to.
             ClearRules(m);
             ParseRule(m, "ЕСЛИ Ошибка ЕСТЬ Nearby ИЛИ Ошибка ЕСТЬ Negative ТО Y ЕСТЬ Z");
         }},
        {"two consequents",
         [](FuzzyModel& m) {
             // Clauses of all rules lie in one flat list, so a consequent appended at the end
             // joins the last rule. 1 and 2 are the indices of Y and Z.
             m.clauses.push_back({1, 2, kClauseConsequent});
         }},
        {"function removed from under a rule", [](FuzzyModel& m) { m.functions.pop_back(); }},
        {"function of no variable", [](FuzzyModel& m) { m.functions[0].variable = 5; }},
    };
    for (const Case& c : cases) {
        FuzzyModel m = TwoVariableModel();
        c.damage(m);
        // The marker text shows that a refused model leaves the output argument as it was, with
        // nothing half written into it.
        std::string text = "untouched";
        const FuzzyFileResult r = EncodeWinFact(m, text);
        EXPECT_EQ(r.status, FuzzyFileStatus::NotExpressible) << c.what;
        EXPECT_EQ(r.Message(), "Данные не могут быть сохранены в формате WinFACT.") << c.what;
        EXPECT_EQ(text, "untouched") << c.what;
    }
    // Within the tolerance of 0.005 the model is still written.
    FuzzyModel m = TwoVariableModel();
    // The top now slopes by 0.004, and the end below sits on the limit of 0.005 itself, which is
    // still accepted.
    m.functions[1].points[2].y = 0.804;
    m.functions[0].points[0].y = 0.005;
    std::string text;
    EXPECT_TRUE(EncodeWinFact(m, text).ok());
}

TEST(WinFact, RefusedModelWritesNoFile) {
    FuzzyModel m = TwoVariableModel();
    // The triangle now has four points with inner heights 1 and 0, so it cannot pass for a
    // trapezoid with a level top.
    m.functions[0].points.push_back({3, 0});
    const std::string path = (std::filesystem::temp_directory_path() / "mivo_fuzzy_refused.fuz").string();
    // A file left by an earlier run would make the existence check below fail for the wrong
    // reason.
    std::remove(path.c_str());
    EXPECT_EQ(SaveWinFact(m, path).status, FuzzyFileStatus::NotExpressible);
    EXPECT_FALSE(std::filesystem::exists(path));
}

std::string Rules(const FuzzyModel& m) {
    std::string text;
    // The loop has no increment of its own: RuleToText takes the cursor by reference and moves it
    // past the clauses of the rule it has printed.
    for (std::size_t cursor = 0; cursor < m.clauses.size();) text += RuleToText(m, cursor) + "\n";
    return text;
}

TEST(WinFact, RoundTripThroughAFile) {
    FuzzyModel m = TwoVariableModel();
    // The method differs from the MAX_DOT that an unchanged model writes, so the check after
    // loading proves that it was read from the file.
    m.method = Method::MaxMin;
    // This input variable comes after Y, so the output is neither first nor last. The loader must
    // find index 1 from the file's content, not from the position.
    AddVariable(m, "Приращение");
    AddFunction(m, test::Function("Ноль", 2, {{-1, 0}, {0, 1}, {1, 0}}));
    ASSERT_TRUE(ParseRule(m, "ЕСЛИ Ошибка ЕСТЬ Negative И Приращение ЕСТЬ Ноль ТО Y ЕСТЬ Z").ok());
    const std::string path = (std::filesystem::temp_directory_path() / "mivo_fuzzy_round.fuz").string();
    ASSERT_TRUE(SaveWinFact(m, path).ok());
    // Loading starts from a filled model, so anything the loader failed to replace would show in
    // the comparisons.
    FuzzyModel loaded = DefaultControllerModel();
    const WinFactLoad load = LoadWinFact(loaded, path);
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(load.result.ok()) << load.result.detail;
    EXPECT_EQ(load.outputVariable, 1u);
    EXPECT_EQ(loaded.method, Method::MaxMin);
    EXPECT_EQ(Rules(loaded), Rules(m));
    ASSERT_EQ(loaded.functions.size(), m.functions.size());
    for (std::size_t i = 0; i < m.functions.size(); ++i) {
        EXPECT_EQ(loaded.functions[i].name, m.functions[i].name);
        // Exact comparison works because the short decimals used here survive the 15 significant
        // digits of the file.
        EXPECT_EQ(loaded.functions[i].points, m.functions[i].points) << i;
        EXPECT_EQ(loaded.functions[i].variable, m.functions[i].variable);
    }
}

// A file as another program might write it: LF line ends, trailing comments, extra fields.
const char* kForeignFile =
    "! written elsewhere\n"
    "!\n"
    "3\n"
    "X1\n"
    "E\n"
    "-1 1 1 1\n"
    "2\n"
    "NEG\n"
    "NE\n"
    "0\n"
    "-1 0 1 0 -0.5\n"
    "POS\n"
    "PO\n"
    "1\n"
    "0 1.5 1 0.5 1\n"
    "X2\n"
    "E\n"
    "-1 1 1 1\n"
    "1\n"
    "ANY\n"
    "AN\n"
    "2\n"
    "-1 1 1 0 0\n"
    "Y\n"
    "A\n"
    "-1 1 1 1\n"
    "2\n"
    "LOW\n"
    "LO\n"
    "0\n"
    "-1 0 1 0 -0.5\n"
    "HIGH\n"
    "HI\n"
    "7\n"
    "0 1 1 0 0.5\n"
    "4\n"
    "  1   0   2 1.000000\n"
    "  2   1   2 1.000000\n"
    "  0   0   1 1.000000\n"
    "  1   1   0 1.000000\n"
    "MAX_MIN\n";

TEST(WinFact, ReadsAForeignFile) {
    FuzzyModel m;
    const WinFactLoad load = DecodeWinFact(kForeignFile, m);
    ASSERT_TRUE(load.result.ok()) << load.result.detail;
    EXPECT_EQ(load.outputVariable, 2u);
    EXPECT_EQ(m.method, Method::MaxMin);
    ASSERT_EQ(m.variables.size(), 3u);
    EXPECT_EQ(m.variables[2].name, "Y");
    ASSERT_EQ(m.functions.size(), 5u);
    // The shape line "-1 0 1 0 -0.5" holds the left end, the right end, the height, a fourth
    // number that a triangle does not use, and the peak.
    EXPECT_EQ(m.functions[0].points, (Shape{{-1, 0}, {-0.5, 1}, {0, 0}}));
    // For a trapezoid the last two numbers are the ends of the top: "0 1.5 1 0.5 1" rises from 0
    // to 0.5, stays at 1 until 1, and falls to 1.5.
    EXPECT_EQ(m.functions[1].points, (Shape{{0, 0}, {0.5, 1}, {1, 1}, {1.5, 0}}));
    EXPECT_EQ(m.functions[2].points, (Shape{{-1, 0}, {0, 1}, {1, 0}}));  // type 2 is a triangle
    // A function of unknown type keeps its name and its place with an empty shape. Dropping it
    // would break rule entries that refer to it, such as the 2 that stands for HIGH.
    EXPECT_TRUE(m.functions[4].points.empty());                          // unknown type
    EXPECT_EQ(m.functions[4].variable, 2);
    // Rules with no premise or no consequent are left out.
    EXPECT_EQ(Rules(m),
              "ЕСЛИ X1 ЕСТЬ NEG ТО Y ЕСТЬ HIGH\n"
              "ЕСЛИ X1 ЕСТЬ POS И X2 ЕСТЬ ANY ТО Y ЕСТЬ HIGH\n");
    for (const FuzzyVariable& v : m.variables) EXPECT_EQ(v.name.find('\r'), std::string::npos);
}

TEST(WinFact, LineEndsDoNotMatter) {
    std::string crlf;
    for (const char* p = kForeignFile; *p; ++p) {
        if (*p == '\n') crlf += '\r';
        crlf += *p;
    }
    FuzzyModel a, b;
    ASSERT_TRUE(DecodeWinFact(kForeignFile, a).result.ok());
    ASSERT_TRUE(DecodeWinFact(crlf, b).result.ok());
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.functions[0].name, "NEG");
}

TEST(WinFact, RefusesDamagedFiles) {
    const std::string good = kForeignFile;
    struct Damage {
        const char* what;
        const char* from;
        const char* to;  // nullptr: the file ends where `from` begins
    };
    // The limits follow from the file above: X1 has two functions, so entry 3 is out of range, and
    // a count of 40 promises more rule lines than there are.
    const Damage damages[] = {
        {"rule entry beyond the functions of its variable", "  2   1   2 1", "  3   1   2 1"},
        {"negative rule entry", "  1   1   0 1", " -1   1   0 1"},
        {"rule line too short", "  0   0   1 1.000000", "  0   0"},
        {"more rules than lines", "\n4\n", "\n40\n"},
        {"count that is not a number", "\n3\nX1", "\nthree\nX1"},
        {"negative count", "\n3\nX1", "\n-3\nX1"},
        {"shape with four numbers", "0 1.5 1 0.5 1", "0 1.5 1 0.5"},
        {"shape with a word", "0 1.5 1 0.5 1", "0 1.5 one 0.5 1"},
        {"missing method line", "MAX_MIN\n", ""},
        {"file cut after the variables", "4\n  1   0", nullptr},
    };
    for (const Damage& d : damages) {
        std::string bad = good;
        // Only the first match is changed, so each `from` carries enough context to hit the
        // intended place, such as the line breaks around the rule count.
        const std::size_t at = bad.find(d.from);
        ASSERT_NE(at, std::string::npos) << d.what;
        if (d.to) {
            bad.replace(at, std::string(d.from).size(), d.to);
        } else {
            bad.resize(at);
        }
        // The model is filled beforehand, so the last check shows that a failed load changes
        // nothing, even when the damage comes late in the file.
        FuzzyModel m = test::SmallModel();
        const WinFactLoad load = DecodeWinFact(bad, m);
        EXPECT_EQ(load.result.status, FuzzyFileStatus::Malformed) << d.what;
        EXPECT_EQ(m, test::SmallModel()) << d.what;
    }
}

}  // namespace
}  // namespace mivo
