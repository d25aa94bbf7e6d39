// The recent-file list and the shortening of long paths for the menu.
#include "widgets/logic/recent_files.h"

#include "platform/code_page.h"

namespace mivo {

void RecentFiles::Add(std::string_view path) {
    for (const std::string& entry : entries_)
        if (entry == path) return;
    for (std::string& entry : entries_)
        if (entry.empty()) {
            entry = path;
            return;
        }
    for (std::size_t i = kCount - 1; i > 0; --i) entries_[i] = std::move(entries_[i - 1]);
    entries_[0] = path;
}

std::string RecentFileCaption(std::size_t index, std::string_view path) {
    std::string caption = "&" + std::to_string(index + 1) + ". ";
    // Lengths count characters, not the bytes of their UTF-8 form.
    const auto characters = DecodeUtf8(path);
    if (characters.size() <= 27) return caption + std::string(path);
    std::size_t start = path.size();
    for (std::size_t kept = 0; kept < 25; ++kept) {
        do --start;
        while ((static_cast<unsigned char>(path[start]) & 0xC0) == 0x80);
    }
    return caption + "..." + std::string(path.substr(start));
}

}  // namespace mivo
