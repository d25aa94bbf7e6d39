// mivo-batch iochar, synth, simplify and regulator: arguments, the analyses, and their outputs.
#include "batch/synthesis_commands.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "analysis/analysis_context.h"
#include "analysis/io_characteristic.h"
#include "analysis/structure_commands.h"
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
#include "platform/atomic_output_file.h"

namespace mivo::batch {
namespace {

bool ParsePoint(const std::string& text, int& index) {
    const auto letter = ParsePointLetter(text);
    if (letter) index = *letter;
    return letter.has_value();
}

// Positional words and the values of the options the verb takes.
bool SplitArguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                    std::vector<std::string>& positional, std::vector<std::pair<std::string, std::string>>& values,
                    std::string& error) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0) {
            positional.push_back(args[i]);
            continue;
        }
        if (std::find(valued.begin(), valued.end(), args[i]) == valued.end())
            return error = "unknown option " + args[i], false;
        if (i + 1 >= args.size()) return error = args[i] + " needs a value", false;
        values.emplace_back(args[i], args[i + 1]);
        ++i;
    }
    return true;
}

bool ParseContour(const std::string& start, const std::string& end, SynthesisOptions& options, std::string& error) {
    if (!ParsePoint(start, options.start) || !ParsePoint(end, options.end))
        return error = "a view point is one letter from A to L", false;
    if (options.start == options.end) return error = "Начало и конец контура не должны совпадать.", false;
    return true;
}

bool ParseValue(const std::string& text, double& value, std::string& error) {
    const auto number = ReadNumber(text);
    if (!number) return error = "Неверный числовой формат!", false;
    value = *number;
    return true;
}

std::string ParamText(const ParamBlock& block) {
    std::string text;
    for (int i = 0; i < block.paramCount; ++i)
        text += (i ? "; " : ": ") + block.GetParamName(i) + " = " + FormatNumber(block.params[static_cast<std::size_t>(i)]);
    return text;
}

// The blocks of the new schema, row by row, and its marked view points.
void WriteSchemaSummary(const Schema& schema, std::ostream& out) {
    int blocks = 0;
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            const Part* part = schema.At(col, row);
            if (!part || !IsBlockCode(part->typeCode)) continue;
            ++blocks;
            out << "column " << col << ", row " << row << ": " << part->typeCode << ' ' << part->GetName();
            if (const auto* block = dynamic_cast<const ParamBlock*>(part)) out << ParamText(*block);
            out << '\n';
        }
    if (blocks == 0) out << "no blocks: W(s) = 1\n";
    for (int i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& p = schema.viewPoints[static_cast<std::size_t>(i)];
        if (p.marked) out << "view point " << ViewPointLetter(i) << ": column " << p.col << ", row " << p.row << '\n';
    }
}

int WriteNewSchema(SynthesisResult& result, const SynthesisOptions& options, std::ostream& out) {
    if (result.fault || !result.schema) return kExitModelFault;
    if (!WriteProject(*result.schema, *options.out)) return kExitFile;
    WriteSchemaSummary(*result.schema, out);
    return kExitOk;
}

void WriteTable(const PointTable& table, std::ostream& out) {
    for (const TablePoint& p : table.points) out << FormatExport(p.x) << ' ' << FormatExport(p.y) << "\r\n";
}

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
    AtomicOutputFile file(*options.out);
    if (file.is_open()) WriteTable(c.table, file.stream());
    if (!file.is_open() || !file.Commit()) {
        ui.ShowMessage("Ошибка в записи файла!", MessageKind::Error);
        return kExitFile;
    }
    out << "points: " << c.table.points.size() << '\n';
    return kExitOk;
}

}  // namespace

bool IsSynthesisVerb(const std::string& verb) {
    return verb == "iochar" || verb == "synth" || verb == "simplify" || verb == "regulator";
}

bool ParseSynthesisArguments(const std::vector<std::string>& args, SynthesisOptions& options, std::string& error) {
    const std::string& verb = args.at(0);
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> values;
    if (verb == "iochar") {
        options.verb = SynthesisOptions::IoChar;
        if (!SplitArguments(args, {"--xmax", "--step", "--out"}, positional, values, error)) return false;
        if (positional.size() != 3) return error = "iochar needs a project and two view points", false;
        for (const auto& [name, value] : values) {
            if (name == "--out") {
                options.out = value;
            } else if (!ParseValue(value, name == "--xmax" ? options.xMax : options.step, error)) {
                return false;
            }
        }
    } else if (verb == "synth") {
        options.verb = SynthesisOptions::Synth;
        if (!SplitArguments(args, {}, positional, values, error)) return false;
        if (positional.size() != 2) return error = "synth needs a W(s) text and an output project", false;
        options.transfer = positional[0];
        options.out = positional[1];
        return true;
    } else if (verb == "simplify") {
        options.verb = SynthesisOptions::Simplify;
        if (!SplitArguments(args, {}, positional, values, error)) return false;
        if (positional.size() != 4) return error = "simplify needs a project, two view points and an output project", false;
        options.out = positional[3];
    } else {
        options.verb = SynthesisOptions::Regulator;
        if (!SplitArguments(args, {"--t"}, positional, values, error)) return false;
        if (positional.size() != 4) return error = "regulator needs a project, two view points and an output project", false;
        for (const auto& value : values)
            if (!ParseValue(value.second, options.t, error)) return false;
        if (!(options.t >= kSmallestRegulatorTime)) return error = "Недопустимое значение параметра!", false;
        options.out = positional[3];
    }
    options.project = positional[0];
    return ParseContour(positional[1], positional[2], options, error);
}

int RunSynthesisCommand(const SynthesisOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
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
    ui.project = project.get();
    Schema& schema = project->schema();
    for (int index : {options.start, options.end})
        if (!IsPlaced(schema.viewPoints[static_cast<std::size_t>(index)])) {
            err << "mivo-batch: view point " << ViewPointLetter(index) << " is not marked on the schema\n";
            return kExitUsage;
        }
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
    case SynthesisOptions::Synth: break;
    }
    return kExitUsage;
}

}  // namespace mivo::batch
