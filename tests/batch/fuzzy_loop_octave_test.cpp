// The sample fuzzy loop run step by step, its controller's output against GNU Octave's fuzzy logic
// toolkit evaluating the same rule base on the inputs the block read (fuzzy_loop_reference.txt, written
// by make_fuzzy_loop_fixture.m from what record_fuzzy_loop writes).
#include "blocks/block_library.h"
#include "fuzzy_loop_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace mivo::fuzzyloop {
namespace {

struct ReferenceCase {
    int step = 0;
    double t = 0.0;
    std::vector<double> inputs;
    double u = 0.0;
};

struct Fixture {
    std::vector<std::string> ruleBase;
    std::vector<ReferenceCase> cases;
};

Fixture ReadFixture(std::size_t inputCount) {
    std::ifstream file("fuzzy_loop_reference.txt");
    EXPECT_TRUE(file) << "fuzzy_loop_reference.txt missing";
    Fixture fixture;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("case ", 0) != 0) {
            fixture.ruleBase.push_back(line);
            continue;
        }
        std::istringstream in(line.substr(5));
        ReferenceCase c;
        in >> c.step >> c.t;
        c.inputs.resize(inputCount);
        for (double& x : c.inputs) in >> x;
        in >> c.u;
        EXPECT_TRUE(in && (in >> std::ws).eof()) << line;
        fixture.cases.push_back(std::move(c));
    }
    return fixture;
}

TEST(FuzzyLoopAgainstOctave, ControllerOutputAgreesWithinATenThousandthOfTheOutputRange) {
    InstallBlockLibrary();
    const Recording run = RecordFuzzyLoop(MIVO_EXAMPLES_DIR "/fuzzy_first_order_loop.mv");
    ASSERT_EQ(run.error, "");
    const std::vector<int>& inputs = run.ruleBase.inputs;
    const Fixture fixture = ReadFixture(inputs.size());
    // A different rule base means a changed sample: the fixture must be made again.
    ASSERT_EQ(fixture.ruleBase, run.ruleBase.lines);
    ASSERT_GE(fixture.cases.size(), 150u);

    const double range = run.ruleBase.outputHigh - run.ruleBase.outputLow;
    double worst = 0.0, lowest = INFINITY, highest = -INFINITY;
    for (const ReferenceCase& c : fixture.cases) {
        ASSERT_LT(static_cast<std::size_t>(c.step), run.samples.size());
        const Sample& s = run.samples[static_cast<std::size_t>(c.step)];
        EXPECT_EQ(s.t, c.t);
        // The toolkit saw what the block read; a run that went another way has no reference here.
        for (std::size_t k = 0; k < inputs.size(); ++k)
            ASSERT_NEAR(s.inputs[k], c.inputs[k], 1e-12) << "step " << c.step << ", input " << k;
        lowest = std::min(lowest, c.inputs[0]);
        highest = std::max(highest, c.inputs[0]);
        const double error = std::abs(s.output - c.u);
        worst = std::max(worst, error);
        EXPECT_LE(error, 1e-4 * range) << "step " << c.step << ": block " << s.output << ", Octave " << c.u;
    }
    EXPECT_GT(highest - lowest, 0.5);  // the cases cover the transient, not only the settled loop
    RecordProperty("worst_error", std::to_string(worst));
    std::printf("fuzzy loop: worst difference %.3g of the output range %g over %zu steps\n", worst, range,
                fixture.cases.size());
}

}  // namespace
}  // namespace mivo::fuzzyloop
