// Assembly error codes and their console messages.
#pragma once

#include <string_view>

namespace tandor {

// The first error of a pass ends the pass and the run; 0 means no error.
enum ErrorCode : int {
    kNoError = 0,
    kDuplicateName = 1,
    kExpressionSyntax = 2,
    kTooManyParentheses = 3,
    kUnknownIdentifier = 4,
    kSyntaxError = 7,
    kAddressingUndefined = 8,
    kExpressionExpected = 9,
    kFileNameExpected = 10,
    kFileError = 11,
    kNestedIfdef = 12,
    kIfdefMissing = 14,
    kContinuationExpected = 15,
    kParametersExpected = 16,
    kExtraCharacters = 17,
    kBadAddressing = 18,
    kAddressTooFar = 19,
    kNoCode = 20,
    kDefineAfterIfdef = 21,
    // Pass 2 emitted outside the image laid out by pass 1 (the sources changed between the passes).
    kPhaseError = 22,
};

// Run-time faults of expression arithmetic; they end the run with this exit status.
enum RuntimeFault : int {
    kNoFault = 0,
    kDivisionByZero = 200,
    kArithmeticOverflow = 215,
};

std::string_view errorMessage(int code);

}  // namespace tandor
