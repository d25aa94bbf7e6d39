// The byte 1 before each item of a stored list and the byte 0 after the last, and the stored method.
#pragma once

#include <cstdint>
#include <string>

#include "fuzzy/file_result.h"
#include "fuzzy/fuzzy_model.h"
#include "model/byte_cursor.h"

namespace mivo {

inline constexpr std::uint8_t kItemMark = 1;
inline constexpr std::uint8_t kEndMark = 0;

// True when another item of the list follows; false at the end mark, and with `error` set when the
// data end early or hold another byte.
inline bool NextItem(ByteReader& in, const char* list, FuzzyFileResult& error) {
    const std::uint8_t b = in.U8();
    if (in.ok() && b == kItemMark) return true;
    if (!in.ok()) {
        error = FuzzyFileResult::Malformed(std::string("the data end inside the ") + list + " list");
    } else if (b != kEndMark) {
        error = FuzzyFileResult::Malformed(std::string("byte ") + std::to_string(b) + " before a " + list);
    }
    return false;
}

// Only the two methods exist; any other byte is not a stored model.
inline bool ReadMethod(std::uint8_t stored, Method& method) {
    if (stored > static_cast<std::uint8_t>(Method::MaxMin)) return false;
    method = static_cast<Method>(stored);
    return true;
}

}  // namespace mivo
