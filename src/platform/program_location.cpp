// The running program's folder, read from the link the kernel keeps for it.
#include "platform/program_location.h"

#include <filesystem>
#include <system_error>

namespace mivo {

std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

std::string ShippedPluginFolder() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder).parent_path() / "lib" / "mivo").string();
}

}  // namespace mivo
