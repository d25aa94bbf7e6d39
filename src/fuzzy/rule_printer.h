// Compiled clauses printed back as rule text.
#pragma once

#include <cstddef>
#include <string>

#include "fuzzy/fuzzy_model.h"

namespace mivo {

// The rule that begins at `cursor` (a clause index); the cursor moves to the first clause of the
// next rule, or to the end. Names are printed as stored; an index that names nothing prints "???".
std::string RuleToText(const FuzzyModel& model, std::size_t& cursor);

}  // namespace mivo
