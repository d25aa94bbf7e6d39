// The generated C and Pascal controllers of every contour, compiled by gcc and Free Pascal, fed the
// inputs that `mivo-batch run` of the same contour recorded, and compared with its outputs at every tick.
// Every contour's first sample already agrees: the block variables start at zero and the state
// variables at the values the blocks reset to, as the simulation starts.
#include "contours.h"
#include "process_runner.h"

#include "blocks/block_library.h"
#include "model/number_text.h"
#include "platform/code_page.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

namespace mivo::codegentest {
namespace {

// The controllers compute in single precision (2^-24 is 6e-8), which the differentiators' 1 / dt of 100
// magnifies.
constexpr double kTolerance = 2e-5;

// One case of a test. Its position in the vector is the case number that WriteInputs writes, the
// driver switches on and Compare reads back, so all of them have to get the same vector in the
// same order.
struct Prepared {
    Contour contour;
    Simulation simulation;
};

class CompileAndRun : public ::testing::Test {
protected:
    void SetUp() override { InstallBlockLibrary(); }

    // Generates every contour into `dir` as name + "." + extension and simulates it.
    std::vector<Prepared> Prepare(CodeLanguage language, const TemporaryDirectory& dir) {
        std::vector<Prepared> prepared;
        // The vector that AllContours returns lives until the loop ends, so each contour can be
        // moved into the result once its name has been used for the last time.
        for (Contour& contour : AllContours()) {
            auto schema = BuildSchema(contour);
            Simulation simulation = RunWithBatch(*schema, contour, dir.path());
            // The file has to bear the contour's name: the C driver includes it by that name, and
            // Free Pascal looks for a unit in a file named after it.
            const std::string file = contour.name + "." + std::string(LanguageExtension(language));
            const GeneratedCode code = GenerateControllerCode(*schema, RequestFor(contour, language, file));
            // ASSERT cannot be used in a function that returns a value, so a failed generation is
            // recorded and the loop goes on to the remaining contours. The fault is described only
            // when there are no messages.
            EXPECT_TRUE(code.ok()) << contour.name << ": "
                                   << (code.messages.empty() ? code.fault.Describe() : code.messages[0]);
            WriteFile(dir.File(file), code.text);
            prepared.push_back({std::move(contour), std::move(simulation)});
        }
        return prepared;
    }

    // One line per case and step: the case number and the inputs.
    static void WriteInputs(const std::vector<Prepared>& cases, const std::string& path) {
        std::ostringstream data;
        for (std::size_t k = 0; k < cases.size(); ++k)
            for (const auto& step : cases[k].simulation.inputs) {
                // A one-input step of case 0 with the input 0.5 becomes the line "0 0.5". The
                // count of numbers differs between cases, so the driver has to read the case
                // number first to know how many follow.
                data << k;
                for (const double x : step) data << ' ' << FormatShortest(x);
                data << '\n';
            }
        WriteFile(path, data.str());
    }

    // Reads the driver's lines back (case number and outputs) and compares them with the simulation.
    static void Compare(const std::vector<Prepared>& cases, const std::string& results) {
        std::istringstream lines(results);
        // Each case has its own step counter, so lines of different cases could be mixed; only the
        // order within a case matters.
        std::vector<std::size_t> step(cases.size(), 0);
        std::vector<bool> reported(cases.size(), false);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::size_t k = 0;
            fields >> k;
            // A failed ASSERT leaves Compare at once, so after a bad case number the remaining
            // lines are not compared.
            ASSERT_LT(k, cases.size()) << line;
            const Prepared& c = cases[k];
            // Catches more lines for a case than the simulation has samples; too few are found by
            // the loop at the end.
            ASSERT_LT(step[k], c.simulation.outputs.size()) << c.contour.name;
            const std::vector<double>& expected = c.simulation.outputs[step[k]];
            for (std::size_t j = 0; j < expected.size(); ++j) {
                // Declared inside the loop so that a missing column cannot pass with the text of
                // the previous one.
                std::string text;
                fields >> text;
                const auto value = ReadNumber(text);
                ASSERT_TRUE(value) << c.contour.name << ": " << line;
                // The limit is absolute near zero and relative for large values: 2e-5 for an
                // expected 0 and 2e-4 for an expected 9. Only the first deviation of a case is
                // reported, but its steps are still counted, so the check for missing samples
                // stays valid.
                if (!reported[k] && std::fabs(*value - expected[j]) > kTolerance * (1 + std::fabs(expected[j]))) {
                    ADD_FAILURE() << c.contour.name << " output " << j << " at step " << step[k] << ": generated "
                                  << *value << ", simulated " << expected[j];
                    reported[k] = true;
                }
            }
            ++step[k];
        }
        for (std::size_t k = 0; k < cases.size(); ++k)
            EXPECT_EQ(step[k], cases[k].simulation.outputs.size()) << cases[k].contour.name << ": samples missing";
    }

    // Returns an empty path after recording the failure. The caller has to assert on it, since an
    // EXPECT does not stop the test.
    static std::string Tool(const std::string& name) {
        const std::string path = FindOnPath(name);
        EXPECT_FALSE(path.empty()) << name << " is not installed (scripts/setup-deps installs it)";
        return path;
    }

    testing::ScriptedUserInterface ui;
};

// Writes a C++ program that includes each generated C source in a namespace of its own, because
// they all define Initialization and Controller. The standard header comes first, so that its
// declarations stay outside those namespaces.
std::string CDriver(const std::vector<Prepared>& cases) {
    std::ostringstream out;
    out << "#include <cstdio>\n";
    for (const Prepared& c : cases)
        out << "namespace " << c.contour.name << " {\n#include \"" << c.contour.name << ".c\"\n}\n";
    out << "int main(int argc, char** argv) {\n"
           "  if (argc != 3) return 2;\n"
           "  FILE* in = std::fopen(argv[1], \"r\");\n"
           "  FILE* out = std::fopen(argv[2], \"w\");\n"
           "  if (!in || !out) return 2;\n";
    // Each controller is initialized once, before the first input line. Its state then carries
    // over from line to line, which is why the whole run has to happen in one process.
    for (const Prepared& c : cases) out << "  " << c.contour.name << "::Initialization();\n";
    out << "  int k;\n  while (std::fscanf(in, \"%d\", &k) == 1) {\n    switch (k) {\n";
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Contour& c = cases[k].contour;
        // Room for two inputs and two outputs; a contour with more would need larger arrays here
        // and more variables in the Pascal driver.
        out << "    case " << k << ": {\n      double x[2] = {0, 0};\n      float y[2] = {0, 0};\n";
        for (std::size_t n = 0; n < c.inputs.size(); ++n)
            out << "      if (std::fscanf(in, \"%lf\", &x[" << n << "]) != 1) return 3;\n";
        // Inputs go by value in single precision, then the addresses of the outputs. The contour
        // "sum" gives sum::Controller((float)x[0], (float)x[1], &y[0]).
        out << "      " << c.name << "::Controller(";
        for (std::size_t n = 0; n < c.inputs.size(); ++n) out << "(float)x[" << n << "], ";
        for (std::size_t j = 0; j < c.outputs.size(); ++j) out << (j ? ", " : "") << "&y[" << j << "]";
        out << ");\n      std::fprintf(out, \"%d";
        // Nine significant digits are enough to identify a 32-bit float exactly, so printing adds
        // no error to the comparison.
        for (std::size_t j = 0; j < c.outputs.size(); ++j) out << " %.9g";
        out << "\\n\", k";
        for (std::size_t j = 0; j < c.outputs.size(); ++j) out << ", (double)y[" << j << "]";
        out << ");\n      break;\n    }\n";
    }
    // The exit code tells what went wrong: 2 for arguments or files, 3 for a missing input, 4 for
    // an unknown case number. The test asserts that it is 0 before reading the results.
    out << "    default: return 4;\n    }\n  }\n  std::fclose(out);\n  return 0;\n}\n";
    return out.str();
}

TEST_F(CompileAndRun, GeneratedCAgreesWithTheSimulation) {
    const std::string gcc = Tool("gcc"), gxx = Tool("g++");
    ASSERT_FALSE(gcc.empty() || gxx.empty());
    TemporaryDirectory dir;
    const std::vector<Prepared> cases = Prepare(CodeLanguage::C, dir);

    // Each source on its own is strict C; all of them in one compiler run.
    std::vector<std::string> check{gcc,       "-std=c99",     "-pedantic", "-Wall", "-Wextra", "-Wno-unused-parameter",
                                   "-Werror", "-fsyntax-only"};
    for (const Prepared& c : cases) check.push_back(c.contour.name + ".c");
    // This run is needed besides the build below, where g++ compiles the same sources as C++ and
    // so does not show whether they are valid C.
    const ProgramRun syntax = RunProgram(check, dir.path());
    ASSERT_EQ(syntax.status, 0) << syntax.output;

    // The driver holds every controller in a namespace of its own, so one build runs them all.
    WriteFile(dir.File("driver.cpp"), CDriver(cases));
    const ProgramRun build = RunProgram({gxx, "-O1", "-o", "driver", "driver.cpp"}, dir.path());
    ASSERT_EQ(build.status, 0) << build.output;
    WriteInputs(cases, dir.File("inputs.txt"));
    // The driver is named through dir.File, while its two arguments are relative to the working
    // folder passed last.
    const ProgramRun run = RunProgram({dir.File("driver"), "inputs.txt", "outputs.txt"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    Compare(cases, ReadFile(dir.File("outputs.txt")));
}

// Writes the Pascal counterpart of CDriver. Each controller is a unit, and the unit name before
// the dot selects the right Initialization or Controller among those that share the name.
std::string PascalDriver(const std::vector<Prepared>& cases) {
    std::ostringstream out;
    out << "program driver;\nuses ";
    for (std::size_t k = 0; k < cases.size(); ++k) out << (k ? ", " : "") << cases[k].contour.name;
    // The outputs are passed to Controller without taking an address, as variable parameters,
    // whose type must match exactly; hence y0 and y1 are single. The inputs may be double.
    out << ";\nvar f, g: text; k: integer; x0, x1: double; y0, y1: single;\nbegin\n"
           "  assign(f, paramstr(1)); reset(f);\n  assign(g, paramstr(2)); rewrite(g);\n";
    for (const Prepared& c : cases) out << "  " << c.contour.name << ".Initialization;\n";
    out << "  while not eof(f) do begin\n    read(f, k);\n    case k of\n";
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Contour& c = cases[k].contour;
        // For case 0, "gain", this writes: 0: begin read(f, x0); gain.Controller(x0, y0);
        // writeln(g, k, ' ', y0); end;
        out << "      " << k << ": begin read(f";
        for (std::size_t n = 0; n < c.inputs.size(); ++n) out << ", x" << n;
        out << "); " << c.name << ".Controller(";
        for (std::size_t n = 0; n < c.inputs.size(); ++n) out << "x" << n << ", ";
        for (std::size_t j = 0; j < c.outputs.size(); ++j) out << (j ? ", " : "") << "y" << j;
        out << "); writeln(g, k";
        // Pascal writes a real without a format in exponent form and may pad it with blanks;
        // Compare splits on white space, so the padding does no harm.
        for (std::size_t j = 0; j < c.outputs.size(); ++j) out << ", ' ', y" << j;
        out << "); end;\n";
    }
    // readln takes the rest of the line with its end. Without it the last line break would still
    // be unread, eof would be false, and the loop would run once more without data.
    out << "    end;\n    readln(f);\n  end;\n  close(g);\nend.\n";
    return out.str();
}

TEST_F(CompileAndRun, GeneratedPascalAgreesWithTheSimulation) {
    const std::string fpc = Tool("fpc");
    ASSERT_FALSE(fpc.empty());
    TemporaryDirectory dir;
    const std::vector<Prepared> cases = Prepare(CodeLanguage::Pascal, dir);
    WriteFile(dir.File("driver.pas"), PascalDriver(cases));
    // Turbo Pascal mode; the units are compiled as the program uses them.
    const ProgramRun build = RunProgram({fpc, "-Mtp", "-O1", "-v0", "-FE.", "-Fu.", "driver.pas"}, dir.path());
    ASSERT_EQ(build.status, 0) << build.output;
    WriteInputs(cases, dir.File("inputs.txt"));
    const ProgramRun run = RunProgram({dir.File("driver"), "inputs.txt", "outputs.txt"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    Compare(cases, ReadFile(dir.File("outputs.txt")));
}

}  // namespace
}  // namespace mivo::codegentest
