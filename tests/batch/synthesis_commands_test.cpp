// mivo-batch iochar, synth, simplify and regulator end to end: golden outputs, the new projects read
// back, derived again with tf and run with run, and the faults and usage errors.
#include "batch/synthesis_commands.h"

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/tf_command.h"
#include "blocks/block_library.h"
#include "model/error_state.h"
#include "model/part.h"
#include "model/project_file.h"
#include "support/schema_drawing.h"

#include "batch_command_test.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

// Runs the commands that build or describe a structure, and checks both what they print and the
// projects they write. Project draws a chain of links as the input contour, and PolynomialForm
// runs tf on a project so that structures can be compared by their transfer function instead of
// block by block. Several tests go round the circle: a command writes a project, tf or run reads
// it again. Each call of Batch replaces the text in out and err, so a test has to check the output
// of one command before it starts the next.
class SynthesisCommandsTest : public BatchCommandTest {
protected:
    // The links in a row from a constant generator, A on its line and B after the last link.
    std::string Project(const std::vector<std::pair<int, std::vector<double>>>& links) {
        // The chain alternates blocks and lines: the generator in column 0, its line in column 1,
        // link i in column 2 + 2i and a line after each link.
        std::string drawing = "0 lR";
        for (const auto& link : links) drawing += " " + std::to_string(link.first) + " lR";
        auto schema = testing::DrawSchema(drawing);
        for (std::size_t i = 0; i < links.size(); ++i) {
            // The cast is to a reference, so a cell holding some other kind of part throws and
            // fails the test instead of being written to.
            auto& block = dynamic_cast<ParamBlock&>(*schema->At(static_cast<int>(2 + 2 * i), 0));
            // Only the leading parameters are set; those not listed keep the values the block was
            // created with.
            for (std::size_t p = 0; p < links[i].second.size(); ++p) block.params[p] = links[i].second[p];
        }
        testing::MarkPoint(*schema, 0, 1, 0);
        // The line after the last link: with three links, in columns 2, 4 and 6, B lands in column
        // 7.
        testing::MarkPoint(*schema, 1, static_cast<int>(1 + 2 * links.size()), 0);
        const std::string path = Path("contour.mv");
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(WriteProject(*schema, path));
        return path;
    }

    // The first line of `tf` for a written project.
    std::string PolynomialForm(const std::string& project) {
        EXPECT_EQ(Batch({"tf", project, "A", "B"}), kExitOk) << err.str();
        return out.str().substr(0, out.str().find('\n'));
    }
};

TEST_F(SynthesisCommandsTest, SynthWritesAProjectThatDerivesAndRuns) {
    const std::string project = Path("pid.mv");
    // (s+1)(s+2)/s divides out to 3 + 2/s + s, which gives the three parallel links below with
    // gains 3, 2 and 1.
    ASSERT_EQ(Batch({"synth", "(s+1)*(s+2)/s", project}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "column 3, row 0: 6 Пропорциональное звено: Коэф.усиления K = 3\n"
              "column 3, row 1: 7 Интегральное звено: Коэф.усиления K = 2; Начал.усл. = 0\n"
              "column 5, row 1: 1 Положительный сумматор\n"
              "column 3, row 2: 8 Дифференциальное звено: Коэф.усиления K = 1\n"
              "view point A: column 1, row 1\n"
              "view point B: column 6, row 1\n");
    EXPECT_EQ(PolynomialForm(project), "WAB(s)=(s^2+3*s+2)/(s)");
    // Only the header row is checked; the point is that the written project loads and can be
    // simulated.
    ASSERT_EQ(Batch({"run", project, "--end", "0.05"}), kExitOk) << err.str();
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "t,A,B");
}

// A transfer function of 1 needs no link, yet this counts as success and the project file is still
// written.
TEST_F(SynthesisCommandsTest, SynthOfOneIsAnEmptySchema) {
    ASSERT_EQ(Batch({"synth", "1", Path("one.mv")}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "no blocks: W(s) = 1\n");
    EXPECT_TRUE(fs::exists(Path("one.mv")));
}

TEST_F(SynthesisCommandsTest, SimplifyKeepsTheDelayAndTheNonlinearPart) {
    // The gain may move between links but its product stays: 3 on the lag and 1 on the delay
    // become 2 and 1.5. The dead zone stays in front of the linear links.
    const std::string contour = Project({{20, {0.2}}, {10, {2, 3}}, {12, {0.5, 1}}});
    const std::string project = Path("simple.mv");
    ASSERT_EQ(Batch({"simplify", contour, "A", "B", project}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "column 2, row 1: 20 Зона нечувствительности: Величина зоны нечувствительности d = 0.2\n"
              "column 4, row 1: 12 Звено задержки: Временя задержки T = 0.5; Коэф.усиления = 1.5\n"
              "column 6, row 1: 10 Апериодическое звено: Постоян.времени T = 2; Коэф.усиления K = 2; Начал.усл. = 0\n"
              "view point A: column 1, row 1\n"
              "view point B: column 7, row 1\n");
    // Each call returns its own copy of the line, so it does not matter which of the two runs
    // first.
    EXPECT_EQ(PolynomialForm(project), PolynomialForm(contour));
    ASSERT_EQ(Batch({"run", project, "--end", "1"}), kExitOk) << err.str();
}

TEST_F(SynthesisCommandsTest, RegulatorOfALag) {
    // The plant is 1/(s+1). With t = 0.1 the regulator is 10 + 10/s = 10(s+1)/s, which cancels the
    // lag and leaves 10/s = 1/(0.1s) in the open loop.
    const std::string contour = Project({{10, {1, 1}}});
    const std::string project = Path("regulator.mv");
    ASSERT_EQ(Batch({"regulator", contour, "A", "B", "--t", "0.1", project}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "column 5, row 0: 6 Пропорциональное звено: Коэф.усиления K = 10\n"
              "column 2, row 1: 2 Отрицательный сумматор\n"
              "column 5, row 1: 7 Интегральное звено: Коэф.усиления K = 10; Начал.усл. = 0\n"
              "column 7, row 1: 1 Положительный сумматор\n"
              "view point A: column 1, row 1\n"
              "view point B: column 8, row 1\n");
    ASSERT_EQ(Batch({"run", project, "--end", "0.1"}), kExitOk) << err.str();
}

TEST_F(SynthesisCommandsTest, FaultsAndRefusals) {
    // p.mv is not written by this test, so the cases naming it are refused on their arguments
    // alone. Among the synth cases, 1/(s-1) has its pole at +1, 1/(s^2-s+1) has poles with real
    // part 0.5, and 1e308*1e308 overflows a double.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;  // found in stderr
    } cases[] = {
        {{"synth", "s^", "x.mv"}, kExitUsage, "Ошибка в выражении!"},
        {{"synth", "1/(s-1)", "x.mv"}, kExitModelFault, "error 33: Синтез невозможен, т.к. контур неустойчив."},
        {{"synth", "s-1", "x.mv"}, kExitModelFault, "error 32: Невозможно синтезировать структуру."},
        {{"synth", "1/(s^2-s+1)", "x.mv"}, kExitModelFault, "error 33"},
        {{"synth", "1e308*1e308/(s+1)", "x.mv"}, kExitModelFault, "error 18"},
        {{"regulator", "p.mv", "A", "B", "--t", "0.00001", "x.mv"}, kExitUsage, "Недопустимое значение параметра!"},
        {{"regulator", "p.mv", "A", "B", "--t", "1,5", "x.mv"}, kExitUsage, "Неверный числовой формат!"},
        {{"simplify", "p.mv", "A", "A", "x.mv"}, kExitUsage, "Начало и конец контура не должны совпадать."},
        {{"iochar", "p.mv", "A", "B", "--xmax"}, kExitUsage, "--xmax needs a value"},
        {{"iochar", "p.mv", "A", "B", "--points", "A"}, kExitUsage, "unknown option --points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = c.args;
        // x.mv stands for the output project and is moved into the scratch directory, where its
        // absence can be checked.
        for (std::string& arg : args)
            if (arg == "x.mv") arg = Path("x.mv");
        EXPECT_EQ(Batch(args), c.status);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // A refused command must not leave a project behind, not even an empty one.
        EXPECT_FALSE(fs::exists(Path("x.mv")));
    }
}

TEST_F(SynthesisCommandsTest, RegulatorRefusesADelayedPlant) {
    // Cancelling a delay of 0.5 s would take a link that answers before its input arrives, so the
    // plant is refused even though its lag alone could be handled.
    const std::string contour = Project({{12, {0.5, 1}}, {10, {1, 1}}});
    EXPECT_EQ(Batch({"regulator", contour, "A", "B", "--t", "0.1", Path("x.mv")}), kExitModelFault);
    EXPECT_NE(err.str().find("Регулятор не может скомпенсировать запаздывание объекта"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("error 32"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(Path("x.mv")));
}

TEST_F(SynthesisCommandsTest, IocharWritesThePointTable) {
    const std::string contour = Project({{20, {0.1}}});
    // From -1 to 1 by 0.5 makes 2 / 0.5 + 1 = 5 points. The dead zone of 0.1 takes that much off
    // the magnitude, so 1 gives 0.9 and 0 stays 0.
    ASSERT_EQ(Batch({"iochar", contour, "A", "B", "--xmax", "1", "--step", "0.5"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "-1.00000000000000E+0000 -9.00000000000000E-0001\r\n"
              "-5.00000000000000E-0001 -4.00000000000000E-0001\r\n"
              " 0.00000000000000E+0000  0.00000000000000E+0000\r\n"
              " 5.00000000000000E-0001  4.00000000000000E-0001\r\n"
              " 1.00000000000000E+0000  9.00000000000000E-0001\r\n");

    const std::string table = Path("table.txt");
    ASSERT_EQ(Batch({"iochar", contour, "A", "B", "--out", table}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "points: 401\n");
    // Binary mode keeps the carriage returns, which the size check below counts.
    std::ifstream in(table, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A row is two numbers of 23 characters, a space and CR LF, 49 bytes in all; a positive number
    // has a space for its sign, so the width does not vary.
    EXPECT_EQ(text.size(), 401u * 49u);
    EXPECT_EQ(text.substr(0, 49), "-2.00000000000000E+0000 -1.90000000000000E+0000\r\n");

    // The range from -1e10 to 1e10 by 0.001 would make about 2e13 points, and is refused as a
    // usage error.
    EXPECT_EQ(Batch({"iochar", contour, "A", "B", "--xmax", "1e10", "--step", "0.001"}), kExitUsage);
    EXPECT_NE(err.str().find("Слишком много точек"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace mivo::batch
