// mivo-batch end to end on projects made from text drawings: arguments, CSV, info, convert, failures.
#include "batch/batch_commands.h"
#include "batch_command_test.h"
#include "blocks/block_library.h"
#include "example_projects.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/run_state.h"
#include "platform/file_io.h"
#include "platform/output_file.h"
#include "support/schema_drawing.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

// Feeds argument lists to the command line in-process and compares exit status, printed text and
// written files with exact expectations. Projects are drawn as text, given parameters and marked
// points, and saved to the fixture's folder; the commands then work from the file alone. Batch
// clears `out` and `err` before it runs, so a test has to check or copy them before its next call.
// The page length is a global that saving stores in the project, so GainProject sets it for the
// save and then puts it back.
class BatchTest : public BatchCommandTest {
protected:
    // K = 2 into a gain of 3 (A = 6) and, below, K = 2 alone (B = 2); step 0.1, page 0.5 s.
    std::string GainProject() {
        // Cells are separated by spaces: the top row has parts in columns 0 and 2 and wires in 1
        // and 3, the bottom row a part and a wire in columns 0 and 1. At and MarkPoint take the
        // column before the row.
        auto schema = testing::DrawSchema(
            "0 lR 6 lR\n"
            ". . . .\n"
            "0 lR . .");
        // The cast to a reference throws if the drawing puts something without parameters in this
        // cell, so a changed drawing fails here and not in a later comparison.
        dynamic_cast<ParamBlock&>(*schema->At(0, 0)).params[0] = 2.0;
        dynamic_cast<ParamBlock&>(*schema->At(2, 0)).params[0] = 3.0;
        dynamic_cast<ParamBlock&>(*schema->At(0, 2)).params[0] = 2.0;
        testing::MarkPoint(*schema, 0, 3, 0);
        testing::MarkPoint(*schema, 1, 1, 2);
        schema->step = 0.1;
        schema->autoStep = 0;
        endTime = 0.5;
        const std::string path = Path("gain.mv");
        EXPECT_TRUE(WriteProject(*schema, path));
        // With the global back at 10, a run that stops at 0.5 s must have taken the length from
        // the file.
        endTime = 10.0;
        return path;
    }
};

// The end of the page is excluded: 0.5 s at a step of 0.1 gives five rows, 0 to 0.4. Times are
// printed with enough digits to give the same double back, hence 0.30000000000000004 in the fourth
// row.
TEST_F(BatchTest, RunWritesOneRowPerStep) {
    const std::string project = GainProject();
    ASSERT_EQ(Batch({"run", project}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "t,A,B\n"
              "0,6,2\n"
              "0.1,6,2\n"
              "0.2,6,2\n"
              "0.30000000000000004,6,2\n"
              "0.4,6,2\n");

    // A point may be named in lower case, but the header still prints it in upper case.
    ASSERT_EQ(Batch({"run", project, "--points", "b", "--end", "0.2", "--pages", "2"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "t,B\n0,2\n0.1,2\n0.2,2\n0.30000000000000004,2\n");  // 0.2 s, then 0.2 s more

    // The step on the command line overrides the stored 0.1, while the page stays 0.5 s, so the
    // rows are 0 and 0.25. With --csv nothing goes to standard output.
    ASSERT_EQ(Batch({"run", project, "--step", "0.25", "--csv", Path("out.csv")}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "");
    const auto csv = ReadWholeFile(Path("out.csv"), 1 << 20);
    ASSERT_TRUE(csv);
    EXPECT_EQ(std::string(csv->begin(), csv->end()), "t,A,B\n0,6,2\n0.25,6,2\n");
}

// The spaced form is pinned to literal rows first; otherwise two runs that both ignored their
// options would still agree.
TEST_F(BatchTest, AValueAfterAnEqualsSignIsTheSameValue) {
    const std::string project = GainProject();
    ASSERT_EQ(Batch({"run", project, "--end", "0.2", "--points", "b", "--pages", "2"}), kExitOk) << err.str();
    const std::string spaced = out.str();
    EXPECT_EQ(spaced, "t,B\n0,2\n0.1,2\n0.2,2\n0.30000000000000004,2\n");
    ASSERT_EQ(Batch({"run", project, "--end=0.2", "--points=b", "--pages=2"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), spaced);

    ASSERT_EQ(Batch({"run", project, "--end=5", "--step=1", "--csv=" + Path("equals.csv")}), kExitOk) << err.str();
    ASSERT_EQ(Batch({"run", project, "--end", "5", "--step", "1", "--csv", Path("spaced.csv")}), kExitOk) << err.str();
    const auto equals = ReadWholeFile(Path("equals.csv"), 1 << 20);
    ASSERT_TRUE(equals);
    EXPECT_EQ(std::string(equals->begin(), equals->end()), "t,A,B\n0,6,2\n1,6,2\n2,6,2\n3,6,2\n4,6,2\n");
    EXPECT_EQ(equals, ReadWholeFile(Path("spaced.csv"), 1 << 20));
}

// A search with rfind from position 0 can match only at the start, so the help must begin with the
// usage of `run`.
TEST_F(BatchTest, HelpListsTheOptionsOfEveryCommand) {
    ASSERT_EQ(Batch({"--help"}), kExitOk);
    const std::string help = out.str();
    EXPECT_EQ(help.rfind("usage: mivo-batch run PROJECT.mv [--points A,C] [--end SECONDS]", 0), 0u) << help;
    for (const char* line : {"  --allow-plugins             load the plug-in libraries the project names\n",
                             "  --386                       x86 code for the 80386\n", "\nhodograph:\n  --popov "})
        EXPECT_NE(help.find(line), std::string::npos) << line;
    // Bad arguments print the usage lines alone.
    EXPECT_EQ(Batch({"run"}), kExitUsage);
    EXPECT_EQ(err.str().rfind("mivo-batch: run needs a project\nusage: mivo-batch run PROJECT.mv", 0), 0u) << err.str();
    // The two trailing spaces belong to the padding of the option table, so the usage lines may
    // still name --allow-plugins without failing this check.
    EXPECT_EQ(err.str().find("--allow-plugins  "), std::string::npos);
}

// The second generator sits in column 2, which is the cell the message must point to; the wire
// from column 1 runs into it.
TEST_F(BatchTest, ModelFaultPrintsCodeMessageAndCell) {
    auto schema = testing::DrawSchema("0 lR 0 lR");  // a wire into a constant generator
    testing::MarkPoint(*schema, 0, 3, 0);
    ASSERT_TRUE(WriteProject(*schema, Path("bad.mv")));
    EXPECT_EQ(Batch({"run", Path("bad.mv")}), kExitModelFault);
    EXPECT_EQ(err.str(), "mivo-batch: error 1 at column 2, row 0: У генератора входа не существует!\n");
}

// A file that cannot be read and one that reads but is not a project share an exit status and
// differ only in the message.
TEST_F(BatchTest, UnreadableAndForeignFilesExitThree) {
    EXPECT_EQ(Batch({"run", Path("absent.mv")}), kExitFile);
    EXPECT_EQ(err.str(), "mivo-batch: Ошибка в чтении файла!\n");
    ASSERT_TRUE(WriteOutputFile(Path("text.mv"), std::string("just some text, longer than thirty bytes")));
    EXPECT_EQ(Batch({"info", Path("text.mv")}), kExitFile);
    EXPECT_EQ(err.str(), "mivo-batch: Данный файл не является файлом Mivo 3.0\n");
}

// Covers missing, malformed, repeated and unknown arguments. An option counts as repeated even
// when its two spellings differ, a flag takes no value, and a step of 1e-300 would need 5e299 rows
// for the 0.5 s page.
TEST_F(BatchTest, BadArgumentsExitTwo) {
    const std::string project = GainProject();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"fly"},
        {"run"},
        {"run", project, "--step", "0"},
        {"run", project, "--step", "-1"},
        {"run", project, "--step", "nan"},
        {"run", project, "--end", "1,5"},
        {"run", project, "--pages", "0"},
        {"run", project, "--pages", "2x"},
        {"run", project, "--points", "M"},
        {"run", project, "--points", "A,A"},
        {"run", project, "--points", "C"},  // not marked
        {"run", project, "--csv"},
        {"run", project, "--csv="},
        {"run", project, "--end", "1", "--end=2"},
        {"run", project, "--allow-plugins=yes"},
        {"run", project, "--end=1,5"},
        {"run", project, "--speed", "1"},
        {"run", project, "--step", "1e-300"},  // more steps than a run can hold
        {"info"},
        {"convert", project},
    };
    // The arguments are joined only to name the failing case in the output.
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(Batch(args), kExitUsage) << joined;
        EXPECT_FALSE(err.str().empty()) << joined;
    }
}

// Parts are listed row by row, and wires are only counted: the three are at columns 1 and 3 of row
// 0 and column 1 of row 2.
TEST_F(BatchTest, InfoListsPartsPointsAndTimes) {
    ASSERT_EQ(Batch({"info", GainProject()}), kExitOk);
    EXPECT_EQ(out.str(),
              "step: 0.1 s\n"
              "page length: 0.5 s\n"
              "view points:\n"
              "  A: column 3, row 0, scale 0 .. 1\n"
              "  B: column 1, row 2, scale 0 .. 1\n"
              "parts:\n"
              "  column 0, row 0: 0 Генератор постоянного сигнала: Величина воздействия K = 2\n"
              "  column 2, row 0: 6 Пропорциональное звено: Коэф.усиления K = 3\n"
              "  column 0, row 2: 0 Генератор постоянного сигнала: Величина воздействия K = 2\n"
              "line cells: 3\n");
}

// Infinity and NaN have to survive both the save and the load, and must not make info fail.
TEST_F(BatchTest, InfoNamesParametersThatAreNotFinite) {
    auto schema = testing::DrawSchema("0 lR 6 lR");
    dynamic_cast<ParamBlock&>(*schema->At(0, 0)).params[0] = -std::numeric_limits<double>::infinity();
    dynamic_cast<ParamBlock&>(*schema->At(2, 0)).params[0] = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(WriteProject(*schema, Path("odd.mv")));
    ASSERT_EQ(Batch({"info", Path("odd.mv")}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("Величина воздействия K = -INF\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Коэф.усиления K = NAN\n"), std::string::npos) << out.str();
}

// Equal bytes mean that loading and saving again loses and reorders nothing in this project. The
// second call names a folder that does not exist, so the write fails with the file status.
TEST_F(BatchTest, ConvertRoundTripsByteForByte) {
    const std::string project = GainProject();
    ASSERT_EQ(Batch({"convert", project, Path("copy.mv")}), kExitOk) << err.str();
    EXPECT_EQ(ReadWholeFile(Path("copy.mv"), 1 << 20), ReadWholeFile(project, 1 << 20));
    EXPECT_EQ(Batch({"convert", project, Path("no/such/dir.mv")}), kExitFile);
}

// Regenerates the samples into the test's folder and compares them with the kept ones, so a change
// to the file format or to a sample's drawing shows up here until the samples are written again.
TEST_F(BatchTest, CommittedExamplesAreWhatTheProgramWrites) {
    ASSERT_TRUE(examples::WriteExamples(dir.string()));
    const fs::path committed = fs::path(MIVO_EXAMPLES_DIR);
    for (const std::string& name : examples::ExampleNames()) {
        const auto fresh = ReadWholeFile((dir / name).string(), 1 << 24);
        const auto kept = ReadWholeFile((committed / name).string(), 1 << 24);
        ASSERT_TRUE(fresh && kept) << name;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the bytes of both files.
        EXPECT_TRUE(*fresh == *kept) << name << " is out of date: run mivo-make-examples examples";
    }
}

// The signals are constant, so the rows differ only in time; a page of 0.03 s at the project's
// step of 0.01 gives three.
TEST_F(BatchTest, OpenLoopExampleGivesItsClosedForm) {
    ASSERT_EQ(Batch({"run", std::string(MIVO_EXAMPLES_DIR) + "/open_loop.mv", "--end", "0.03"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "t,A,B,C\n0,2,2.5,6.25\n0.01,2,2.5,6.25\n0.02,2,2.5,6.25\n");
}

// Output must go through an existing device or FIFO. Writing a new file and renaming it over the
// target would replace the node, which the checks after the runs would notice.
TEST_F(BatchTest, CsvGoesIntoDevicesAndFifosWithoutReplacingThem) {
    const std::string project = std::string(MIVO_EXAMPLES_DIR) + "/open_loop.mv";
    testing::DevNullCheck devNull;
    ASSERT_TRUE(devNull.Present());
    ASSERT_EQ(Batch({"run", project, "--csv", "/dev/null"}), kExitOk) << err.str();
    ASSERT_TRUE(devNull.Intact());

    // The reader has to exist before the run, because opening a FIFO for writing normally blocks
    // until someone opens it for reading.
    testing::FifoReader fifo(Path("csv"));
    ASSERT_TRUE(fifo.Ready());
    ASSERT_EQ(Batch({"run", project, "--end", "0.03", "--csv", Path("csv")}), kExitOk) << err.str();
    EXPECT_EQ(fifo.Received(), "t,A,B,C\n0,2,2.5,6.25\n0.01,2,2.5,6.25\n0.02,2,2.5,6.25\n");
    EXPECT_TRUE(fs::is_fifo(Path("csv")));
}

}  // namespace
}  // namespace mivo::batch
