// The listing of a user block's library file and of the entry points the loader found.
#include "blocks/user_dll_details.h"

#include "blocks/user_dll_block.h"

#include <filesystem>
#include <system_error>

namespace mivo {

std::string UserDllDetails(const UserDllBlock& block) {
    std::string text = "Файл:   " + block.LibraryName() + "\n";
    std::error_code ec;
    const std::filesystem::path path(block.LibraryPath());
    const auto size = path.empty() ? std::uintmax_t(-1) : std::filesystem::file_size(path, ec);
    if (path.empty() || ec) return text + "Файл не найден!\n";
    text += "Размер: " + std::to_string(size) + " байт\n";
    text += std::string(34, '-') + "\n";
    text += "Функции:\n";
    for (std::size_t i = 0; i < kPluginEntries.size(); ++i)
        text += std::string(kPluginEntries[i].declaration) + "   " +
                (block.HasEntry(static_cast<PluginEntry>(i)) ? "Есть" : "Нет") + "\n";
    return text;
}

}  // namespace mivo
