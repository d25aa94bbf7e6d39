// Generating the source of a sampled-data controller for the contour between marked input and output
// points of a schema.
#pragma once

#include "codegen/code_language.h"
#include "model/error_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mivo {

class Schema;
struct GenerationState;

// The shortest tick a controller is generated for, in seconds.
inline constexpr double kSmallestTick = 1e-10;

struct CodeRequest {
    std::vector<int> inputPoints;   // view point indexes (0 = A), in the order of the inputs
    std::vector<int> outputPoints;  // in the order of the outputs
    CodeLanguage language = CodeLanguage::Pascal;
    double tick = 0.01;                 // seconds
    std::optional<std::uint16_t> base;  // variable block address; the language's default when empty
    bool is386 = false;
    std::string fileName = "Default";  // the file the text is meant for: it names the unit
};

struct GeneratedCode {
    std::string text;                   // code page 866, CR LF; what was written before a failure
    std::vector<std::string> messages;  // UTF-8; a generation with a message has failed
    std::vector<std::string> warnings;  // shown, but the text stands
    ModelFault fault;                   // a fault of the compile
    int variableBytes = 0;              // the variable block's size (8051, 8096, DEC)

    bool ok() const { return !fault && messages.empty(); }
};

// Why the points of a request cannot be generated (a point in both lists, no input, no output, a point
// that does not exist), or nothing.
std::optional<std::string> CodePointsFault(const CodeRequest& request);

// Compiles the schema at the top level, checks it for algebraic loops, generates the three passes and
// releases the macro body copies the compile made.
GeneratedCode GenerateControllerCode(Schema& schema, const CodeRequest& request);

// The three passes over a compiled schema with the writer and the lists in `state`; stops after the
// pass in which the error code was set.
void GenerateController(Schema& schema, GenerationState& state);

}  // namespace mivo
