// The twelve view points A to L of a schema and their 32-byte record, which is also their file layout.
#pragma once

#include "model/byte_cursor.h"
#include "model/canvas.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mivo {

class Block;

inline constexpr int kViewPointCount = 12;
inline constexpr std::size_t kViewPointBytes = 32;

struct ViewPoint {
    std::uint16_t col = 0;
    std::uint16_t row = 0;
    Block* block = nullptr;  // the block driving the marked cell; set by each compile, never read from files
    std::uint8_t marked = 0;
    std::uint8_t shown = 1;
    Colour colour = kBlack;
    double scaleMin = 0.0;
    double scaleMax = 1.0;
};

// The letter of point `index`: 'A' for 0.
inline char ViewPointLetter(int index) { return static_cast<char>('A' + index); }
// The index of a view point named by its letter, A to L in either case.
std::optional<int> ParsePointLetter(std::string_view text);
// Letters of view points separated by commas ("A,c"), as indexes in the order given.
std::optional<std::vector<int>> ParsePointLetters(std::string_view text);

// A fresh set: not marked, shown, default colours, scale 0..1.
std::array<ViewPoint, kViewPointCount> DefaultViewPoints();

// Marked and inside the field; a point outside the field (from a file) counts as not placed.
bool IsPlaced(const ViewPoint& point);

// Offset  field     type
//   0     col       u16
//   2     row       u16
//   4     block     4 bytes, written as 0 (a run-time reference)
//   8     marked    u8
//   9     shown     u8
//  10     padding   2 bytes, 0
//  12     colour    u32 0x00BBGGRR
//  16     scaleMin  f64
//  24     scaleMax  f64
void WriteViewPoint(ByteWriter& out, const ViewPoint& point);
ViewPoint ReadViewPoint(ByteReader& in);

}  // namespace mivo
