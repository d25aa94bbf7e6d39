// mivo-batch codegen: reads the project, generates the controller as the language dialog does, and
// writes it.
#include "batch/codegen_command.h"

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "codegen/code_choices.h"
#include "codegen/controller_generator.h"
#include "model/number_text.h"
#include "model/schema.h"
#include "platform/output_file.h"

#include <ostream>

namespace mivo::batch {
namespace {

// Turns a codegen command line into a request for controller source and delivers the resulting
// text. The option table drives the parser, ReadCodegen converts the raw strings into
// CodegenOptions and refuses options that do not fit the chosen language, and GenerateCodeCommand
// loads the project, generates and writes. ReadCodegen dereferences the required values without a
// test, so it may only run on arguments that ParseArguments has accepted. No code text is output
// until generation has succeeded.
constexpr Option kCodegenOptions[] = {
    {.name = "--inputs",
     .value = "A",
     .help = "the input points of the controller, letters separated by commas",
     .required = true,
     .missing = "Следует пометить хоть одну входную точку!"},
    {.name = "--outputs",
     .value = "B",
     .help = "its output points, letters separated by commas",
     .required = true,
     .missing = "Следует пометить хоть одну выходную точку!"},
    {.name = "--lang", .value = "pascal|qbasic|c|8051|8096|x86|dec", .help = "the language written", .required = true},
    {.name = "--tick", .value = "T", .help = "the period of the controller in seconds (0.01 by default)"},
    {.name = "--base",
     .value = "ADDR",
     .help = "the address of the variable block: hex for 8051 and 8096, octal for dec"},
    {.name = "--386", .help = "x86 code for the 80386"},
    {.name = "--out", .value = "FILE", .help = "write the code to FILE instead of standard output"},
};

}  // namespace

constinit const CommandSyntax kCodegenCommand{
    .verb = "codegen", .operands = "PROJECT.mv", .needs = "a project", .options = kCodegenOptions};

// Stops at the first bad value, so after false the options may be half filled and must not be
// used. In each failing return the comma expression stores the message and then yields false.
bool ReadCodegen(const ParsedArguments& args, CodegenOptions& options, std::string& error) {
    options.project = args.operands[0];
    for (const char* name : {"--inputs", "--outputs"}) {
        const auto points = ParsePointLetters(*args.Value(name));
        // The view is what makes this compare characters; two plain char pointers would be
        // compared by address.
        if (!points) return error = "view points are letters from A to L separated by commas", false;
        (name == std::string_view("--inputs") ? options.inputs : options.outputs) = *points;
    }
    const std::string& language = *args.Value("--lang");
    const auto chosen = LanguageByName(language);
    if (!chosen) return error = "unknown language " + language, false;
    options.language = *chosen;
    // Without the option the default tick of CodegenOptions stands.
    if (const std::string* tick = args.Value("--tick")) {
        const auto value = ReadNumber(*tick);
        if (!value) return error = "Неверный числовой формат!", false;
        options.tick = *value;
    }
    if (const std::string* base = args.Value("--base")) {
        // The language has to be known by now: it decides whether a base is allowed at all and how
        // its digits are read below.
        if (!HasVariableBlock(options.language)) return error = "--base applies to 8051, 8096 and dec only", false;
        options.base = ParseVariableBase(*base, options.language);
        if (!options.base) return error = "Неверный адрес блока переменных!", false;
    }
    options.is386 = args.Has("--386");
    if (options.is386 && options.language != CodeLanguage::Asm86) return error = "--386 applies to x86 only", false;
    if (const std::string* out = args.Value("--out")) options.out = *out;
    return true;
}

int GenerateCodeCommand(const CodegenOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    Schema& schema = project->schema();
    // The || stops at the input points when they fail, so the output points are then not checked.
    if (!project->PointsMarked(options.inputs, err) || !project->PointsMarked(options.outputs, err)) return kExitUsage;

    CodeRequest request;
    request.inputPoints = options.inputs;
    request.outputPoints = options.outputs;
    request.language = options.language;
    request.tick = options.tick;
    request.base = options.base;
    request.is386 = options.is386;
    // The request carries a file name even when the code goes to standard output; in that case it
    // is "Default." plus the extension of the language, and no file of that name is opened here.
    request.fileName = options.out.value_or("Default." + std::string(LanguageExtension(options.language)));
    const GeneratedCode code = GenerateControllerCode(schema, request);
    // A fault is handled first because it can be located in the project; a refusal without a fault
    // is left to the messages and ok() below.
    if (code.fault) {
        err << "mivo-batch: " << code.fault.Describe() << project->WhereIs(code.fault) << '\n';
        return kExitModelFault;
    }
    // Messages are printed before ok() is tested, so a refusal is explained before the command
    // ends. Warnings appear only after success and leave the exit status alone.
    for (const std::string& message : code.messages) err << "mivo-batch: " << message << '\n';
    if (!code.ok()) return kExitModelFault;
    for (const std::string& warning : code.warnings) err << "mivo-batch: " << warning << '\n';

    if (!options.out) {
        out << code.text;
        return kExitOk;
    }
    if (!WriteOutputFile(*options.out, code.text)) {
        err << "mivo-batch: Ошибка в записи файла!\n";
        return kExitFile;
    }
    return kExitOk;
}

}  // namespace mivo::batch
