// mivo-batch iochar, synth, simplify and regulator: the input-output characteristic of a contour as a
// point table, and the three syntheses, each writing its new schema as a project file.
#pragma once

#include "batch/option_table.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mivo::batch {

struct SynthesisOptions {
    enum Verb { IoChar, Synth, Simplify, Regulator } verb = IoChar;
    std::string project;   // iochar, simplify, regulator
    std::string transfer;  // synth: the W(s) text
    int start = 0;         // view point indexes, 0 = A
    int end = 1;
    double xMax = 2.0;  // iochar
    double step = 0.01;
    double t = 0.1;                  // regulator: the time constant of the closed loop
    std::optional<std::string> out;  // iochar: the table's file (stdout without it); the others: OUT.mv
};

extern const CommandSyntax kIoCharCommand;
extern const CommandSyntax kSynthCommand;
extern const CommandSyntax kSimplifyCommand;
extern const CommandSyntax kRegulatorCommand;

// Checks the values read by the table of `verb`; on failure `error` says what is wrong.
bool ReadSynthesis(SynthesisOptions::Verb verb, const ParsedArguments& args, SynthesisOptions& options,
                   std::string& error);

// iochar prints or writes the table, one point a line: x, a blank, y (23-character numbers, CR LF).
// The syntheses write OUT.mv and print the blocks of the new schema. A fault of the schema prints its
// code and message.
int RunSynthesisCommand(const SynthesisOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mivo::batch
