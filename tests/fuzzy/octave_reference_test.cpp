// Whole inferences against GNU Octave's fuzzy logic toolkit: 3 x 3 and 7 x 7 rule bases, one with
// "ИЛИ" and "НЕ", both methods, inputs across the ranges (inference_reference.txt, written by
// make_inference_fixture.m). The toolkit samples the output range; the engine integrates exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzzy/inference.h"
#include "fuzzy/membership.h"
#include "fuzzy/rule_parser.h"

namespace mivo {
namespace {

// Builds complete rule bases from a text fixture through the engine's own model calls and rule
// parser, then compares the output of Infer with the one recorded for the same inputs. The reader
// keeps one current system: a "system" line opens it, and the lines after it add variables,
// functions, rules and cases. Their order matters, because a function looks up its variable by
// name and a rule is parsed against what the model holds so far. The test copies a model, sets
// method and inputs case by case, and measures the error against the width of the output range.
struct ReferenceCase {
    Method method;
    double x1, x2, u;
};

struct ReferenceSystem {
    std::string name;
    FuzzyModel model;
    // Width of the output variable's range, high minus low; it scales the permitted error.
    double outputRange = 0;
    std::vector<ReferenceCase> cases;
};

std::vector<ReferenceSystem> ReadFixture() {
    std::ifstream file("inference_reference.txt");
    EXPECT_TRUE(file) << "inference_reference.txt missing";
    std::vector<ReferenceSystem> systems;
    std::map<std::string, int> variables;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "system") {
            systems.emplace_back();
            in >> systems.back().name;
            // Indexes belong to one model, so names from the system before must not resolve here.
            variables.clear();
            continue;
        }
        // Lines ahead of the first "system" have no model to go to.
        if (systems.empty()) continue;
        ReferenceSystem& s = systems.back();
        if (kind == "input" || kind == "output") {
            std::string name;
            double low = 0, high = 0;
            in >> name >> low >> high;
            // The size before AddVariable is the index that the new variable takes.
            variables[name] = static_cast<int>(s.model.variables.size());
            AddVariable(s.model, name);
            if (kind == "output") s.outputRange = high - low;
        } else if (kind == "mf") {
            std::string variable, name, type;
            in >> variable >> name >> type;
            std::vector<double> p;
            // Stops at the end of the line or at the first text that is no number; the count then
            // decides which shape is accepted.
            for (double v; in >> v;) p.push_back(v);
            MembershipFunction f;
            f.name = name;
            // Throws if the function names a variable that this system has not declared yet.
            f.variable = variables.at(variable);
            if (type == "trimf" && p.size() == 3) {
                f.points = {{p[0], 0}, {p[1], 1}, {p[2], 0}};
            } else if (type == "trapmf" && p.size() == 4) {
                f.points = {{p[0], 0}, {p[1], 1}, {p[2], 1}, {p[3], 0}};
            } else {
                ADD_FAILURE() << "unexpected function: " << line;
            }
            NormalizeFunction(f);
            AddFunction(s.model, std::move(f));
        } else if (kind == "rule") {
            // Skips "rule" and one space, five characters; the rest goes to the parser with its
            // spacing intact.
            const std::string rule = line.substr(5);
            const RuleParseResult r = ParseRule(s.model, rule);
            EXPECT_TRUE(r.ok()) << rule << ": error " << static_cast<int>(r.error) << " at " << r.column;
        } else if (kind == "case") {
            std::string method;
            ReferenceCase c{};
            in >> method >> c.x1 >> c.x2 >> c.u;
            c.method = method == "MAX_MIN" ? Method::MaxMin : Method::MaxDot;
            s.cases.push_back(c);
        }
    }
    return systems;
}

TEST(OctaveReference, MamdaniSystemsAgreeWithinATenThousandthOfTheRange) {
    const std::vector<ReferenceSystem> systems = ReadFixture();
    EXPECT_EQ(systems.size(), 3u);
    for (const ReferenceSystem& s : systems) {
        // A failed ASSERT leaves the whole test, so the systems after this one are not compared.
        ASSERT_GT(s.cases.size(), 200u) << s.name;
        ASSERT_EQ(s.model.variables.size(), 3u) << s.name;
        // The list is const, while Infer writes its result into the model.
        FuzzyModel model = s.model;
        double worst = 0;
        for (const ReferenceCase& c : s.cases) {
            model.method = c.method;
            model.variables[0].value = c.x1;
            model.variables[1].value = c.x2;
            model.variables[2].value = 1e9;  // must be overwritten: some rule fires everywhere
            Infer(model);
            const double error = std::abs(model.variables[2].value - c.u);
            worst = std::max(worst, error);
            // An output range of 2, for example, allows an error of 0.0002.
            EXPECT_LE(error, 1e-4 * s.outputRange)
                << s.name << (c.method == Method::MaxMin ? " MAX_MIN" : " MAX_DOT") << " at (" << c.x1 << ", " << c.x2
                << "): engine " << model.variables[2].value << ", Octave " << c.u;
        }
        RecordProperty(s.name + "_worst_error", std::to_string(worst));
        std::printf("%s: worst difference %.3g of the output range %g\n", s.name.c_str(), worst, s.outputRange);
    }
}

}  // namespace
}  // namespace mivo
