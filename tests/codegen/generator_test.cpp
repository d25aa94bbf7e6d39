// The generator's refusals and repaired faults, the Pascal unit of a single gain line by line, unit
// names and the number images of the assembly targets.
#include "contours.h"

#include "blocks/block_library.h"
#include "codegen/dec_emitter.h"
#include "codegen/target_numbers.h"
#include "codegen/unit_name.h"
#include "platform/code_page.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace mivo::codegentest {
namespace {

// Each contour here goes through the generator, and the result is compared with expected text,
// messages, warnings or byte counts. A TEST_F case hands a Contour to Generate, which builds a
// schema, fills a request, lets the case alter it and returns the GeneratedCode; Text then makes
// its CP866 text comparable with the UTF-8 literals. SetUp installs the block library before each
// of these cases builds its schema. The plain TEST cases at the end need neither a schema nor the
// library: they call the unit name and number functions directly and drive a DecEmitter by hand.
class Generator : public ::testing::Test {
protected:
    void SetUp() override { InstallBlockLibrary(); }

    static GeneratedCode Generate(const Contour& contour, const std::function<void(CodeRequest&)>& change = {},
                                  CodeLanguage language = CodeLanguage::C) {
        auto schema = BuildSchema(contour);
        CodeRequest request = RequestFor(contour, language, contour.name);
        // The change runs last, so it can override whatever RequestFor filled in; an empty
        // std::function tests false and is skipped, since calling it would throw.
        if (change) change(request);
        return GenerateControllerCode(*schema, request);
    }

    static std::string Text(const GeneratedCode& code) { return ToUtf8(CodePage::Cp866, code.text); }

    testing::ScriptedUserInterface ui;
};

TEST_F(Generator, PascalUnitOfOneGain) {
    Contour contour = Chain("ctl", {6}, {{2}});
    const GeneratedCode code = Generate(
        contour, [](CodeRequest& r) { r.fileName = "C:\\work\\ctl.pas"; }, CodeLanguage::Pascal);
    ASSERT_TRUE(code.ok());
    // The first LF must sit right after the first CR LF's CR. A bare LF earlier in the text makes
    // the left side smaller, and a text without line ends fails too, because npos differs from
    // npos + 1. Later line ends are covered by the literals below.
    EXPECT_EQ(code.text.find("\n"), code.text.find("\r\n") + 1) << "CR LF line ends";
    const std::string text = Text(code);
    EXPECT_NE(text.find("{ Расчитано для такта работы 0.010 сек }\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nUnit ctl;\r\ninterface\r\n"), std::string::npos);
    // For gain 2 the block variable first takes the input, is then multiplied in place, and only
    // then goes to the output. The literal runs to the end of the unit, so stray text after "End."
    // fails the comparison.
    const std::string tail =
        "  Procedure Controller(Input0 : Float; var Output0 : Float); { функция контроллера }\r\n"
        "\r\nImplementation\r\n\r\nvar Propor0:Float;\r\n"
        "\r\n{ Инициация }\r\nProcedure initialization;\r\nBegin\r\nEnd; { Initialization }\r\n\r\n"
        "Procedure Controller;\r\nBegin\r\n  { Propor0 }\r\n  Propor0 := Input0;\r\n  Propor0 := Propor0 * 2;\r\n"
        "  Output0 := Propor0;\r\nEnd; { Controller }\r\n\r\nEnd.\r\n";
    // Guards the unsigned subtraction below: with a shorter text it would wrap to a huge position
    // and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(Generator, RefusesWhatItCannotWrite) {
    // Each row changes one thing that must stop generation and names the message expected first.
    // For example, a QBasic step of 4e-6 is 0.000004, which rounds to 0.00000 at five decimals.
    const struct {
        const char* what;
        Contour contour;
        std::function<void(CodeRequest&)> change;
        CodeLanguage language;
        const char* message;
    } cases[] = {
        // The delay would become a gain and the sensor an integrator: neither means what the block does.
        {"delay link", Chain("d", {12}, {}), {}, CodeLanguage::C, "Блок \"Звено задержки\" не генерирует кода!"},
        {"speed sensor",
         Chain("s", {39}, {}),
         {},
         CodeLanguage::C,
         "Блок \"Инкрементный датчик скорости\" не генерирует кода!"},
        {"no template", Chain("f", {43}, {}), {}, CodeLanguage::C, "Блок \"Ф-ция sin(x)\" не генерирует кода!"},
        // A step printed as 0.00000 would never end the demonstration loop.
        {"QBasic step", Chain("q", {6}, {{1}}), [](CodeRequest& r) { r.tick = 4e-6; }, CodeLanguage::QBasic,
         "Недопустимое значение параметра!"},
        {"tick", Chain("t", {6}, {{1}}), [](CodeRequest& r) { r.tick = 1e-11; }, CodeLanguage::C,
         "Недопустимое значение параметра!"},
        // A pulse of 2^24 ticks and more: single precision cannot count it down.
        {"pulse ticks",
         Chain("o", {81}, {{200000, 0, 1, 0.5}}),
         {},
         CodeLanguage::C,
         "Недопустимое значение параметра!"},
        // No language reads the names of values that are not finite as numbers.
        {"infinite gain",
         Chain("g", {6}, {{std::numeric_limits<double>::infinity()}}),
         {},
         CodeLanguage::Pascal,
         "Недопустимое значение параметра!"},
        {"same point", Chain("p", {6}, {{1}}), [](CodeRequest& r) { r.outputPoints = {0}; }, CodeLanguage::C,
         "Начало и конец контура не должны совпадать."},
        {"no input", Chain("i", {6}, {{1}}), [](CodeRequest& r) { r.inputPoints.clear(); }, CodeLanguage::C,
         "Следует пометить хоть одну входную точку!"},
        {"no output", Chain("o", {6}, {{1}}), [](CodeRequest& r) { r.outputPoints.clear(); }, CodeLanguage::C,
         "Следует пометить хоть одну выходную точку!"},
        // Offsets past the address field would wrap onto other variables.
        {"8051 block",
         Chain("b", std::vector<int>(80, 6), {}),
         {},
         CodeLanguage::Asm51,
         "Блок переменных не помещается в адресное пространство процессора!"},
        {"8096 block",
         Chain("b", std::vector<int>(60, 6), {}),
         {},
         CodeLanguage::Asm96,
         "Блок переменных не помещается в адресное пространство процессора!"},
        {"DEC block", Chain("b", {6, 6}, {}), [](CodeRequest& r) { r.base = 0xFFE0; }, CodeLanguage::Dec,
         "Блок переменных не помещается в адресное пространство процессора!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GeneratedCode code = Generate(c.contour, c.change, c.language);
        EXPECT_FALSE(code.ok());
        // Fatal, because front() on an empty vector is undefined. It also ends the whole test, so
        // the rows after a failing one are not tried.
        ASSERT_FALSE(code.messages.empty());
        EXPECT_EQ(code.messages.front(), c.message);
    }
}

// A warning is not a refusal: ok() stays true and the message goes to warnings instead of
// messages.
TEST_F(Generator, WarnsWhenThe8051BlockReachesTheSpecialRegisters) {
    const GeneratedCode code = Generate(Chain("w", std::vector<int>(20, 6), {}), {}, CodeLanguage::Asm51);
    EXPECT_TRUE(code.ok());
    // Three bytes for each of 23 variables make 69. A block of that size touches 80h (128) as soon
    // as it starts at 3Ch (60) or above, since 60 + 68 = 128.
    EXPECT_EQ(code.variableBytes, 3 * (2 + 1 + 20));  // Input0, Output0, AccFIX and the gains
    ASSERT_EQ(code.warnings.size(), 1u);
    EXPECT_EQ(code.warnings[0], "Блок переменных \"залез\" в область регистров специальных функция (80h..FFh)!");
}

TEST_F(Generator, ControllerWithoutResolvedInputsHasNoEmptyParameter) {
    // Point A lies on a line that no block drives, so the controller has no inputs.
    Contour contour{"lonely", "0 lR 6 lR\n. . . .\nlR . . .", {{2, 0, {3}}}, {{0, 0, 2}}, {{1, 3, 0}}};
    for (const CodeLanguage language : {CodeLanguage::C, CodeLanguage::Pascal}) {
        const std::string text = Text(Generate(contour, {}, language));
        // The three patterns cover a missing name at the start of a list, a missing name before a
        // Pascal type, and a gap between two parameters.
        EXPECT_EQ(text.find("(,"), std::string::npos) << text;
        EXPECT_EQ(text.find("( :"), std::string::npos) << text;
        EXPECT_EQ(text.find(", ,"), std::string::npos) << text;
    }
}

TEST_F(Generator, GeneratingTwiceGivesTheSameText) {
    const Contour contour = AllContours().back();
    // Each call builds its own schema and request, so anything carried over from the first run,
    // such as a running label number, would show up as a difference.
    EXPECT_EQ(Generate(contour).text, Generate(contour).text);
}

TEST(UnitName, IsTheFileNameMadeAnIdentifier) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\work\\ctl.pas", "ctl"}, {"/home/u/my.dir/ctl.pas", "ctl"}, {"abcdefghijklmnop.pas", "abcdefghijkl"},
        {"1st-try.pas", "_1st_try"},  {"my ctl.pas", "my_ctl"},          {"/tmp/.pas", "Default"},
    };
    // The name is the last path component up to its extension, cut to 12 characters: the 16
    // letters a to p end at l. Characters not allowed in an identifier become underscores, a
    // leading digit gets one in front, and a name with nothing before the dot falls back to
    // Default. A dot in a directory name, as in my.dir, must not end the name early.
    for (const auto& c : cases) EXPECT_EQ(UnitNameFromPath(c.path), c.name) << c.path;
}

TEST(TargetNumbers, ImagesOfTheAssemblyFormats) {
    // The arguments are the value, the fraction bits and the total width: 1.5 * 256 = 384 = 180h.
    // Negative values come out in two's complement, so -1 gives -256, which is FFFF00h in 24 bits.
    EXPECT_EQ(FixImage(1.5, 8, 24), 0x000180u);
    EXPECT_EQ(FixImage(-1, 8, 24), 0xFFFF00u);
    EXPECT_EQ(FixImage(1.5, 16, 32), 0x00018000u);
    EXPECT_EQ(FixImage(0.5 / 256, 8, 24), 0u);                                          // ties to even
    // The two values differ by a multiple of 2^32, so their low 32 bits agree (both 10000000h).
    // The second one scaled by 65536 is about -6.5e19, beyond a 64-bit integer, so converting
    // before cutting to the width would overflow.
    EXPECT_EQ(FixImage(1e12, 16, 32), FixImage(1e12 - 4294967296.0 * 232830, 16, 32));  // cut to the width
    EXPECT_EQ(SingleImage(1), 0x3F800000u);
    EXPECT_EQ(HexDigits(0x3F800000u, 8), "3F800000");
    // 24576 = 6 * 4096, which is 60000 in octal; the leading zero is padding to six digits.
    EXPECT_EQ(OctalDigits(24576, 6), "060000");
}

TEST(DecWriter, NegationAndComparisonKeepTheirRegistersHonest) {
    DecEmitter dec(EmitterSettings{});
    dec.BeginController();
    dec.baseName = "X0";
    dec.Negate("");
    dec.Assign("Y", "");  // X0 changed in memory: R0:R1 must be loaded again
    dec.IfCompare("", ">", "1", false);
    const std::string text = ToUtf8(CodePage::Cp866, dec.Text());
    // Starts at the first FSUB, the one written by Negate, so a load of X0 that came before the
    // negation cannot satisfy the check.
    const std::string afterNegation = text.substr(text.find("\tFSUB\tR4"));
    EXPECT_NE(afterNegation.find("\tMOV\tR0,X0\r\n"), std::string::npos) << text;
    // The jump tests the difference, kept in R2 while a is restored.
    const std::string comparison = text.substr(text.rfind("\tFSUB\tR4"));
    // The branch is the inverse of the condition: for "> 1" it leaves with JLE when the difference
    // is zero or negative. Every MOV sets the condition codes anew, so the flags of FSUB are lost
    // while X0 is restored; TST on the saved high word, which carries the sign, brings them back
    // right before the jump.
    EXPECT_EQ(comparison,
              "\tFSUB\tR4\r\n\tMOV\tR2,X0\r\n\tMOV\tX0,R0\r\n\tMOV\tX0+2,R1\r\n\tTST\tR2\r\n\tJLE\tL0\r\n\r\n");
}

}  // namespace
}  // namespace mivo::codegentest
