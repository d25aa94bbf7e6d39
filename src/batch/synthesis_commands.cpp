// mivo-batch iochar, synth, simplify and regulator: arguments, the analyses, and their outputs.
#include "batch/synthesis_commands.h"

#include <ostream>

#include "analysis/analysis_context.h"
#include "analysis/transfer_function_parser.h"
#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "model/number_text.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/schema.h"
#include "model/view_point.h"
#include "platform/output_file.h"
#include "synthesis/io_characteristic.h"
#include "synthesis/structure_commands.h"

namespace mivo::batch {
namespace {

// Carries out four commands that either measure the input-output characteristic between two view
// points or build a new schema and save it as a project. ReadSynthesis first fills
// SynthesisOptions from operands and options by verb, and RunSynthesisCommand then acts on them.
// Synth starts from a transfer function text alone; the other verbs read a project and need both
// contour points marked in it. The three that make a schema end in WriteNewSchema, while iochar
// writes a table of points. Messages go to the error stream, results to the output stream or a
// file.
constexpr Option kIoCharOptions[] = {
    {.name = "--xmax", .value = "X", .help = "the largest input amplitude (2 by default)"},
    {.name = "--step", .value = "S", .help = "the step of the input amplitude (0.01 by default)"},
    {.name = "--out", .value = "FILE", .help = "write the table to FILE instead of standard output"},
};

constexpr Option kRegulatorOptions[] = {
    {.name = "--t", .value = "T", .help = "the time constant of the closed loop (0.1 by default)"},
};

// Leaves `value` alone on failure, and so does an option not given, since it is then never called:
// the default in the options stays.
bool ParseValue(const std::string& text, double& value, std::string& error) {
    const auto number = ReadNumber(text);
    if (!number) return error = "Неверный числовой формат!", false;
    value = *number;
    return true;
}

// Continues the line of a block, so the first parameter follows a colon and the rest semicolons,
// as in ": K = 2; T = 0.5". A block without parameters adds nothing.
std::string ParamText(const ParamBlock& block) {
    std::string text;
    for (int i = 0; i < block.paramCount; ++i)
        text +=
            (i ? "; " : ": ") + block.GetParamName(i) + " = " + FormatNumber(block.params[static_cast<std::size_t>(i)]);
    return text;
}

// The blocks of the new schema, row by row, and its marked view points.
void WriteSchemaSummary(const Schema& schema, std::ostream& out) {
    int blocks = 0;
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            const Part* part = schema.At(col, row);
            // Empty cells and parts that are not blocks are passed over and not counted.
            if (!part || !IsBlockCode(part->typeCode)) continue;
            ++blocks;
            out << "column " << col << ", row " << row << ": " << part->typeCode << ' ' << part->GetName();
            // Only a ParamBlock has parameters to list; other blocks are shown by type code and
            // name.
            if (const auto* block = dynamic_cast<const ParamBlock*>(part)) out << ParamText(*block);
            out << '\n';
        }
    // A schema with no blocks is a valid result: the signal passes unchanged, which is a transfer
    // function of 1.
    if (blocks == 0) out << "no blocks: W(s) = 1\n";
    for (int i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& p = schema.viewPoints[static_cast<std::size_t>(i)];
        if (p.marked) out << "view point " << ViewPointLetter(i) << ": column " << p.col << ", row " << p.row << '\n';
    }
}

// Needs `options.out`, which ReadSynthesis sets for each verb that comes here. The project is
// saved before the summary is printed, so a summary on the output means that the file was written.
int WriteNewSchema(SynthesisResult& result, const SynthesisOptions& options, std::ostream& out) {
    if (result.fault || !result.schema) return kExitModelFault;
    if (!WriteProject(*result.schema, *options.out)) return kExitFile;
    WriteSchemaSummary(*result.schema, out);
    return kExitOk;
}

// Lines end in CR LF on the output stream as well as in a file, so both forms of the table have
// the same text.
void WriteTable(const PointTable& table, std::ostream& out) {
    for (const TablePoint& p : table.points) out << FormatExport(p.x) << ' ' << FormatExport(p.y) << "\r\n";
}

// Two kinds of failure are kept apart: a fault of the model gives kExitModelFault, while a sweep
// that ended with another status than Ok is explained by a message and counts as wrong usage.
int MeasureProjectCharacteristic(const SynthesisOptions& options, Schema& schema, std::ostream& out,
                                 UserInterface& ui) {
    const CharacteristicResult result =
        MeasureContourCharacteristic(schema, options.start, options.end, options.step, options.xMax, analysisContext);
    if (result.fault) return kExitModelFault;
    const Characteristic& c = result.characteristic;
    if (c.status != SweepStatus::Ok) {
        ui.ShowMessage(SweepStatusMessage(c.status), MessageKind::Error);
        return kExitUsage;
    }
    if (!options.out) {
        WriteTable(c.table, out);
        return kExitOk;
    }
    // With --out the table goes to the file and the output stream gets only the number of points,
    // printed once the commit has succeeded.
    OutputFile file(*options.out);
    WriteTable(c.table, file.Stream());  // a file that did not open takes nothing and fails to commit
    if (!file.Commit()) {
        ui.ShowMessage("Ошибка в записи файла!", MessageKind::Error);
        return kExitFile;
    }
    out << "points: " << c.table.points.size() << '\n';
    return kExitOk;
}

}  // namespace

// ReadSynthesis takes the operands by position, so the words listed in these four declarations and
// its indices must change together.
constinit const CommandSyntax kIoCharCommand{.verb = "iochar",
                                             .operands = "PROJECT.mv A B",
                                             .needs = "a project and two view points",
                                             .options = kIoCharOptions};
// The quotes in the usage show that W(s) is one operand: a text with spaces must reach the command
// as a single word.
constinit const CommandSyntax kSynthCommand{
    .verb = "synth", .operands = "\"W(s)\" OUT.mv", .needs = "a W(s) text and an output project"};
constinit const CommandSyntax kSimplifyCommand{.verb = "simplify",
                                               .operands = "PROJECT.mv A B OUT.mv",
                                               .needs = "a project, two view points and an output project"};
constinit const CommandSyntax kRegulatorCommand{.verb = "regulator",
                                                .operands = "PROJECT.mv A B OUT.mv",
                                                .needs = "a project, two view points and an output project",
                                                .options = kRegulatorOptions};

// Expects arguments that ParseArguments accepted with the syntax of the same `verb`; the operands
// are indexed without checking their number.
bool ReadSynthesis(SynthesisOptions::Verb verb, const ParsedArguments& args, SynthesisOptions& options,
                   std::string& error) {
    options.verb = verb;
    // Synth has no contour, so it leaves before the view points are parsed at the end.
    if (verb == SynthesisOptions::Synth) {
        options.transfer = args.operands[0];
        options.out = args.operands[1];
        return true;
    }
    options.project = args.operands[0];
    if (verb == SynthesisOptions::IoChar) {
        // Both options are read alike, and the name decides which field takes the number. The
        // first bad number ends the reading.
        for (const char* name : {"--xmax", "--step"})
            if (const std::string* value = args.Value(name);
                value && !ParseValue(*value, name == std::string_view("--xmax") ? options.xMax : options.step, error))
                return false;
        if (const std::string* value = args.Value("--out")) options.out = *value;
    } else {
        // Simplify and regulator have four operands with the output project last. Iochar has
        // three, and its file comes from --out.
        options.out = args.operands[3];
    }
    if (verb == SynthesisOptions::Regulator) {
        if (const std::string* value = args.Value("--t")) {
            const RegulatorTimeReading reading = ReadRegulatorTime(*value);
            if (!reading.fault.empty()) return error = reading.fault, false;
            options.t = reading.t;
        }
    }
    // Shared by the three verbs that work on a contour. The message passed in is for a start and
    // an end that are the same point.
    return ParseContour(args.operands[1], args.operands[2], "Начало и конец контура не должны совпадать.",
                        options.start, options.end, error);
}

int RunSynthesisCommand(const SynthesisOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    // Handled before any project is read, since its schema is made from the text alone.
    if (options.verb == SynthesisOptions::Synth) {
        const ParsedTransferFunction parsed = ParseTransferFunction(options.transfer);
        if (parsed.status != ParseStatus::ok) {
            err << "mivo-batch: " << ParseStatusMessage(parsed.status) << '\n';
            return kExitUsage;
        }
        SynthesisResult result = SynthesiseFromTransfer(parsed.value, analysisContext);
        return WriteNewSchema(result, options, out);
    }

    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    // From here on an analysis fault shown by `ui` can name the macro body file it lies in, so
    // this comes before the analyses.
    ui.project = project.get();
    Schema& schema = project->schema();
    if (!project->PointsMarked({options.start, options.end}, err)) return kExitUsage;
    switch (options.verb) {
    case SynthesisOptions::IoChar: return MeasureProjectCharacteristic(options, schema, out, ui);
    case SynthesisOptions::Simplify: {
        SynthesisResult result = SimplifyStructure(schema, options.start, options.end, analysisContext);
        return WriteNewSchema(result, options, out);
    }
    case SynthesisOptions::Regulator: {
        SynthesisResult result = SynthesiseRegulator(schema, options.start, options.end, options.t, analysisContext);
        return WriteNewSchema(result, options, out);
    }
    // Synth has already returned above; its case only completes the switch, and leaving the switch
    // gives kExitUsage.
    case SynthesisOptions::Synth: break;
    }
    return kExitUsage;
}

}  // namespace mivo::batch
