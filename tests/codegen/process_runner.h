// Running an outside program (a compiler, the assembler, a built controller) with an argument list.
#pragma once

#include "platform/process.h"
#include "support/temporary_files.h"

namespace mivo::codegentest {

using ::mivo::FindOnPath;
using ::mivo::ProgramRun;
using ::mivo::RunProgram;
using ::mivo::testing::ReadFile;
using ::mivo::testing::TemporaryDirectory;
using ::mivo::testing::WriteFile;

}  // namespace mivo::codegentest
