// mivo-batch codegen: reads the project, generates the controller as the language dialog does, and
// writes it.
#include "batch/codegen_command.h"

#include "batch/batch_commands.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "codegen/controller_generator.h"
#include "model/number_text.h"
#include "model/schema.h"
#include "model/view_point.h"
#include "platform/atomic_output_file.h"

#include <ostream>

namespace mivo::batch {
namespace {

bool ParseLetters(const std::string& text, std::vector<int>& points) {
    points.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma - start != 1) return false;
        const char c = static_cast<char>(text[start] & ~0x20);  // either case
        if (c < 'A' || c >= 'A' + kViewPointCount) return false;
        points.push_back(c - 'A');
        start = comma + 1;
    }
    return true;
}

// Hexadecimal (8051, 8096) or octal (DEC) digits with an optional suffix "h" or "o"; 16 bits.
std::optional<std::uint16_t> ParseBase(std::string text, CodeLanguage language) {
    const bool octal = language == CodeLanguage::Dec;
    const char suffix = octal ? 'o' : 'h';
    if (!text.empty() && (text.back() | 0x20) == suffix) text.pop_back();
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (!octal && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') digit = (c | 0x20) - 'a' + 10;
        if (digit < 0 || digit >= (octal ? 8 : 16)) return std::nullopt;
        value = value * (octal ? 8 : 16) + static_cast<unsigned>(digit);
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

bool ParseCodegenArguments(const std::vector<std::string>& args, CodegenOptions& options, std::string& error) {
    std::vector<std::string> positional;
    std::optional<std::string> language, base, tick;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--inputs" || arg == "--outputs" || arg == "--lang" || arg == "--tick" ||
                                arg == "--base" || arg == "--out";
        if (takesValue && i + 1 >= args.size()) return error = arg + " needs a value", false;
        if (arg == "--inputs" || arg == "--outputs") {
            if (!ParseLetters(args[++i], arg == "--inputs" ? options.inputs : options.outputs))
                return error = "view points are letters from A to L separated by commas", false;
        } else if (arg == "--lang") {
            language = args[++i];
        } else if (arg == "--tick") {
            tick = args[++i];
        } else if (arg == "--base") {
            base = args[++i];
        } else if (arg == "--out") {
            options.out = args[++i];
        } else if (arg == "--386") {
            options.is386 = true;
        } else if (arg.rfind("--", 0) == 0) {
            return error = "unknown option " + arg, false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 1) return error = "codegen needs one project", false;
    options.project = positional[0];
    if (!language) return error = "codegen needs --lang pascal|qbasic|c|8051|8096|x86|dec", false;
    const auto chosen = LanguageByName(*language);
    if (!chosen) return error = "unknown language " + *language, false;
    options.language = *chosen;
    if (options.inputs.empty()) return error = "Следует пометить хоть одну входную точку!", false;
    if (options.outputs.empty()) return error = "Следует пометить хоть одну выходную точку!", false;
    if (tick) {
        const auto value = ReadNumber(*tick);
        if (!value) return error = "Неверный числовой формат!", false;
        options.tick = *value;
    }
    if (base) {
        if (!HasVariableBlock(options.language)) return error = "--base applies to 8051, 8096 and dec only", false;
        options.base = ParseBase(*base, options.language);
        if (!options.base) return error = "Неверный адрес блока переменных!", false;
    }
    if (options.is386 && options.language != CodeLanguage::Asm86) return error = "--386 applies to x86 only", false;
    return true;
}

int GenerateCodeCommand(const CodegenOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    Schema& schema = project->schema();
    for (const auto& points : {options.inputs, options.outputs})
        for (const int index : points)
            if (!IsPlaced(schema.viewPoints[static_cast<std::size_t>(index)])) {
                err << "mivo-batch: view point " << ViewPointLetter(index) << " is not marked on the schema\n";
                return kExitUsage;
            }

    CodeRequest request;
    request.inputPoints = options.inputs;
    request.outputPoints = options.outputs;
    request.language = options.language;
    request.tick = options.tick;
    request.base = options.base;
    request.is386 = options.is386;
    request.fileName = options.out.value_or("Default." + std::string(LanguageExtension(options.language)));
    const GeneratedCode code = GenerateControllerCode(schema, request);
    if (code.fault) {
        err << "mivo-batch: " << code.fault.Describe() << project->WhereIs(code.fault) << '\n';
        return kExitModelFault;
    }
    for (const std::string& message : code.messages) err << "mivo-batch: " << message << '\n';
    if (!code.ok()) return kExitModelFault;
    for (const std::string& warning : code.warnings) err << "mivo-batch: " << warning << '\n';

    if (!options.out) {
        out << code.text;
        return kExitOk;
    }
    AtomicOutputFile file(*options.out);
    if (file.is_open()) file.stream() << code.text;
    if (!file.is_open() || !file.Commit()) {
        err << "mivo-batch: Ошибка в записи файла!\n";
        return kExitFile;
    }
    return kExitOk;
}

}  // namespace mivo::batch
