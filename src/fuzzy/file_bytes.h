// Whole files as bytes: reading with a size limit, and writing through a temporary file and a rename.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// Larger files are not fuzzy controller files and are refused before anything is read.
inline constexpr std::uintmax_t kLargestFuzzyFile = 64u << 20;

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);

// Writes a temporary file beside `path` and renames it over `path`, so a failed write never
// destroys the previous file. False on any failure.
bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> ToBytes(std::string_view text);
std::string_view AsText(const std::vector<std::uint8_t>& bytes);

}  // namespace mivo
