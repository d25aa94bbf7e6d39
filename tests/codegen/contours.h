// The contours the generated controllers are checked on: every block type with a template between
// marked input and output points, and the run of each contour by mivo-batch.
#pragma once

#include "codegen/controller_generator.h"
#include "model/schema.h"

#include <memory>
#include <string>
#include <vector>

namespace mivo::codegentest {

struct CellParams {
    int col, row;
    std::vector<double> values;
};

struct PointAt {
    int index;  // 0 = A
    int col, row;
};

struct Contour {
    std::string name;  // also the file name of its generated source: a valid identifier
    std::string drawing;
    std::vector<CellParams> params;
    std::vector<PointAt> inputs;
    std::vector<PointAt> outputs;
};

// A harmonic input through one or more single-input blocks at columns 2, 4, ...; A is the input,
// B the output of the last block.
Contour Chain(std::string name, std::vector<int> codes, std::vector<std::vector<double>> params);

// A block of `code` with a harmonic input on the left (A) and a sawtooth at the bottom (C) that
// passes through 0 at t = 0.2.
Contour TwoInputs(std::string name, int code, std::vector<double> params = {});

// Every contour of the compile-and-run tables.
std::vector<Contour> AllContours();

std::unique_ptr<Schema> BuildSchema(const Contour& contour);

// The request for the contour's points in `language`.
CodeRequest RequestFor(const Contour& contour, CodeLanguage language, const std::string& fileName);

// Samples per step of each input point and each output point, as the transient response records them.
struct Simulation {
    std::vector<std::vector<double>> inputs;   // [step][input]
    std::vector<std::vector<double>> outputs;  // [step][output]
};

inline constexpr double kTick = 0.01;
inline constexpr int kSteps = 300;

// Saves the schema as a project in `directory` and runs it for `kSteps` steps with `mivo-batch run`.
Simulation RunWithBatch(Schema& schema, const Contour& contour, const std::string& directory);

}  // namespace mivo::codegentest
