// The contour table and the runs by mivo-batch that the generated controllers are compared with.
#include "contours.h"

#include "process_runner.h"

#include "model/number_text.h"
#include "model/project_file.h"
#include "model/view_point.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace mivo::codegentest {

namespace {

// Describes test contours as drawing text, parameters by cell and point positions, and turns each
// into what a comparison needs. BuildSchema draws the contour and marks its points, RequestFor
// names the same points to the generator, and RunWithBatch reads their recorded values from a CSV
// file. The point index links the three: it becomes a mark in the schema, an entry in the request
// and a column letter in the recording. All three therefore have to be given the same contour.
constexpr int kHarmonic = 115;
constexpr int kSawtooth = 29;
// At 0.5 Hz the 3 s of a run (300 steps of 0.01) cover one and a half periods, so the blocks see
// both signs of the input.
const std::vector<double> kHarmonicParams{1.0, 0.5, 0.0};  // amplitude 1, 0.5 Hz

}  // namespace

// Blocks and wires alternate along row 0: the source in column 0, its wire in 1, the first block
// in 2. The codes 10 and 21 give "115 lR 10 lR 21 lR", with B on the last wire, in column 5.
Contour Chain(std::string name, std::vector<int> codes, std::vector<std::vector<double>> params) {
    Contour contour{std::move(name), std::to_string(kHarmonic) + " lR", {{0, 0, kHarmonicParams}}, {{0, 1, 0}}, {}};
    int col = 2;
    for (std::size_t i = 0; i < codes.size(); ++i, col += 2) {
        contour.drawing += " " + std::to_string(codes[i]) + " lR";
        // params runs parallel to codes. A missing or empty entry adds nothing, and that block
        // keeps the parameters it was created with.
        if (i < params.size() && !params[i].empty()) contour.params.push_back({col, 0, params[i]});
    }
    contour.outputs.push_back({1, col - 1, 0});
    return contour;
}

// The tested block is in column 2 of row 0, the sawtooth two rows below it, and the wire between
// them carries point C, index 2. B, index 1, is on the output wire in column 3, so the input
// indices are 0 and 2 and not consecutive.
Contour TwoInputs(std::string name, int code, std::vector<double> params) {
    Contour contour{std::move(name),
                    std::to_string(kHarmonic) + " lR " + std::to_string(code) + " lR\n" + ". . bT .\n" + ". . " +
                        std::to_string(kSawtooth) + " .",
                    {{0, 0, kHarmonicParams}, {2, 2, {1.0, 0.4, 0.0}}},
                    {{0, 1, 0}, {2, 2, 1}},
                    {{1, 3, 0}}};
    if (!params.empty()) contour.params.push_back({2, 0, std::move(params)});
    return contour;
}

// Names must differ from each other: within one folder they name the project, the CSV file and the
// source, and in the drivers the namespace or unit. A contour may have at most two inputs and two
// outputs, which is what the drivers have variables for.
std::vector<Contour> AllContours() {
    std::vector<Contour> contours{
        Chain("gain", {6}, {{2.5}}),
        Chain("gain_tenth", {6}, {{0.1}}),
        Chain("gain_neg", {6}, {{-0.1}}),
        Chain("integral", {7}, {{2, 0}}),
        Chain("integral_y0", {7}, {{1, 0.5}}),
        Chain("integ_k_y0", {7}, {{2, 1}}),
        Chain("derivative", {8}, {{0.3}}),
        Chain("forcing", {9}, {{0.2, 1.5}}),
        Chain("real_diff", {95}, {{0.5, 2}}),
        Chain("real_diff_dt", {95}, {{0.001, 1}}),
        Chain("lag", {10}, {{0.5, 2, 0}}),
        Chain("lag_start", {10}, {{0.3, 1, 0.4}}),
        Chain("lag_k_start", {10}, {{0.3, 2, 0.5}}),
        Chain("lag_fast", {10}, {{0.001, 3, 0}}),
        Chain("oscillator", {11}, {{0.2, 0.3, 1.5}}),
        Chain("oscillator2", {11}, {{0.015, 1, 1}}),
        Chain("dead_zone", {20}, {{0.3}}),
        Chain("limit", {21}, {{0.5, -0.3}}),
        Chain("zone_limit", {22}, {{0.2, 0.5, -0.4}}),
        Chain("relay2", {23}, {{1, -1, 0.2}}),
        Chain("relay2_hyst", {24}, {{1, -0.5, 0.3, -0.3}}),
        Chain("relay3", {25}, {{1, -1, 0.5, -0.5}}),
        Chain("relay3_hyst", {26}, {{1, 0.1, 0.5, -0.5}}),
        Chain("backlash", {28}, {{0.2}}),
        Chain("one_shot", {81}, {{0.305, -0.2, 1.0, 0.6}}),
        // Pulses of whole numbers of steps: the block's countdown in double precision lasts 29 ticks for 0.3
        // (30 in single precision) and 10 for 0.1 (T / dt - 1 would give 9).
        Chain("one_shot_03", {81}, {{0.3, -0.2, 1.0, 0.6}}),
        Chain("one_shot_01", {81}, {{0.1, -0.2, 1.0, 0.6}}),
        Chain("reciprocal", {42}, {}),
        Chain("lag_limit", {10, 21}, {{0.2, 1.5, 0}, {0.8, -0.8}}),
        TwoInputs("sum", 1),
        TwoInputs("sum_minus", 2),
        TwoInputs("sum_top", 3),
        TwoInputs("sum_top_bot", 4),
        TwoInputs("product", 34),
        TwoInputs("maximum", 52),
        TwoInputs("minimum", 53),
        TwoInputs("quotient", 41),
        TwoInputs("switch_on", 35, {0.123}),
        TwoInputs("switch_off", 36, {0.123}),
    };
    // A loop: the integrator's output is subtracted from the input at the bottom of the summator.
    // The output is the summator's: generating from there puts the integrator first, as the
    // simulation's evaluation order does, so both read the summator's previous value.
    contours.push_back(Contour{"loop",
                               "115 lR 2 lR 7 lRB* lR\n"
                               ". . rT rL rL tL .",
                               {{0, 0, kHarmonicParams}, {4, 0, {3, 0}}},
                               {{0, 1, 0}},
                               {{1, 3, 0}}});
    // Both sides of this summator's pair subtract, so the second input comes from the right and the
    // output leaves at the bottom.
    contours.push_back(Contour{"sum_lr",
                               "115 lR 5 Lr 29\n"
                               ". . tB . .",
                               {{0, 0, kHarmonicParams}, {4, 0, {1.0, 0.4, 0.0}}},
                               {{0, 1, 0}, {2, 3, 0}},
                               {{1, 2, 1}}});
    // A constant added to the input: the constant declares the variable it assigns.
    contours.push_back(Contour{"constant",
                               "115 lR 1 lR\n"
                               ". . bT .\n"
                               ". . 0 .",
                               {{0, 0, kHarmonicParams}, {2, 2, {0.7}}},
                               {{0, 1, 0}},
                               {{1, 3, 0}}});
    // A gain with nothing connected reads 0.
    contours.push_back(Contour{"no_input",
                               "6 lR\n"
                               ". .\n"
                               "115 lR",
                               {{0, 0, {4}}, {0, 2, kHarmonicParams}},
                               {{0, 1, 2}},
                               {{1, 1, 0}}});
    // Two outputs along one chain.
    contours.push_back(Contour{"two_outputs",
                               "115 lR 6 lR 10 lR",
                               {{0, 0, kHarmonicParams}, {2, 0, {-1.5}}, {4, 0, {0.2, 1, 0}}},
                               {{0, 1, 0}},
                               {{1, 3, 0}, {2, 5, 0}}});
    return contours;
}

std::unique_ptr<Schema> BuildSchema(const Contour& contour) {
    auto schema = testing::DrawSchema(contour.drawing);
    // The simulation has to advance by the same tick that RequestFor gives the generator, since
    // Compare matches one recorded row with one controller call.
    schema->step = kTick;
    schema->autoStep = 0;
    for (const CellParams& cell : contour.params) {
        // The cast gives null for a block without parameters as well as for no block, so a wrong
        // coordinate in the table is reported with its cell and skipped.
        auto* block = dynamic_cast<ParamBlock*>(schema->At(cell.col, cell.row));
        EXPECT_NE(block, nullptr) << contour.name << ": no parameter block at " << cell.col << "," << cell.row;
        if (!block) continue;
        // Only the leading parameters are replaced; a shorter list leaves the others as they were.
        // The list must not be longer than the block's params.
        for (std::size_t i = 0; i < cell.values.size(); ++i) block->params[i] = cell.values[i];
    }
    // Inputs and outputs share one numbering, so an index may occur in only one of the two lists.
    for (const auto& points : {contour.inputs, contour.outputs})
        for (const PointAt& point : points) testing::MarkPoint(*schema, point.index, point.col, point.row);
    return schema;
}

// Carries indices only; where the points lie is known from the marks that BuildSchema put in the
// schema. The order of the lists is kept, and the drivers pass the arguments of Controller in that
// order.
CodeRequest RequestFor(const Contour& contour, CodeLanguage language, const std::string& fileName) {
    CodeRequest request;
    for (const PointAt& point : contour.inputs) request.inputPoints.push_back(point.index);
    for (const PointAt& point : contour.outputs) request.outputPoints.push_back(point.index);
    request.language = language;
    request.tick = kTick;
    request.fileName = fileName;
    return request;
}

Simulation RunWithBatch(Schema& schema, const Contour& contour, const std::string& directory) {
    Simulation run;
    const std::string project = contour.name + ".mv", csv = contour.name + ".csv";
    EXPECT_TRUE(WriteProject(schema, directory + "/" + project)) << contour.name;
    // The end is 300 * 0.01 = 3, which gets no row of its own, so the rows run from 0 to 2.99 and
    // there are 300 of them.
    const ProgramRun batch =
        RunProgram({MIVO_BATCH, "run", project, "--end", FormatShortest(kSteps * kTick), "--csv", csv}, directory);
    EXPECT_EQ(batch.status, 0) << contour.name << ": " << batch.output;
    // The failure is already recorded; an empty simulation goes back instead of reading a file
    // that may not exist.
    if (batch.status != 0) return run;

    // getline yields no cell after a final comma, so "a,b," gives two cells and a row can be
    // shorter than the header.
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::istringstream text(line);
        for (std::string cell; std::getline(text, cell, ',');) cells.push_back(cell);
        return cells;
    };
    std::istringstream rows(ReadFile(directory + "/" + csv));
    std::string row;
    std::getline(rows, row);
    const std::vector<std::string> header = split(row);  // "t", then the point letters
    // Columns are found by point letter and not by position. With the header t,A,B,C the input
    // indices 0 and 2 select columns 1 and 3, in the order of the contour's list.
    auto pick = [&](const std::vector<PointAt>& points, const std::vector<std::string>& cells) {
        std::vector<double> values;
        for (const PointAt& point : points) {
            const auto at = std::find(header.begin(), header.end(), std::string(1, ViewPointLetter(point.index)));
            // A letter that is not in the header gives the header's length, which lies past the
            // cells of a normal row, so the value becomes NAN, as it does for a short row.
            const auto k = static_cast<std::size_t>(at - header.begin());
            values.push_back(k < cells.size() ? ReadNumber(cells[k]).value_or(NAN) : NAN);
        }
        return values;
    };
    while (std::getline(rows, row)) {
        const std::vector<std::string> cells = split(row);
        run.inputs.push_back(pick(contour.inputs, cells));
        run.outputs.push_back(pick(contour.outputs, cells));
    }
    // A short recording is reported here, under the contour's name, before any controller is
    // compared with it.
    EXPECT_EQ(run.outputs.size(), static_cast<std::size_t>(kSteps)) << contour.name;
    return run;
}

}  // namespace mivo::codegentest
