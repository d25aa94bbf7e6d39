// The language table and the writer of each language.
#include "codegen/code_language.h"

#include "codegen/asm51_emitter.h"
#include "codegen/asm86_emitter.h"
#include "codegen/asm96_emitter.h"
#include "codegen/c_emitter.h"
#include "codegen/dec_emitter.h"
#include "codegen/pascal_emitter.h"
#include "codegen/qbasic_emitter.h"

#include <array>

namespace mivo {

namespace {

// Ties each target language to its name, file extension, default variable block address and
// writer. The lookups by enumerator read one constant table at the enumerator's value, and the
// lookup by name scans the same table. Which languages keep a variable block and which writer
// class is built are decided apart from the table, so a new language has to be added to the enum,
// the table and the switch of MakeEmitter, and to HasVariableBlock if its variables get an
// address.
struct LanguageRow {
    CodeLanguage language;
    std::string_view name;
    std::string_view extension;
    std::uint16_t base;
};

// The rows stand in the order of the CodeLanguage enumerators because Row uses the value as index:
// Asm96 is 5 and finds "8096" with base 52, that is 34h.
constexpr std::array kLanguages{
    LanguageRow{CodeLanguage::Pascal, "pascal", "pas", 100}, LanguageRow{CodeLanguage::C, "c", "c", 100},
    LanguageRow{CodeLanguage::QBasic, "qbasic", "bas", 100}, LanguageRow{CodeLanguage::Asm86, "x86", "asm", 100},
    LanguageRow{CodeLanguage::Asm51, "8051", "a51", 100},    LanguageRow{CodeLanguage::Asm96, "8096", "a96", 52},
    LanguageRow{CodeLanguage::Dec, "dec", "tdr", 24576},
};

const LanguageRow& Row(CodeLanguage language) { return kLanguages[static_cast<std::size_t>(language)]; }

}  // namespace

// The match is exact and case-sensitive, so "C" or the extension "pas" gives nothing.
std::optional<CodeLanguage> LanguageByName(std::string_view name) {
    for (const LanguageRow& row : kLanguages)
        if (row.name == name) return row.language;
    return std::nullopt;
}

std::string_view LanguageExtension(CodeLanguage language) { return Row(language).extension; }

bool HasVariableBlock(CodeLanguage language) {
    return language == CodeLanguage::Asm51 || language == CodeLanguage::Asm96 || language == CodeLanguage::Dec;
}

std::uint16_t DefaultBase(CodeLanguage language) { return Row(language).base; }

std::unique_ptr<CodeEmitter> MakeEmitter(CodeLanguage language, EmitterSettings settings) {
    switch (language) {
    case CodeLanguage::Pascal: return std::make_unique<PascalEmitter>(std::move(settings));
    case CodeLanguage::C: return std::make_unique<CEmitter>(std::move(settings));
    case CodeLanguage::QBasic: return std::make_unique<QBasicEmitter>(std::move(settings));
    case CodeLanguage::Asm86: return std::make_unique<Asm86Emitter>(std::move(settings));
    case CodeLanguage::Asm51: return std::make_unique<Asm51Emitter>(std::move(settings));
    case CodeLanguage::Asm96: return std::make_unique<Asm96Emitter>(std::move(settings));
    case CodeLanguage::Dec: return std::make_unique<DecEmitter>(std::move(settings));
    }
    // Reached only with a value that is no enumerator; GenerateControllerCode uses the result
    // without testing it for null.
    return nullptr;
}

}  // namespace mivo
