// The listing file: header, one line per source line with its code, and the symbol trailer.
#include "listing.h"

#include "symbol_table.h"
#include "text_format.h"

namespace tandor {

// The captions are fixed text, so they only line up with the columns that linePrefix and writeLine
// lay out separately.
void ListingWriter::writeHeader() { out_ << "Срока   Адрес       код\n"; }

// With a six-digit address the prefix fills 15 columns, which leaves 15 before the source text:
// two words ("012700 000005 ") take 14.
std::string ListingWriter::linePrefix(uint32_t lineNumber, uint16_t address) {
    return rightAligned(decimal(lineNumber), 5) + "  " + octal6(address) + "  ";
}

void ListingWriter::appendByte(std::string& line, uint8_t value) {
    line += hex2(value);
    line += "h ";
}

void ListingWriter::appendWord(std::string& line, uint16_t value) {
    line += octal6(value);
    line += ' ';
}

void ListingWriter::writeLine(std::string& line, std::string_view source) {
    padTo(line, 30);
    out_ << line << source << '\n';
}

// Symbol values are cut to their low 16 bits, so -1 is listed as 177777o. The entry point is the
// constant 0400, whatever the load address is.
void ListingWriter::writeTrailer(const SymbolTable& symbols, uint16_t loadAddress, uint32_t size) {
    out_ << std::string(48, '-') << '\n';
    out_ << "Адреса и значение идентификаторов:\n";
    out_ << "Идентификатор               значение\n";
    for (const Symbol& symbol : symbols.entries()) {
        std::string name = symbol.name;
        padTo(name, 27);
        out_ << name << octal6(static_cast<uint16_t>(symbol.value)) << "o\n";
    }
    out_ << std::string(49, '-') << '\n';
    out_ << "Адрес загрузки : " << octal6(loadAddress) << "o\n";
    out_ << "Точка входа    : " << octal6(kEntryPoint) << "o\n";
    out_ << "Размер         : " << octal6(size) << "o\n";
}

}  // namespace tandor
