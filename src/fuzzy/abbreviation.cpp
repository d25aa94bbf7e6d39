// The abbreviation maker of the WinFACT writer.
#include "fuzzy/abbreviation.h"

#include <algorithm>

#include "model/random.h"

namespace mivo {

namespace {
// Finds a two-byte abbreviation missing from the caller's list, first among the name's own
// characters, then among random capitals. Both searches go through Take, which tests and records a
// candidate in one step, so a returned pair is already reserved.
constexpr int kRandomTries = 1000;

bool Take(std::string candidate, AbbreviationList& used, std::string& result) {
    if (std::find(used.begin(), used.end(), candidate) != used.end()) return false;
    used.push_back(candidate);
    result = std::move(candidate);
    return true;
}
}  // namespace

std::string MakeAbbreviation(std::string_view name, AbbreviationList& used) {
    std::string result;
    const std::size_t n = name.size();
    if (n >= 2) {
        for (std::size_t a = 0; a + 1 < n; ++a) {
            // b does not depend on a, so a letter may pair with itself: "abc" tries ab, ac, bb,
            // bc.
            for (std::size_t b = 1; b < n; ++b) {
                if (Take({name[a], name[b]}, used, result)) return result;
            }
        }
    }
    for (int i = 0; i < kRandomTries; ++i) {
        const char first = static_cast<char>('A' + RandomBelow(26));
        const char second = static_cast<char>('A' + RandomBelow(26));
        if (Take({first, second}, used, result)) return result;
    }
    return {};
}

}  // namespace mivo
