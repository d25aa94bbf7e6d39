// Whole-file reading with a size limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mivo {

// The bytes of a regular file, or nothing when it cannot be opened or read, is not a regular file,
// or is larger than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace mivo
