// mivo-batch tf: the transfer function W(s) of a contour of a project, as text or as JSON.
#pragma once

#include "batch/option_table.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace mivo::batch {

struct TfOptions {
    std::string project;
    int start = 0;  // view point indexes, 0 = A
    int end = 1;
    bool json = false;
};

extern const CommandSyntax kTfCommand;

// Checks the operands read by kTfCommand; on failure `error` says what is wrong.
bool ReadTf(const ParsedArguments& args, TfOptions& tf, std::string& error);

// Prints W(s) from point A to point B in the polynomial and the factored form, the gain, the delay,
// the zeros, the poles and the nonlinear part; a fault of the schema prints its code and message.
int ShowTransferFunction(const TfOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mivo::batch
