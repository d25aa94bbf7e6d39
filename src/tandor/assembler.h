// The two passes over the source: lines, labels, names, directives, instructions and emission.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "line_scanner.h"
#include "listing.h"
#include "literal.h"
#include "mnemonic_table.h"
#include "source_files.h"
#include "symbol_table.h"

namespace tandor {

// What stopped a pass: an error code at a line of a file, a run-time fault, or a main source
// that could not be opened.
struct AssemblyFailure {
    int error = 0;
    int runtimeFault = 0;
    bool sourceMissing = false;
    std::string fileName;
    uint32_t line = 0;
    bool failed() const { return error != 0 || runtimeFault != 0 || sourceMissing; }
};

class Assembler {
public:
    static constexpr std::size_t kMaxIncludeDepth = 5;

    Assembler(SourceOpener& opener, std::string mainSource);

    // Pass 1 defines the names and lays out the image; false on failure.
    bool runPass1();
    // Pass 2 fills the image and writes the listing when one is given; false on failure.
    bool runPass2(std::ostream* listing);

    const AssemblyFailure& failure() const { return failure_; }
    const std::vector<uint8_t>& image() const { return image_; }
    uint16_t loadAddress() const { return static_cast<uint16_t>(imageStart_); }
    const SymbolTable& symbols() const { return symbols_; }

private:
    enum class Conditional { kOutside, kAssembling, kSkipping };
    enum class LineOutcome { kNext, kEndOfSource };

    struct Level {
        std::string fileName;  // as written
        std::unique_ptr<LineSource> source;
        uint32_t lineCounter = 1;
    };

    bool runPass(int pass);
    LineOutcome processLine(const std::string& line);
    void skipLine(const std::string& firstWord);
    void defineName(const std::string& name, int32_t value);
    void nameDefinition(const std::string& name, LineScanner& scanner);
    LineOutcome directive(Directive directive, LineScanner& scanner);
    void include(LineScanner& scanner);
    void data(LineScanner& scanner, int size);
    void instruction(const Keyword& keyword, LineScanner& scanner);
    void finishMainSource();
    bool evaluate(const std::string& text, int32_t& value);
    void setError(int code);
    bool failed() const { return failure_.failed(); }

    void emitByte(uint8_t value);
    void emitWord(uint16_t value);
    void storeByte(uint8_t value);

    SourceOpener& opener_;
    std::string mainSource_;
    SymbolTable symbols_;
    std::vector<uint8_t> image_;
    int32_t imageStart_ = 65536;  // lowest emitted address, from pass 1
    int32_t imageEnd_ = -1;       // one past the highest emitted address, from pass 1

    // Pass state.
    int pass_ = 0;
    uint16_t address_ = kEntryPoint;
    Radix radix_ = Radix::kDecimal;
    bool sourceFirst_ = true;
    Conditional conditional_ = Conditional::kOutside;
    bool ifdefMet_ = false;
    std::vector<Level> levels_;
    AssemblyFailure failure_;
    std::unique_ptr<ListingWriter> listing_;
    std::string listingLine_;
};

}  // namespace tandor
