// The temporary directories and file helpers of the tests.
#include "support/temporary_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mivo::testing {

// Makes a uniquely named directory for a test, removes it with its contents when the object dies,
// and reads or writes whole files byte for byte.
TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mivo-test-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure path_ stays empty, which the destructor
    // checks.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace mivo::testing
