// mivo-batch on projects whose macro blocks take their bodies from files beside the project.
#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "blocks/block_library.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/run_state.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>
#include <filesystem>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

// Drives the batch commands in-process on small projects drawn as text and saved to a temporary
// folder, then compares exit codes and printed text. A test writes the body files it needs, then
// main.mv, then calls Run, which parses the arguments and leaves the output in out and err. The
// last tests run the shipped examples instead. The page length passes through the shared endTime,
// which the fixture sets back around each test.
class MacroBatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override {
        endTime = 10.0;
        // Creates the parent folder too; writing a body file needs both to exist.
        fs::create_directories(dir / "bodies");
    }
    void TearDown() override {
        fs::remove_all(dir);
        endTime = 10.0;
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Writes a drawn schema with `pageLength` as its page length; gains of the proportional links at the
    // given cells are set in order from `gains`.
    void Write(const std::string& name, std::string_view drawing, std::vector<std::pair<int, int>> gainCells = {},
               std::vector<double> gains = {}, double pageLength = 0.02, bool point = false) {
        auto schema = testing::DrawSchema(drawing);
        // Cells are (column, row) pairs, and gains needs at least as many entries. The reference
        // cast throws std::bad_cast if a cell holds a block that is not a ParamBlock.
        for (std::size_t i = 0; i < gainCells.size(); ++i)
            dynamic_cast<ParamBlock&>(*schema->At(gainCells[i].first, gainCells[i].second)).params[0] = gains[i];
        if (point) testing::MarkPoint(*schema, 0, 3, 0);
        schema->step = 0.01;
        schema->autoStep = 0;
        const double saved = endTime;
        // WriteProject takes no page length, so it is handed over through endTime. If the
        // assertion fails, Write returns without restoring it and TearDown does so; the calling
        // test itself carries on.
        endTime = pageLength;
        ASSERT_TRUE(WriteProject(*schema, Path(name)));
        endTime = saved;
    }

    // K = 2 into the macro named `body`, its output carrying view point A.
    void WriteMain(const std::string& body) { Write("main.mv", "0 lR @" + body + " lR", {{0, 0}}, {2.0}, 0.02, true); }

    int Run(std::vector<std::string> args) {
        // Emptied on every call, so the streams hold the latest run alone and a test comparing two
        // runs must copy the first.
        out.str("");
        err.str("");
        std::string error;
        const auto command = ParseCommandLine(args, error);
        // The parser's message is dropped here; a test sees just the usage exit code.
        if (!command) return kExitUsage;
        switch (command->kind) {
        case Command::Run: return RunProject(command->run, out, err, false);
        case Command::Info: return ShowInfo(command->info, out, err);
        default: return kExitUsage;
        }
    }

    // The process id keeps test processes running in parallel apart. Tests within one process
    // share the path, which is why TearDown deletes it.
    const fs::path dir = fs::temp_directory_path() / ("mivo-macro-batch-" + std::to_string(::getpid()));
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(MacroBatchTest, RunsThroughNestedBodiesNamedRelativeToTheProject) {
    // main -> bodies/outer.mv (gain 3, then a macro of inner.mv) -> bodies/inner.mv (gain 5). Both body
    // names are relative; both are read from the main project's folder.
    Write("bodies/outer.mv", "M1 lR 6 lR @bodies/inner.mv lR M3", {{2, 0}}, {3.0}, 7.0);
    // Resolved against the folder of outer.mv, this name would point to bodies/bodies/inner.mv and
    // the run would fail.
    Write("bodies/inner.mv", "M1 lR 6 lR M3", {{2, 0}}, {5.0}, 7.0);
    WriteMain("bodies/outer.mv");
    ASSERT_EQ(Run({"run", Path("main.mv")}), kExitOk) << err.str();
    // The gains multiply to 2 * 3 * 5 = 30. A page of 0.02 at step 0.01 gives two rows, where a
    // body's 7.0 would give 700.
    EXPECT_EQ(out.str(), "t,A\n0,30\n0.01,30\n");  // the page length is the main project's, not a body's
    EXPECT_EQ(err.str(), "");
}

// A body that cannot be read is reported at the macro's cell in the main project, after a line
// about the read failure. A fault within a readable body is reported at its cell in that body,
// with the body's path appended.
TEST_F(MacroBatchTest, BodyFaultsExitOneAndSayWhere) {
    Write("bodies/strange.mv", "M1 lR 6 lR M3\n. . tb . .", {{2, 0}}, {1.0});
    Write("bodies/foreign.mv", ". . .");
    const std::string foreign = Path("bodies/foreign.mv");
    std::filesystem::resize_file(foreign, 100);  // a project file cut short
    const struct {
        const char* what;
        const char* body;
        std::string expected;
    } cases[] = {
        {"missing", "bodies/none.mv",
         "mivo-batch: Ошибка в чтении файла!\n"
         "mivo-batch: error 14 at column 2, row 0: Тело макровставки не найдено!\n"},
        {"unreadable", "bodies/foreign.mv",
         "mivo-batch: Ошибка в чтении файла!\n"
         "mivo-batch: error 14 at column 2, row 0: Тело макровставки не найдено!\n"},
        {"a fault inside", "bodies/strange.mv",
         "mivo-batch: error 5 at column 2, row 1: Странное соединение соединительных линий! (in the macro body " +
             Path("bodies/strange.mv") + ")\n"},
    };
    for (const auto& c : cases) {
        WriteMain(c.body);
        EXPECT_EQ(Run({"run", Path("main.mv")}), kExitModelFault) << c.what;
        EXPECT_EQ(err.str(), c.expected) << c.what;
    }
}

TEST_F(MacroBatchTest, BodyNamingItselfIsReadOnceAndRefusedAsRecursion) {
    Write("bodies/self.mv", "M1 lR @bodies/self.mv lR M3");
    WriteMain("bodies/self.mv");
    // The body contains a macro of itself, so this also checks that loading and compiling come to
    // an end.
    EXPECT_EQ(Run({"run", Path("main.mv")}), kExitModelFault);
    EXPECT_EQ(err.str(),
              "mivo-batch: error 35 at column 2, row 0: Слишком большой уровень вложенности макровставок. "
              "Возможно это рекурсия. (in the macro body " +
                  Path("bodies/self.mv") + ")\n");  // the cell of the innermost macro, in the body file
}

TEST_F(MacroBatchTest, InfoShowsTheMacroNames) {
    // The body file is deliberately absent: info must succeed and show the name without it.
    WriteMain("bodies/outer.mv");
    ASSERT_EQ(Run({"info", Path("main.mv")}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("column 2, row 0: 8192 Макровставка \"A\", body \"bodies/outer.mv\"\n"), std::string::npos)
        << out.str();
}

TEST_F(MacroBatchTest, MacroChainExampleReadsItsBodyBesideIt) {
    ASSERT_EQ(Run({"run", std::string(MIVO_EXAMPLES_DIR) + "/macro_chain.mv", "--end", "0.02"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "t,A,B\n0,2.5,10\n0.01,2.5,10\n");
}

TEST_F(MacroBatchTest, LoopThroughAMacroBodyRunsAsTheSameLoopDrawnFlat) {
    ASSERT_EQ(Run({"run", std::string(MIVO_EXAMPLES_DIR) + "/first_order_loop.mv", "--end", "2"}), kExitOk)
        << err.str();
    // A copy, since the next Run clears out.
    const std::string flat = out.str();
    ASSERT_EQ(Run({"run", std::string(MIVO_EXAMPLES_DIR) + "/macro_loop.mv", "--end", "2"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), flat);
    // Page 2 at step 0.01 gives 200 rows, the last at 1.99. The count also rules out two empty
    // outputs passing as equal.
    EXPECT_EQ(std::count(flat.begin(), flat.end(), '\n'), 201);  // the header and 200 steps
}

}  // namespace
}  // namespace mivo::batch
