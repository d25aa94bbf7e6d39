// The four most recently used project files and their captions in the file menu.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mivo {

class RecentFiles {
public:
    static constexpr std::size_t kCount = 4;

    // An exact repeat changes nothing; otherwise the first empty entry takes it, or, when all are used,
    // the entries move down one place (the last is dropped) and it becomes the first.
    void Add(std::string_view path);

    const std::string& At(std::size_t index) const { return entries_[index]; }
    // For reading the settings: sets entry `index` as it was saved.
    void Set(std::size_t index, std::string path) { entries_[index] = std::move(path); }

private:
    std::array<std::string, kCount> entries_;
};

// "&1. " and the path, or, for a path of more than 27 characters, "..." and its last 25 characters.
std::string RecentFileCaption(std::size_t index, std::string_view path);

}  // namespace mivo
