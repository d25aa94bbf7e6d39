// Reading the reference files in fixtures/.
#include "fixture_reader.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "model/number_text.h"

namespace mivo::testing {

// Turns a reference file into lines of a keyword and words, which the tests then pass to Numbers
// or FractionFrom. Bad input is reported through EXPECT, so reading goes on and returns what it
// could make out.
std::vector<FixtureLine> ReadFixture(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    std::vector<FixtureLine> lines;
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text.front() == '#') continue;
        std::istringstream words(text);
        FixtureLine line;
        words >> line.keyword;
        for (std::string word; words >> word;) line.words.push_back(word);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Real> Numbers(const std::vector<std::string>& words) {
    std::vector<Real> values;
    for (const std::string& word : words) {
        const auto value = ReadNumber(word);
        EXPECT_TRUE(value.has_value()) << "not a number: " << word;
        // A bad word becomes 0, so the numbers after it keep their positions.
        values.push_back(value.value_or(0.0));
    }
    return values;
}

RationalFunction FractionFrom(const std::vector<std::string>& words) {
    std::vector<std::string> parts[2];
    int part = 0;
    for (const std::string& word : words) {
        if (word == "|") {
            ++part;
            continue;
        }
        // Words after a second bar are dropped, which keeps the index inside the two-element
        // array; the check below then reports the wrong number of bars.
        if (part < 2) parts[part].push_back(word);
    }
    EXPECT_EQ(part, 1) << "a fraction needs one '|'";
    return {Polynomial{Numbers(parts[0])}, Polynomial{Numbers(parts[1])}};
}

}  // namespace mivo::testing
