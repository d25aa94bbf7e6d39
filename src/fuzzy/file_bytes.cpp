// Fuzzy files read and written through the platform's whole-file helpers.
#include "fuzzy/file_bytes.h"

#include "platform/file_io.h"
#include "platform/output_file.h"

namespace mivo {

// Passes file access to the platform helpers under the size limit for fuzzy files, and converts
// between text and bytes one for one.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
    return ReadWholeFile(path, kLargestFuzzyFile);
}

bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteOutputFile(path, bytes);
}

std::vector<std::uint8_t> ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

// The view borrows the vector's storage, so the vector must outlive it unchanged.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace mivo
