// Small rule bases that the fuzzy tests share.
#pragma once

#include <initializer_list>
#include <string>

#include "fuzzy/fuzzy_model.h"

namespace mivo::test {

inline MembershipFunction Function(std::string name, int variable, std::initializer_list<ShapePoint> points) {
    MembershipFunction f;
    f.name = std::move(name);
    f.variable = variable;
    f.points = points;
    return f;
}

// Variables X1, X2, X3, Y; X1 has A, NB and PS, X2 has PS, B and C, X3 has Z, Y has PB and C2.
inline FuzzyModel SmallModel() {
    FuzzyModel m = DefaultControllerModel();
    AddFunction(m, Function("A", 0, {{-1, 0}, {0, 1}, {1, 0}}));
    AddFunction(m, Function("NB", 0, {{-2, 0}, {-1, 1}, {0, 0}}));
    AddFunction(m, Function("PS", 1, {{0, 0}, {1, 1}, {2, 0}}));
    AddFunction(m, Function("B", 1, {{-1, 0}, {0, 1}, {1, 0}}));
    AddFunction(m, Function("Z", 2, {{-1, 0}, {0, 1}, {1, 0}}));
    AddFunction(m, Function("PB", 3, {{1, 0}, {2, 1}, {3, 0}}));
    AddFunction(m, Function("C", 3, {{-3, 0}, {-2, 1}, {-1, 1}, {0, 0}}));
    return m;
}

}  // namespace mivo::test
