// The language dialog's fields without the dialog: address texts, the order of its refusals and the
// file name it offers.
#include "codegen/code_choices.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Exercises the logic of the dialog as plain functions on texts and values. One group turns a
// variable block address into text and back and filters what is typed; CheckCodeFields then takes
// all the fields together and gives either a message with the field to focus or a filled request.
// The last test covers the file name derived from the project name and the language. Most checks
// are tables of cases, so a new rule usually means a new row.
TEST(VariableBase, TextsOfTheEditReadBack) {
    const struct {
        CodeLanguage language;
        std::uint16_t base;
        const char* text;
    } cases[] = {
        {CodeLanguage::Asm51, 100, "64h"},     {CodeLanguage::Asm51, 0x7, "07h"},
        {CodeLanguage::Asm96, 52, "0034h"},    {CodeLanguage::Asm96, 0xFFFF, "FFFFh"},
        {CodeLanguage::Dec, 24576, "060000o"}, {CodeLanguage::Dec, 8, "000010o"},
    };
    // The width and number base depend on the language: two hex digits for Asm51, four for Asm96,
    // six octal digits for Dec. So 100 becomes 64h, and 24576, which is 6 * 4096, becomes 060000o.
    for (const auto& c : cases) {
        EXPECT_EQ(VariableBaseText(c.base, c.language), c.text);
        EXPECT_EQ(ParseVariableBase(c.text, c.language), c.base) << c.text;
    }
    // The suffix may be left out and small letters are accepted.
    EXPECT_EQ(ParseVariableBase("1f", CodeLanguage::Asm51), 0x1F);
    // Refused are an empty number, with or without the suffix, a digit outside the base, a space
    // inside, and 10000h, which is 65536 and one more than 16 bits hold.
    for (const char* refused : {"", "h", "G1h", "10000h", "1 h"})
        EXPECT_FALSE(ParseVariableBase(refused, CodeLanguage::Asm96)) << refused;
    // The same limit in octal: 177777o is 65535, so 200000o is one too many.
    for (const char* refused : {"o", "8o", "1Ao", "200000o"})
        EXPECT_FALSE(ParseVariableBase(refused, CodeLanguage::Dec)) << refused;
    // The lengths include the suffix: FFFFh has 5 characters and 177777o has 7.
    EXPECT_EQ(VariableBaseLength(CodeLanguage::Asm51), 5);
    EXPECT_EQ(VariableBaseLength(CodeLanguage::Dec), 7);
}

TEST(VariableBase, TypingKeepsHexDigitsAndTheSuffix) {
    EXPECT_EQ(VariableBaseKey('a'), 'A');
    EXPECT_EQ(VariableBaseKey('7'), '7');
    EXPECT_EQ(VariableBaseKey('F'), 'F');
    // The suffix letters are refused as typed keys too; WithBaseSuffix is what adds them.
    for (const char refused : {'g', 'h', 'o', ' ', '-'}) EXPECT_FALSE(VariableBaseKey(refused)) << refused;
    EXPECT_EQ(WithBaseSuffix("", CodeLanguage::Dec), "o");
    EXPECT_EQ(WithBaseSuffix("12", CodeLanguage::Asm51), "12h");
    EXPECT_EQ(WithBaseSuffix("12h", CodeLanguage::Asm51), "12h");
    // Only the language's own suffix counts as present, so a leftover h stays in the text and the
    // o follows it.
    EXPECT_EQ(WithBaseSuffix("12h", CodeLanguage::Dec), "12ho");
}

TEST(CheckCodeFields, RefusalsComeInTheOrderOfTheFields) {
    const auto fields = [](std::vector<int> in, std::vector<int> out, CodeLanguage language, const char* tick,
                           const char* base) {
        return CodeFields{std::move(in), std::move(out), language, tick, base, false};
    };
    // Rows carry further wrong fields after the one they test. The first has a point on both sides
    // and also a bad tick, and must report the points; the Asm51 row with 0,1 also has a bad
    // address, and must report the tick.
    const struct {
        CodeFields fields;
        const char* message;
        CodeField focus;
    } cases[] = {
        {fields({0, 1}, {1}, CodeLanguage::C, "x", "x"), "Начало и конец контура не должны совпадать.",
         CodeField::None},
        {fields({}, {1}, CodeLanguage::C, "x", "x"), "Следует пометить хоть одну входную точку!", CodeField::None},
        {fields({0}, {}, CodeLanguage::C, "x", "x"), "Следует пометить хоть одну выходную точку!", CodeField::None},
        {fields({0}, {1}, CodeLanguage::Asm51, "0,1", "x"), "Неверный числовой формат!", CodeField::Tick},
        {fields({0}, {1}, CodeLanguage::Asm51, "1e-11", "x"), "Недопустимое значение параметра!", CodeField::Tick},
        {fields({0}, {1}, CodeLanguage::Asm51, "0.01", "x"), "Неверный адрес блока переменных!", CodeField::Base},
        {fields({0}, {1}, CodeLanguage::Dec, "0.01", "9o"), "Неверный адрес блока переменных!", CodeField::Base},
    };
    for (const auto& c : cases) {
        const CodeFieldsCheck check = CheckCodeFields(c.fields);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus) << c.message;
    }
    // The tick refused for Asm51 above passes for C, and the empty address does not matter there.
    EXPECT_EQ(CheckCodeFields(fields({0}, {1}, CodeLanguage::C, "1e-11", "")).tick, 1e-11);
}

TEST(CheckCodeFields, AcceptedFieldsMakeTheRequest) {
    // The points are given as 2, 0 to show that their order is kept and not sorted, and the tick
    // has an exponent with leading zeros.
    CodeFieldsCheck check = CheckCodeFields({{2, 0}, {1}, CodeLanguage::Asm96, "1E-0003", "0100h", true});
    EXPECT_EQ(check.message, "");
    EXPECT_EQ(check.request.inputPoints, (std::vector<int>{2, 0}));
    EXPECT_EQ(check.request.outputPoints, std::vector<int>{1});
    EXPECT_EQ(check.request.tick, 1e-3);
    EXPECT_EQ(check.request.base, 0x100);
    EXPECT_FALSE(check.request.is386);  // the switch belongs to the 80x86 writer

    // Without a variable block the address text is not read and the language's default stands.
    check = CheckCodeFields({{0}, {1}, CodeLanguage::Asm86, "0.01", "junk", true});
    EXPECT_EQ(check.message, "");
    EXPECT_FALSE(check.request.base);
    EXPECT_TRUE(check.request.is386);
}

TEST(OfferedCodeFileName, NameUpToTheFirstDotAndTheExtension) {
    EXPECT_EQ(OfferedCodeFileName("Default", CodeLanguage::Pascal), "Default.pas");
    // The folder is removed before the first dot is looked for; otherwise my.dir would cut the
    // name. From ctl.x.pas only ctl remains.
    EXPECT_EQ(OfferedCodeFileName("/home/u/my.dir/ctl.x.pas", CodeLanguage::C), "ctl.c");
    EXPECT_EQ(OfferedCodeFileName("ctl.c", CodeLanguage::Dec), "ctl.tdr");
}

}  // namespace
}  // namespace mivo
