// The seven target languages: their names, file extensions, default variable block addresses and
// writers.
#pragma once

#include "codegen/code_emitter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace mivo {

enum class CodeLanguage { Pascal, C, QBasic, Asm86, Asm51, Asm96, Dec };

// "pascal", "c", "qbasic", "x86", "8051", "8096", "dec".
std::optional<CodeLanguage> LanguageByName(std::string_view name);
// "pas", "c", "bas", "asm", "a51", "a96", "tdr".
std::string_view LanguageExtension(CodeLanguage language);
// Whether the writer keeps its variables in a block at a chosen address.
bool HasVariableBlock(CodeLanguage language);
// 64h (8051), 0034h (8096), 060000 octal (DEC); 100 for the others.
std::uint16_t DefaultBase(CodeLanguage language);

std::unique_ptr<CodeEmitter> MakeEmitter(CodeLanguage language, EmitterSettings settings);

}  // namespace mivo
