// mivo-batch end to end on projects made from text drawings: arguments, CSV, info, convert, failures.
#include "batch/batch_commands.h"
#include "batch_command_test.h"
#include "blocks/block_library.h"
#include "example_projects.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/run_state.h"
#include "platform/file_io.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

class BatchTest : public BatchCommandTest {
protected:
    // K = 2 into a gain of 3 (A = 6) and, below, K = 2 alone (B = 2); step 0.1, page 0.5 s.
    std::string GainProject() {
        auto schema = testing::DrawSchema(
            "0 lR 6 lR\n"
            ". . . .\n"
            "0 lR . .");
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
        endTime = 10.0;
        return path;
    }
};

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

    ASSERT_EQ(Batch({"run", project, "--points", "b", "--end", "0.2", "--pages", "2"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "t,B\n0,2\n0.1,2\n0.2,2\n0.30000000000000004,2\n");  // 0.2 s, then 0.2 s more

    ASSERT_EQ(Batch({"run", project, "--step", "0.25", "--csv", Path("out.csv")}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "");
    const auto csv = ReadWholeFile(Path("out.csv"), 1 << 20);
    ASSERT_TRUE(csv);
    EXPECT_EQ(std::string(csv->begin(), csv->end()), "t,A,B\n0,6,2\n0.25,6,2\n");
}

TEST_F(BatchTest, ModelFaultPrintsCodeMessageAndCell) {
    auto schema = testing::DrawSchema("0 lR 0 lR");  // a wire into a constant generator
    testing::MarkPoint(*schema, 0, 3, 0);
    ASSERT_TRUE(WriteProject(*schema, Path("bad.mv")));
    EXPECT_EQ(Batch({"run", Path("bad.mv")}), kExitModelFault);
    EXPECT_EQ(err.str(), "mivo-batch: error 1 at column 2, row 0: У генератора входа не существует!\n");
}

TEST_F(BatchTest, UnreadableAndForeignFilesExitThree) {
    EXPECT_EQ(Batch({"run", Path("absent.mv")}), kExitFile);
    EXPECT_EQ(err.str(), "mivo-batch: Ошибка в чтении файла!\n");
    ASSERT_TRUE(WriteFileAtomically(Path("text.mv"), std::string("just some text, longer than thirty bytes")));
    EXPECT_EQ(Batch({"info", Path("text.mv")}), kExitFile);
    EXPECT_EQ(err.str(), "mivo-batch: Данный файл не является файлом Mivo 3.0\n");
}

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
        {"run", project, "--speed", "1"},
        {"run", project, "--step", "1e-300"},  // more steps than a run can hold
        {"info"},
        {"convert", project},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(Batch(args), kExitUsage) << joined;
        EXPECT_FALSE(err.str().empty()) << joined;
    }
}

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

TEST_F(BatchTest, ConvertRoundTripsByteForByte) {
    const std::string project = GainProject();
    ASSERT_EQ(Batch({"convert", project, Path("copy.mv")}), kExitOk) << err.str();
    EXPECT_EQ(ReadWholeFile(Path("copy.mv"), 1 << 20), ReadWholeFile(project, 1 << 20));
    EXPECT_EQ(Batch({"convert", project, Path("no/such/dir.mv")}), kExitFile);
}

TEST_F(BatchTest, CommittedExamplesAreWhatTheProgramWrites) {
    ASSERT_TRUE(examples::WriteExamples(dir.string()));
    const fs::path committed = fs::path(MIVO_EXAMPLES_DIR);
    for (const std::string& name : examples::ExampleNames()) {
        const auto fresh = ReadWholeFile((dir / name).string(), 1 << 24);
        const auto kept = ReadWholeFile((committed / name).string(), 1 << 24);
        ASSERT_TRUE(fresh && kept) << name;
        EXPECT_TRUE(*fresh == *kept) << name << " is out of date: run mivo-make-examples examples";
    }
}

TEST_F(BatchTest, OpenLoopExampleGivesItsClosedForm) {
    ASSERT_EQ(Batch({"run", std::string(MIVO_EXAMPLES_DIR) + "/open_loop.mv", "--end", "0.03"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "t,A,B,C\n0,2,2.5,6.25\n0.01,2,2.5,6.25\n0.02,2,2.5,6.25\n");
}

}  // namespace
}  // namespace mivo::batch
