// One run of a project's fuzzy controller recorded step by step, and its rule base written as the lines
// the Octave fixture script reads (make_fuzzy_loop_fixture.m).
#pragma once

#include "fuzzy/fuzzy_model.h"

#include <string>
#include <vector>

namespace mivo::fuzzyloop {

struct RuleBaseText {
    std::vector<std::string> lines;  // "method", "input", "output", "mf" and "rule" lines
    std::vector<int> inputs;         // the model's variables that the lines name as inputs, in order
    double outputLow = 0.0, outputHigh = 0.0;
    std::string error;  // set when the toolkit's rule matrix cannot say what the rule base says
};

// The rule base as the toolkit's Mamdani system: each variable's range is the extent of its functions,
// triangles become trimf and trapezoids trapmf, and every rule a row "inputs... output weight connection"
// with 0 for an absent input and a negative term for "НЕ".
RuleBaseText WriteRuleBase(const FuzzyModel& model, int outputVariable);

struct Sample {
    int step = 0;
    double t = 0.0;
    std::vector<double> inputs;  // the values the block read, in RuleBaseText::inputs order
    double output = 0.0;
};

struct Recording {
    RuleBaseText ruleBase;
    std::vector<Sample> samples;  // one per step of the project's page
    std::string error;
};

// Reads the project, runs one page with its own step and records what the first fuzzy controller
// (row by row) read and gave at every step. The block library must be installed.
Recording RecordFuzzyLoop(const std::string& project);

}  // namespace mivo::fuzzyloop
