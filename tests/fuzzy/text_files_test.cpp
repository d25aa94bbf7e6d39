// The membership-function text file and the rule text file.
#include "fuzzy/function_text_file.h"
#include "fuzzy/rule_text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzzy/file_bytes.h"
#include "fuzzy/text_lines.h"

namespace mivo {
namespace {

// Covers two text formats, the points of a membership function and the lines of a rule base,
// together with the splitting and joining of lines underneath. Rule text is UTF-8 in memory and
// code page 1251 with CR LF in the file, so some tests look at raw bytes. The tests that write a
// file use the temporary directory and delete the file after loading it.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("mivo_fuzzy_") + name)).string();
}

TEST(FunctionText, WritesPointsOnOneLine) {
    // A number without a minus sign has a blank in its place, and a space follows each number. The
    // last space matters: the reader drops a final pair that nothing follows.
    EXPECT_EQ(FormatFunctionText({{-1, 0}, {0.5, 1}}),
              "-1.00000000000000E+0000  0.00000000000000E+0000  5.00000000000000E-0001  1.00000000000000E+0000 ");
    EXPECT_EQ(FormatFunctionText({}), "");
}

TEST(FunctionText, ReadsPairsAndLimitsMembership) {
    struct Case {
        const char* text;
        Shape points;
    };
    // Membership is held to 0..1 while reading, so -0.5 becomes 0 and 1.7 becomes 1.
    const Case cases[] = {
        {"0 -0.5 1 1.7 ", {{0, 0}, {1, 1}}},
        {"0 0.5\r\n1 0.25\r\n", {{0, 0.5}, {1, 0.25}}},
        {"0 0.5 1 0.25", {{0, 0.5}}},  // nothing follows the last number: that pair does not count
        {"0 0.5 1", {{0, 0.5}}},       // an unpaired number
        {"\t2e-1\t1E+0\n", {{0.2, 1}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // A leftover point shows that a successful read replaces the old contents, even when the
        // text is empty.
        Shape points = {{9, 9}};
        EXPECT_TRUE(ParseFunctionText(c.text, points).ok()) << c.text;
        EXPECT_EQ(points, c.points) << c.text;
    }
    Shape points = {{9, 9}};
    EXPECT_EQ(ParseFunctionText("0 1 x 1 ", points).status, FuzzyFileStatus::Malformed);
    // Malformed text must leave the caller's points as they were, although a valid pair came
    // before the bad word.
    EXPECT_EQ(points, (Shape{{9, 9}}));
}

TEST(FunctionText, RoundTripThroughAFile) {
    const Shape points = {{-1.25, 0}, {0.1, 0.3333333333333333}, {1e-7, 1}};
    const std::string path = TempPath("function.txt");
    ASSERT_TRUE(SaveFunctionText(path, points).ok());
    Shape loaded;
    ASSERT_TRUE(LoadFunctionText(path, loaded).ok());
    std::remove(path.c_str());
    ASSERT_EQ(loaded.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The text keeps fourteen decimals of the mantissa, so the error grows with the size of x;
        // a fixed bound of 1e-14 would say little about 1e-7.
        EXPECT_NEAR(loaded[i].x, points[i].x, 1e-14 * std::abs(points[i].x));
        EXPECT_NEAR(loaded[i].y, points[i].y, 1e-14);
    }
}

TEST(TextLines, AnyLineEndEndsALine) {
    EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A line end closes a line and does not open another, so two ends give two lines, not three.
    EXPECT_EQ(SplitTextLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitTextLines("").empty());
    // Code page 1251 in the file, UTF-8 inside.
    EXPECT_EQ(SplitTextLines("\xc5\xd1\xcb\xc8\r\n"), (std::vector<std::string>{"ЕСЛИ"}));
    EXPECT_EQ(JoinTextLines({"ТО", ""}), "\xd2\xce\r\n\r\n");
}

TEST(RuleText, RoundTripInCodePage1251WithCrLf) {
    const std::vector<std::string> lines = {"ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ B", "", "ЕСЛИ X2 ЕСТЬ C ТО Y ЕСТЬ D"};
    const std::string path = TempPath("rules.txt");
    ASSERT_TRUE(SaveRuleText(path, lines).ok());
    const auto bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes);
    const std::string_view text = AsText(*bytes);
    // Four letters of one byte each and a space; in UTF-8 the same word would take eight bytes
    // before the space.
    EXPECT_EQ(text.substr(0, 5), "\xc5\xd1\xcb\xc8 ");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::vector<std::string> loaded;
    ASSERT_TRUE(LoadRuleText(path, loaded).ok());
    std::remove(path.c_str());
    EXPECT_EQ(loaded, lines);
}

TEST(RuleText, LinesWrittenWithLfOnlyCarryNoCr) {
    const std::string path = TempPath("rules_lf.txt");
    // Written as raw bytes because SaveRuleText would put CR LF at the line ends.
    ASSERT_TRUE(WriteFileReplacing(path, ToBytes("IF1\nIF2\n")));
    std::vector<std::string> loaded;
    ASSERT_TRUE(LoadRuleText(path, loaded).ok());
    std::remove(path.c_str());
    EXPECT_EQ(loaded, (std::vector<std::string>{"IF1", "IF2"}));
    EXPECT_EQ(LoadRuleText(TempPath("missing.txt"), loaded).status, FuzzyFileStatus::ReadFailed);
}

}  // namespace
}  // namespace mivo
