// The five components of the package: their names, descriptions and the folders of the install tree they own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mivo::setup {

inline constexpr int kComponentCount = 5;
inline constexpr int kProgramsComponent = 0;
inline constexpr int kHelpComponent = 1;

struct Component {
    std::string_view name;
    std::string_view description;
};

extern const std::array<Component, kComponentCount> kComponents;

using ComponentSet = std::array<bool, kComponentCount>;

inline constexpr ComponentSet kMinimalSet = {true, false, false, false, false};
inline constexpr ComponentSet kTypicalSet = {true, true, true, false, false};
inline constexpr ComponentSet kFullSet = {true, true, true, true, true};
inline constexpr ComponentSet kNoneSet = {false, false, false, false, false};

// The component a file of the install tree (a relative path with "/") belongs to, by its folder.
std::optional<int> ComponentOf(std::string_view relativePath);

// A size as the wizard shows it: megabytes (10^6 bytes) with 3 significant digits, no exponent, and " Мб".
std::string FormatMegabytes(std::uint64_t bytes);

}  // namespace mivo::setup
