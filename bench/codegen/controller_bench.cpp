// Generating the controller of a contour of 200 blocks: a chain of gains, lags, limits, integrators and
// oscillatory links that runs along row 0, turns down at the right edge and comes back along row 4.
#include "blocks/block_library.h"
#include "codegen/controller_generator.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace mivo;

constexpr std::array kCodes{6, 10, 21, 7, 11};

std::unique_ptr<Schema> TwoHundredBlocks() {
    int next = 0;
    auto code = [&] { return std::to_string(kCodes[static_cast<std::size_t>(next++) % kCodes.size()]); };
    std::array<std::string, 5> rows;
    rows[0] = "115 lR";
    for (int col = 2; col <= 198; col += 2) rows[0] += " " + code() + (col < 198 ? " lR" : "");
    rows[0] += " lB";
    auto atEdge = [&](const std::string& token) {
        std::string row;
        for (int col = 0; col < 199; ++col) row += ". ";
        return row + token;
    };
    rows[1] = atEdge(code());
    rows[2] = atEdge("tB");
    rows[3] = atEdge(code());
    // Row 4 runs right to left: blocks at the even columns, fed from their right.
    std::array<std::string, 200> cells;
    cells.fill(".");
    cells[199] = "tL";
    for (int col = 198; col >= 2; col -= 2) {
        cells[static_cast<std::size_t>(col)] = code();
        cells[static_cast<std::size_t>(col - 1)] = "rL";
    }
    for (const std::string& cell : cells) rows[4] += cell + " ";
    std::string drawing;
    for (const std::string& row : rows) drawing += row + "\n";
    auto schema = testing::DrawSchema(drawing);
    testing::MarkPoint(*schema, 0, 1, 0);
    testing::MarkPoint(*schema, 1, 1, 4);
    return schema;
}

void GenerateTwoHundredBlocks(benchmark::State& state) {
    InstallBlockLibrary();
    const auto schema = TwoHundredBlocks();
    CodeRequest request;
    request.inputPoints = {0};
    request.outputPoints = {1};
    request.language = static_cast<CodeLanguage>(state.range(0));
    for (auto _ : state) {
        const GeneratedCode code = GenerateControllerCode(*schema, request);
        if (!code.ok()) {
            state.SkipWithError(code.messages.empty() ? code.fault.Describe().c_str() : code.messages[0].c_str());
            break;
        }
        benchmark::DoNotOptimize(code.text.data());
    }
}

}  // namespace

// Pascal, C and DEC: the high-level text and the longest assembly text.
BENCHMARK(GenerateTwoHundredBlocks)
    ->Arg(static_cast<int>(CodeLanguage::Pascal))
    ->Arg(static_cast<int>(CodeLanguage::C))
    ->Arg(static_cast<int>(CodeLanguage::Dec))
    ->Unit(benchmark::kMicrosecond);
