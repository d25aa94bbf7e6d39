// The rule text file: the editor's rule lines, one rule per line.
#pragma once

#include <string>
#include <vector>

#include "fuzzy/file_result.h"

namespace mivo {

FuzzyFileResult SaveRuleText(const std::string& path, const std::vector<std::string>& lines);
FuzzyFileResult LoadRuleText(const std::string& path, std::vector<std::string>& lines);

}  // namespace mivo
