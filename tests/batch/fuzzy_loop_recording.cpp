// Recording the fuzzy controller of a project over one page, and its rule base as toolkit text.
#include "fuzzy_loop_recording.h"

#include "blocks/fuzzy_controller_block.h"
#include "model/compiler.h"
#include "model/project_file.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mivo::fuzzyloop {
namespace {

// Turns a fuzzy model into text and samples its controller while the schema runs. RecordFuzzyLoop
// loads the project, finds the controller and has WriteRuleBase translate the rules before
// anything is compiled, so a rule base that cannot be expressed ends the recording early.
// WriteRuleBase picks the inputs, emits the variables through WriteVariable, then the rules, which
// need the term numbers WriteVariable filled in. Failures travel as error strings in the returned
// structs. The run is driven through the shared variables endTime, timeStep and modelTime.
std::string Number(double v) {
    char text[32];
    // Seventeen significant digits carry a double through text unchanged. The Octave test compares
    // these lines as strings, so another format would no longer match the stored fixture.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// "trimf a b c" or "trapmf a b c d"; empty for any other shape.
std::string ToolkitShape(const Shape& p) {
    std::string text;
    // Heights are compared exactly: a peak of 0.9, or a shoulder that starts at 1, yields empty
    // text. Points (0,0), (1,1), (3,0) give "trimf 0 1 3".
    if (p.size() == 3 && p[0].y == 0 && p[1].y == 1 && p[2].y == 0) text = "trimf";
    else if (p.size() == 4 && p[0].y == 0 && p[1].y == 1 && p[2].y == 1 && p[3].y == 0) text = "trapmf";
    else return {};
    for (const ShapePoint& point : p) text += " " + Number(point.x);
    return text;
}

// The variable's line and its functions' lines; its functions' 1-based numbers go into `terms`.
bool WriteVariable(const FuzzyModel& model, int variable, const char* kind, RuleBaseText& out,
                   std::vector<int>& terms) {
    double low = INFINITY, high = -INFINITY;
    std::vector<std::string> functions;
    for (std::size_t f = 0; f < model.functions.size(); ++f) {
        const MembershipFunction& mf = model.functions[f];
        if (mf.variable != variable) continue;
        const std::string shape = ToolkitShape(mf.points);
        if (shape.empty()) {
            out.error = "function " + mf.name + " is neither a triangle nor a trapezoid";
            return false;
        }
        low = std::min(low, mf.points.front().x);
        high = std::max(high, mf.points.back().x);
        // Numbering restarts for each variable: functions belonging to variables 0, 1, 0 get 1, 1,
        // 2. No function gets 0, which WriteRuleBase relies on to spot an unfilled column.
        terms[f] = static_cast<int>(functions.size()) + 1;
        functions.push_back("mf " + model.variables[variable].name + " " + mf.name + " " + shape);
    }
    // The range is known after the loop but its line goes ahead of the mf lines, hence the
    // separate list.
    out.lines.push_back(std::string(kind) + " " + model.variables[variable].name + " " + Number(low) + " " +
                        Number(high));
    out.lines.insert(out.lines.end(), functions.begin(), functions.end());
    if (kind[0] == 'o') out.outputLow = low, out.outputHigh = high;
    return true;
}

}  // namespace

RuleBaseText WriteRuleBase(const FuzzyModel& model, int outputVariable) {
    RuleBaseText out;
    const auto variables = static_cast<int>(model.variables.size());
    if (outputVariable >= variables || model.variables[outputVariable].name.empty()) {
        out.error = "the output variable has no name";
        return out;
    }
    // The inputs are the variables the premises name, in the order of the block's sides.
    std::vector<bool> used(model.variables.size(), false);
    for (const RuleClause& c : model.clauses)
        if (!c.IsConsequent() && c.variable < model.variables.size()) used[c.variable] = true;
    for (int v = 0; v < variables; ++v)
        if (used[v]) {
            // Inputs are limited to the first kSideCount variables, and the output cannot feed its
            // own premises.
            if (v == outputVariable || v >= kSideCount) {
                out.error = "a premise names " + model.variables[v].name + ", which the block does not read";
                return out;
            }
            out.inputs.push_back(v);
        }

    out.lines.push_back(model.method == Method::MaxMin ? "method min" : "method prod");
    std::vector<int> terms(model.functions.size(), 0);
    for (int v : out.inputs)
        if (!WriteVariable(model, v, "input", out, terms)) return out;
    if (!WriteVariable(model, outputVariable, "output", out, terms)) return out;

    const std::vector<RuleClause>& clauses = model.clauses;
    // Clauses form one flat list, a rule being a run of premises closed by a consequent. The inner
    // loop consumes the premises and the conclusion's i++ moves on to the next rule.
    for (std::size_t i = 0; i < clauses.size();) {
        std::vector<int> row(out.inputs.size() + 1, 0);
        bool anyAnd = false, anyOr = false;
        for (; i < clauses.size() && !clauses[i].IsConsequent(); ++i) {
            const RuleClause& c = clauses[i];
            const auto input = std::find(out.inputs.begin(), out.inputs.end(), c.variable) - out.inputs.begin();
            if (c.OpenCount() || c.CloseCount() || row[input] != 0) {
                out.error = "a premise with parentheses or naming a variable twice";
                return out;
            }
            row[input] = c.Negated() ? -terms[c.term] : terms[c.term];
            // A clause's join links it to the one after it, so the join of the last premise means
            // nothing and must not count as a mix.
            const bool last = i + 1 >= clauses.size() || clauses[i + 1].IsConsequent();
            if (!last) (c.JoinedByAnd() ? anyAnd : anyOr) = true;
        }
        if (anyAnd && anyOr) {
            out.error = "a premise that mixes И and ИЛИ";
            return out;
        }
        // Catches premises that run off the end of the list, a conclusion about another variable,
        // and two conclusions in a row.
        if (i >= clauses.size() || clauses[i].variable != outputVariable ||
            (i + 1 < clauses.size() && clauses[i + 1].IsConsequent())) {
            out.error = "a rule whose conclusion is not one clause of the output variable";
            return out;
        }
        row.back() = terms[clauses[i++].term];
        std::string line = "rule";
        for (int k : row) line += " " + std::to_string(k);
        // Weight is 1, then the connection: 2 for OR, 1 for AND or a single premise. Not term 2
        // AND term 1, giving term 3, becomes "rule -2 1 3 1 1".
        line += anyOr ? " 1 2" : " 1 1";
        out.lines.push_back(line);
    }
    return out;
}

Recording RecordFuzzyLoop(const std::string& project) {
    Recording recording;
    auto schema = NewSchema();
    if (ReadProject(*schema, project) != ProjectRead::Ok) {
        recording.error = "cannot read " + project;
        return recording;
    }
    FuzzyController* fuzzy = nullptr;
    for (int row = 0; row < kFieldSize && !fuzzy; ++row)
        for (int col = 0; col < kFieldSize && !fuzzy; ++col)
            fuzzy = dynamic_cast<FuzzyController*>(schema->At(col, row));
    if (!fuzzy) {
        recording.error = "no fuzzy controller in " + project;
        return recording;
    }
    recording.ruleBase = WriteRuleBase(fuzzy->model, fuzzy->outputVariable);
    if (!recording.ruleBase.error.empty()) {
        recording.error = recording.ruleBase.error;
        return recording;
    }
    // ChooseStep is reached when compilation succeeded, and a true result means failure. It has to
    // come before schema->step is read below.
    if (const ModelFault fault = CompileForRun(*schema); fault || ChooseStep(*schema)) {
        recording.error = "the project does not run: " + (fault ? fault.Describe() : std::string("bad step"));
        return recording;
    }
    // Step j at time j * dt, as the transient run counts them.
    const double dt = schema->step;
    // Rounds because the quotient can fall just short: 0.3 / 0.1 is 2.9999999999999996, which
    // truncation would turn into 2 steps.
    const auto steps = static_cast<int>(std::llround(endTime / dt));
    ResetAll(*schema);
    for (int j = 0; j < steps; ++j) {
        timeStep = dt;
        // Multiplying avoids the drift of a running sum; the Octave test compares these times for
        // exact equality.
        modelTime = j * dt;
        TickAll(*schema);
        // Taken after the tick, so the inputs and the output belong to the same step.
        Sample s{j, modelTime, {}, fuzzy->output};
        for (int v : recording.ruleBase.inputs) s.inputs.push_back(fuzzy->model.variables[v].value);
        recording.samples.push_back(std::move(s));
    }
    StopAll(*schema);
    return recording;
}

}  // namespace mivo::fuzzyloop
