// Reading the reference files in fixtures/: lines of a keyword and numbers, "|" between polynomials.
#pragma once

#include <string>
#include <vector>

#include "analysis/rational_function.h"

namespace mivo::testing {

struct FixtureLine {
    std::string keyword;
    std::vector<std::string> words;  // what follows the keyword
};

// Every line of the file except blank lines and comments ("#"); a missing file fails the test.
std::vector<FixtureLine> ReadFixture(const std::string& path);

// The words as numbers; a word that is not a number fails the test.
std::vector<Real> Numbers(const std::vector<std::string>& words);

// "a0 a1 ... | b0 b1 ..." as numerator and denominator.
RationalFunction FractionFrom(const std::vector<std::string>& words);

}  // namespace mivo::testing
