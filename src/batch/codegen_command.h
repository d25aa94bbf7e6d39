// mivo-batch codegen: the source of a controller for the contour between input and output points.
#pragma once

#include "batch/option_table.h"
#include "codegen/code_language.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mivo::batch {

struct CodegenOptions {
    std::string project;
    std::vector<int> inputs;  // view point indexes, 0 = A
    std::vector<int> outputs;
    CodeLanguage language = CodeLanguage::Pascal;
    double tick = 0.01;
    std::optional<std::uint16_t> base;
    bool is386 = false;
    std::optional<std::string> out;  // without it the text goes to stdout
};

extern const CommandSyntax kCodegenCommand;

// Checks the values read by kCodegenCommand; on failure `error` says what is wrong.
bool ReadCodegen(const ParsedArguments& args, CodegenOptions& options, std::string& error);

// Generates the controller; the text (code page 866, CR LF) goes to --out or `out`. A refusal or a
// fault of the schema is printed on `err` and nothing is written.
int GenerateCodeCommand(const CodegenOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mivo::batch
