// The component table and the folders of the install tree each component owns.
#include "setup/logic/components.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mivo::setup {

const std::array<Component, kComponentCount> kComponents = {{
    {"Программные модули", "Основные исполнимые модули, необходимые для работы программного комплекса."},
    {"Справочная система",
     "Файлы справки, содержащие помощь по программному комплексу, а также описание блоков из библиотеки "
     "\"Mivo\"."},
    {"Программирование",
     "Средства, примеры и библиотеки, необходимые для генерации текста программ на различных языках "
     "программирования."},
    {"Примеры", "Примеры создания систем, а также написания блока пользователя."},
    {"Документация", "Документация и инструкция пользователя."},
}};

namespace {

struct Owner {
    std::string_view prefix;
    int component;
};

// The same folders as the install rules of the build put each component in.
constexpr std::array<Owner, 7> kOwners = {{
    {"bin/", 0},
    {"share/mivo/icons/", 0},
    {"share/mivo/help/", 1},
    {"share/mivo/prog/", 2},
    {"share/mivo/examples/", 3},
    {"include/", 3},
    {"share/mivo/doc/", 4},
}};

}  // namespace

std::optional<int> ComponentOf(std::string_view relativePath) {
    for (const Owner& owner : kOwners) {
        if (relativePath.size() > owner.prefix.size() && relativePath.starts_with(owner.prefix)) return owner.component;
    }
    return std::nullopt;
}

std::string FormatMegabytes(std::uint64_t bytes) {
    if (bytes == 0) return "0 Мб";
    const double megabytes = static_cast<double>(bytes) * 1e-6;
    // Three significant digits in plain decimals, trailing zeros dropped.
    const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(megabytes))), 0, 9);
    char text[48];
    const auto result = std::to_chars(text, text + sizeof text, megabytes, std::chars_format::fixed, decimals);
    std::string number(text, result.ptr);
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0') number.pop_back();
        if (number.back() == '.') number.pop_back();
    }
    return number + " Мб";
}

}  // namespace mivo::setup
