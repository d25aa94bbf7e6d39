// The program-wide model fault: its code, its cell and the schema it was found in, and the message table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mivo {

class Schema;
class Block;

// Codes of the message table that the model core raises itself.
enum ErrorCodes : std::uint8_t {
    kNoError = 0,
    kErrorGeneratorInput = 1,
    kErrorInputCount = 2,
    kErrorNegativeInputIsOutput = 3,
    kErrorTimeConstant = 4,
    kErrorStrangeConnection = 5,
    kErrorTwoOutputs = 6,
    kErrorAlgebraicLoop = 7,
    kErrorNoViewPoints = 9,
    kErrorTerminalOnMainSchema = 10,
    kErrorDuplicateTerminal = 11,
    kErrorMacroOutputOnRight = 12,
    kErrorMacroOutputUnused = 13,
    kErrorMacroBodyNotFound = 14,
    kErrorBadParameter = 15,
    kErrorMathFault = 18,
    kErrorMacroNesting = 35,
};

inline constexpr int kLastErrorCode = 40;

// The fault state shared by the compiler and every analysis: each stage tests `errorCode` and stops at
// the first fault.
inline std::uint8_t errorCode = 0;
inline std::int32_t errorCol = -1;  // -1: the fault has no cell
inline std::int32_t errorRow = -1;
inline Schema* errorSchema = nullptr;
inline std::int32_t macroDepth = 0;
inline std::int32_t macroCopies = 0;  // body copies the current top-level compile has made
inline std::uint8_t zeroSourceListed = 0;

// The message of a code 1..40; empty for any other code.
std::string_view ErrorMessage(int code);

// Sets the code and the cell (col -1 for none).
void RaiseError(std::uint8_t code, std::int32_t col = -1, std::int32_t row = -1);

// Clears the code and the cell before a top-level compile.
void ClearError();

// A fault as a value, for the boundaries where the core hands results to a front end.
struct ModelFault {
    int code = 0;
    int col = -1;
    int row = -1;
    const Schema* schema = nullptr;

    explicit operator bool() const { return code != 0; }
    std::string_view Message() const { return ErrorMessage(code); }
    // "error 5 at column 12, row 7: ..." (or without the cell when there is none).
    std::string Describe() const;
};

ModelFault CurrentFault();

}  // namespace mivo
