// Whole-file reading with a size limit, and writing through a temporary file renamed over the target.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mivo {

// The bytes of a regular file, or nothing when it cannot be opened or read, is not a regular file,
// or is larger than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so that a failed write
// leaves the previous file as it was. False on any failure, with nothing left behind.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomically(const std::string& path, const std::string& text);

// Creates a new file beside `path` with a unique name and the mode of the file it will replace (or the
// usual mode of a new document);
// returns its descriptor (or -1) and its name in `temporaryPath`.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath);

}  // namespace mivo
