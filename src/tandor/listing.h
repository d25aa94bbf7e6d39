// The listing file: header, one line per source line with its code, and the symbol trailer.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tandor {

class SymbolTable;

inline constexpr uint16_t kEntryPoint = 0400;

class ListingWriter {
public:
    explicit ListingWriter(std::ostream& out) : out_(out) {}

    void writeHeader();
    // The start of a listed line: line number in 5 characters, the address in octal.
    static std::string linePrefix(uint32_t lineNumber, uint16_t address);
    // Appends the code of one emitted byte ("41h ") or word ("012700 ").
    static void appendByte(std::string& line, uint8_t value);
    static void appendWord(std::string& line, uint16_t value);
    // Writes the line padded to 30 characters, followed by the source text as read.
    void writeLine(std::string& line, std::string_view source);
    void writeTrailer(const SymbolTable& symbols, uint16_t loadAddress, uint32_t size);

private:
    std::ostream& out_;
};

}  // namespace tandor
