// The two passes over the source: lines, labels, names, directives, instructions and emission.
#include "assembler.h"

#include <algorithm>
#include <array>

#include "error_codes.h"
#include "expression.h"
#include "instruction_encoder.h"
#include "operand.h"

namespace tandor {

// Translates a source file into a memory image by reading it twice. The first pass defines names
// and finds the lowest and highest addresses used; the second evaluates operands and stores bytes
// into an image of that extent, optionally writing a listing. Pass 1 must therefore run before
// pass 2, and both must advance the address identically. Each line goes through processLine to a
// directive, an instruction or a name definition, and the bytes leave through emitByte or
// emitWord. Open sources form a stack, whose top supplies the file and line of an error.
Assembler::Assembler(SourceOpener& opener, std::string mainSource)
    : opener_(opener), mainSource_(std::move(mainSource)) {}

bool Assembler::runPass1() { return runPass(1); }

bool Assembler::runPass2(std::ostream* listing) {
    // Pass 1 leaves an exclusive end, so bytes at 512 to 517 give 518 - 512 = 6 entries. The lower
    // bound of 0 keeps a negative extent from turning into a huge size.
    image_.assign(static_cast<std::size_t>(std::max(imageEnd_ - imageStart_, 0)), 0);
    listing_ = listing != nullptr ? std::make_unique<ListingWriter>(*listing) : nullptr;
    bool ok = runPass(2);
    // The writer refers to the caller's stream, so it is dropped as soon as the pass is over.
    listing_.reset();
    return ok;
}

// Resets everything a source line can change, such as address, radix, operand order and
// conditional state, so that both passes start alike. The symbols and the image extent are
// deliberately kept, because pass 2 builds on them.
bool Assembler::runPass(int pass) {
    pass_ = pass;
    address_ = kEntryPoint;
    radix_ = Radix::kDecimal;
    sourceFirst_ = true;
    conditional_ = Conditional::kOutside;
    ifdefMet_ = false;
    failure_ = AssemblyFailure{};
    levels_.clear();

    std::unique_ptr<LineSource> main = opener_.open(mainSource_);
    if (!main) {
        failure_.sourceMissing = true;
        failure_.fileName = mainSource_;
        return false;
    }
    levels_.push_back(Level{mainSource_, std::move(main), 1});
    if (listing_) listing_->writeHeader();

    std::string line;
    while (!failed()) {
        if (!levels_.back().source->readLine(line)) {
            if (levels_.back().source->readFailed()) {
                setError(kFileError);  // a file that cannot be read to its end is not assembled
                break;
            }
            // An include that ends without END simply returns to the file that included it.
            if (levels_.size() > 1) {
                levels_.pop_back();
                continue;
            }
            finishMainSource();  // the end of the main source acts as END
            break;
        }
        // Remembered before the line is processed, because an include directive pushes a new
        // level; the listing number and the line count must still belong to the file this line
        // came from.
        std::size_t levelOfLine = levels_.size() - 1;
        // Every line starts at an even address.
        if (address_ & 1u) emitByte(0);
        // Taken after the padding, so the listing shows the even address. Starting the text afresh
        // also drops a padding byte that emitByte appended to the previous line's text.
        if (listing_) listingLine_ = ListingWriter::linePrefix(levels_[levelOfLine].lineCounter, address_);
        LineOutcome outcome = processLine(line);
        if (failed()) break;
        if (outcome == LineOutcome::kEndOfSource) {
            if (levelOfLine == 0) {
                finishMainSource();
                break;
            }
            levels_.resize(levelOfLine);  // END in an include returns to the including file
            continue;
        }
        if (listing_) listing_->writeLine(listingLine_, line);
        // Counted only after processing, so an error raised by the line carries its own number.
        ++levels_[levelOfLine].lineCounter;
    }
    levels_.clear();
    return !failed();
}

// Only the first failure is kept; later calls change nothing. The level stack must not be empty,
// since the position comes from its top.
void Assembler::setError(int code) {
    if (failed()) return;
    failure_.error = code;
    failure_.fileName = levels_.back().fileName;
    failure_.line = levels_.back().lineCounter;
}

// Leaves the value untouched on failure. Names, the current address and the current radix all take
// part, so the same text can give different results at different places in the source.
bool Assembler::evaluate(const std::string& text, int32_t& value) {
    Evaluation result = evaluateExpression(text, ExpressionContext{symbols_, address_, radix_});
    if (result.runtimeFault != 0) {
        failure_.runtimeFault = result.runtimeFault;
        failure_.fileName = levels_.back().fileName;
        failure_.line = levels_.back().lineCounter;
        return false;
    }
    if (result.error != 0) {
        setError(result.error);
        return false;
    }
    value = result.value;
    return true;
}

Assembler::LineOutcome Assembler::processLine(const std::string& line) {
    LineScanner scanner(line);
    std::optional<Token> word = scanner.next();
    if (!word) return LineOutcome::kNext;
    // In a skipped part only the first word counts: the rest of the line is neither parsed nor
    // checked, and labels there are not defined.
    if (conditional_ == Conditional::kSkipping) {
        skipLine(word->text);
        return LineOutcome::kNext;
    }
    bool labeled = false;
    if (!word->text.empty() && word->text.back() == ':') {
        // Labels are defined in both passes so that .IFDEF sees the same names in each.
        defineName(word->text.substr(0, word->text.size() - 1), address_);
        if (failed()) return LineOutcome::kNext;
        word = scanner.next();
        if (!word) return LineOutcome::kNext;
        labeled = true;
    }
    LineOutcome outcome = LineOutcome::kNext;
    const Keyword* keyword = lookupKeyword(word->text);
    if (keyword == nullptr) {
        // After a label only an instruction or a directive may follow, so a name definition cannot
        // share a line with a label.
        if (labeled) {
            setError(kUnknownIdentifier);
        } else {
            nameDefinition(word->text, scanner);
        }
    } else if (!keyword->isDirective) {
        instruction(*keyword, scanner);
    } else {
        outcome = directive(keyword->directive, scanner);
    }
    // The handlers take just the words they need; this one test rejects whatever is left over for
    // all of them.
    if (!failed() && scanner.hasMore()) setError(kExtraCharacters);
    return outcome;
}

// Words other than these three are ignored, so an END or an include in a skipped part has no
// effect.
void Assembler::skipLine(const std::string& firstWord) {
    if (firstWord == ".IFDEF") {
        setError(kNestedIfdef);
    } else if (firstWord == ".ELSE") {
        conditional_ = Conditional::kAssembling;
    } else if (firstWord == ".ENDIF") {
        conditional_ = Conditional::kOutside;
    }
}

// Labels, equates, data names and names from the define directive all pass through here and so
// obey the same validity and duplicate rules.
void Assembler::defineName(const std::string& name, int32_t value) {
    if (!SymbolTable::isValidName(name)) {
        setError(kSyntaxError);
        return;
    }
    if (symbols_.define(name, value, pass_, pass_ == 2) == SymbolTable::DefineResult::kDuplicate) {
        setError(kDuplicateName);
    }
}

// Handles a line that starts with an unknown word, which is legal only before an equate or a data
// directive. A missing second word, an instruction or another directive makes the first word an
// unknown identifier.
void Assembler::nameDefinition(const std::string& name, LineScanner& scanner) {
    std::optional<Token> second = scanner.next();
    const Keyword* keyword = second ? lookupKeyword(second->text) : nullptr;
    if (keyword == nullptr || !keyword->isDirective) {
        setError(kUnknownIdentifier);
        return;
    }
    switch (keyword->directive) {
    case Directive::kEquate: {
        std::optional<std::string> text = scanner.operandText();
        if (!text) {
            setError(kExpressionExpected);
            return;
        }
        int32_t value = 0;
        // Unlike data items and operands, an equate is evaluated in pass 1 as well. The name is
        // defined only after its expression has been evaluated.
        if (evaluate(*text, value)) defineName(name, value);
        return;
    }
    case Directive::kDataByte:
    case Directive::kDataWord:
    case Directive::kDataDouble:
        // Defined before the data is emitted, so the name holds the address of the first byte.
        defineName(name, address_);
        if (!failed()) directive(keyword->directive, scanner);
        return;
    default: setError(kUnknownIdentifier);
    }
}

Assembler::LineOutcome Assembler::directive(Directive directive, LineScanner& scanner) {
    switch (directive) {
    case Directive::kDecimalRadix: radix_ = Radix::kDecimal; break;
    case Directive::kOctalRadix: radix_ = Radix::kOctal; break;
    case Directive::kHexRadix: radix_ = Radix::kHexadecimal; break;
    case Directive::kBinaryRadix: radix_ = Radix::kBinary; break;
    case Directive::kSourceFirst: sourceFirst_ = true; break;
    case Directive::kDestinationFirst: sourceFirst_ = false; break;
    case Directive::kOrigin: {
        std::optional<std::string> text = scanner.operandText();
        int32_t value = 0;
        if (!text) {
            setError(kExpressionExpected);
        } else if (evaluate(*text, value)) {
            // Keeps the low 16 bits: 65538 becomes 2 and -2 becomes 65534. An odd origin is padded
            // to even before the next line is processed.
            address_ = static_cast<uint16_t>(value);
        }
        break;
    }
    case Directive::kDefine: {
        std::optional<Token> name = scanner.next();
        if (!name) {
            setError(kContinuationExpected);
        } else if (ifdefMet_) {
            setError(kDefineAfterIfdef);
        } else {
            // The value 0 is a placeholder; a conditional asks only whether the name is defined.
            defineName(name->text, 0);
        }
        break;
    }
    case Directive::kIfdef: {
        std::optional<Token> name = scanner.next();
        if (!name) {
            setError(kContinuationExpected);
            break;
        }
        ifdefMet_ = true;
        // Only names defined so far in this pass count, so both passes decide alike.
        conditional_ = symbols_.isDefinedInPass(name->text, pass_) ? Conditional::kAssembling : Conditional::kSkipping;
        break;
    }
    case Directive::kElse:
        if (conditional_ == Conditional::kOutside) {
            setError(kIfdefMissing);
        } else {
            // This is reached only while lines are being assembled, since skipLine deals with the
            // skipped case; the first branch was taken, so the other one is passed over.
            conditional_ = Conditional::kSkipping;
        }
        break;
    case Directive::kEndif:
        if (conditional_ == Conditional::kOutside) {
            setError(kIfdefMissing);
        } else {
            conditional_ = Conditional::kOutside;
        }
        break;
    case Directive::kInclude: include(scanner); break;
    case Directive::kEnd:
        if (scanner.hasMore()) {
            setError(kExtraCharacters);
            break;
        }
        return LineOutcome::kEndOfSource;
    case Directive::kDataByte: data(scanner, 1); break;
    case Directive::kDataWord: data(scanner, 2); break;
    case Directive::kDataDouble: data(scanner, 4); break;
    case Directive::kEquate:
        // "EQU" or "=" with no name before it.
        setError(kSyntaxError);
        break;
    }
    return LineOutcome::kNext;
}

void Assembler::include(LineScanner& scanner) {
    std::optional<Token> name = scanner.next();
    if (!name) {
        setError(kFileNameExpected);
        return;
    }
    // Checked before the new level is pushed; the later test in processLine would blame the
    // included file for text in the including one.
    if (scanner.hasMore()) {
        setError(kExtraCharacters);
        return;
    }
    // The main source counts as a level too. With a limit of 4, four nested includes make five
    // levels, and a fifth include is refused.
    if (levels_.size() > kMaxIncludeDepth) {
        setError(kFileError);
        return;
    }
    // The file name keeps its case; a failure is reported against line 1 of that file.
    std::string fileName(name->raw);
    std::unique_ptr<LineSource> source = opener_.open(fileName);
    bool opened = source != nullptr;
    // Pushed even when opening failed, because setError takes the file name from the top level.
    // The null source is not read, as runPass stops on the failure before its next read.
    levels_.push_back(Level{std::move(fileName), std::move(source), 1});
    if (!opened) setError(kFileError);
}

void Assembler::data(LineScanner& scanner, int size) {
    while (std::optional<std::string> item = scanner.operandText()) {
        char quote = item->front();
        // A quoted text gives one byte per character whatever the item size, so 'AB' takes two
        // bytes even among double words. The length test sends an empty pair of quotes to the
        // expression evaluator.
        if (item->size() >= 3 && (quote == '\'' || quote == '"') && item->back() == quote) {
            for (std::size_t i = 1; i + 1 < item->size(); ++i) emitByte(static_cast<uint8_t>((*item)[i]));
            if (failed()) return;
            continue;
        }
        int32_t value = 0;
        // Pass 1 emits zeros of the same size without evaluating, so an item may name a label
        // defined further down.
        if (pass_ == 2 && !evaluate(*item, value)) return;
        auto bits = static_cast<uint32_t>(value);
        // The low byte goes first: 0x1234 as a word gives 0x34, then 0x12. Bits above the item
        // size are dropped.
        for (int i = 0; i < size; ++i) emitByte(static_cast<uint8_t>(bits >> (8 * i)));
        if (failed()) return;
    }
}

void Assembler::instruction(const Keyword& keyword, LineScanner& scanner) {
    std::array<Operand, 2> operands;
    int count = operandCount(keyword.instructionClass);
    for (int i = 0; i < count; ++i) {
        std::optional<Token> token = scanner.next();
        if (!token) {
            setError(kParametersExpected);
            return;
        }
        OperandParse parsed = parseOperand(token->text);
        if (parsed.error != 0) {
            setError(parsed.error);
            return;
        }
        Operand& operand = operands[static_cast<std::size_t>(i)];
        operand = std::move(parsed.operand);
        // Pass 1 needs only the modes, which fix the length: operands may name later labels.
        if (pass_ == 2 && operand.hasExpression && !evaluate(operand.expression, operand.value)) return;
    }
    // The address passed is that of the instruction's start, as nothing has been emitted yet. The
    // word count must come out the same in both passes, or the labels after it would shift.
    EncodedInstruction encoded =
        encodeInstruction(EncodeRequest{keyword.instructionClass, keyword.opcode,
                                        std::span<const Operand>(operands.data(), static_cast<std::size_t>(count)),
                                        address_, pass_ == 2, sourceFirst_});
    if (encoded.error != 0) {
        setError(encoded.error);
        return;
    }
    for (int i = 0; i < encoded.count; ++i) emitWord(encoded.words[static_cast<std::size_t>(i)]);
}

void Assembler::finishMainSource() {
    // One emitted byte already puts the end above the start, so this can hold only while nothing
    // has been emitted.
    if (imageEnd_ < imageStart_) {
        setError(kNoCode);
        return;
    }
    if (pass_ == 2 && listing_) {
        listing_->writeTrailer(symbols_, loadAddress(), static_cast<uint32_t>(imageEnd_ - imageStart_));
    }
}

void Assembler::storeByte(uint8_t value) {
    // An address outside the extent found by pass 1 means that the passes disagree. With an image
    // from 512 to 517, address 518 gives offset 6 and fails.
    int32_t offset = static_cast<int32_t>(address_) - imageStart_;
    if (offset < 0 || offset >= static_cast<int32_t>(image_.size())) {
        setError(kPhaseError);
        return;
    }
    image_[static_cast<std::size_t>(offset)] = value;
}

// Pass 1 only widens the extent and ignores the value; pass 2 stores it. The end is exclusive and
// computed in 32 bits, so a byte at 65535 gives 65536 and not 0.
void Assembler::emitByte(uint8_t value) {
    if (pass_ == 1) {
        imageStart_ = std::min<int32_t>(imageStart_, address_);
        imageEnd_ = std::max<int32_t>(imageEnd_, static_cast<int32_t>(address_) + 1);
    } else {
        storeByte(value);
        if (listing_) ListingWriter::appendByte(listingLine_, value);
    }
    ++address_;
}

void Assembler::emitWord(uint16_t value) {
    if (pass_ == 1) {
        emitByte(0);
        emitByte(0);
        return;
    }
    // The bytes are stored directly, low one first, instead of through emitByte, so that the
    // listing shows one word and not two separate bytes.
    storeByte(static_cast<uint8_t>(value));
    ++address_;
    storeByte(static_cast<uint8_t>(value >> 8));
    ++address_;
    if (listing_) ListingWriter::appendWord(listingLine_, value);
}

}  // namespace tandor
