// Infer calls per second on a 49-rule base over two inputs of seven terms each, for both methods.
#include <benchmark/benchmark.h>

#include <string>

#include "fuzzy/inference.h"
#include "fuzzy/rule_parser.h"

namespace mivo {
namespace {

MembershipFunction Triangle(std::string name, int variable, double left, double top, double right) {
    MembershipFunction f;
    f.name = std::move(name);
    f.variable = variable;
    f.points = {{left, 0}, {top, 1}, {right, 0}};
    return f;
}

// Seven triangles per variable centred at -3 .. 3, the output's at -6 .. 6; rule (i, j) concludes
// the term min(max(i + j - 3, 0), 6).
FuzzyModel RuleBase49(Method method) {
    const char* terms[] = {"NB", "NM", "NS", "ZE", "PS", "PM", "PB"};
    FuzzyModel m;
    AddVariable(m, "E");
    AddVariable(m, "DE");
    AddVariable(m, "U");
    m.method = method;
    for (int v = 0; v < 3; ++v) {
        const double scale = v == 2 ? 2.0 : 1.0;
        for (int k = 0; k < 7; ++k) {
            const double c = (k - 3) * scale;
            AddFunction(m, Triangle(std::string(terms[k]) + std::to_string(v), v, c - scale, c, c + scale));
        }
    }
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 7; ++j) {
            const int k = std::min(std::max(i + j - 3, 0), 6);
            const std::string rule =
                "ЕСЛИ E ЕСТЬ " + std::string(terms[i]) + "0 И DE ЕСТЬ " + terms[j] + "1 ТО U ЕСТЬ " + terms[k] + "2";
            ParseRule(m, rule);
        }
    }
    return m;
}

void Infer49(benchmark::State& state, Method method) {
    FuzzyModel m = RuleBase49(method);
    if (m.clauses.size() != 49 * 3) {
        state.SkipWithError("rule base did not compile");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        // Inputs sweep the ranges so that one to four rules fire, as in a running loop.
        m.variables[0].value = -3.2 + 0.037 * (step % 173);
        m.variables[1].value = 3.1 - 0.041 * (step % 151);
        ++step;
        Infer(m);
        benchmark::DoNotOptimize(m.variables[2].value);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_InferMaxDot(benchmark::State& state) { Infer49(state, Method::MaxDot); }
void BM_InferMaxMin(benchmark::State& state) { Infer49(state, Method::MaxMin); }

BENCHMARK(BM_InferMaxDot);
BENCHMARK(BM_InferMaxMin);

}  // namespace
}  // namespace mivo
