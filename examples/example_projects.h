// The sample projects shipped in examples/, drawn in code so that the program itself writes them.
#pragma once

#include <string>
#include <vector>

namespace mivo::examples {

// File names of the samples, in the order they are written.
std::vector<std::string> ExampleNames();

// Writes every sample into `folder`; false when a file cannot be written.
bool WriteExamples(const std::string& folder);

}  // namespace mivo::examples
