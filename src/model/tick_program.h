// One step of a run as a program: the evaluation list lowered once, then ticked at every step.
#pragma once

#include <memory>
#include <span>

namespace mivo {

class Block;

class TickProgram {
public:
    TickProgram() = default;
    TickProgram(const TickProgram&) = delete;
    TickProgram& operator=(const TickProgram&) = delete;
    virtual ~TickProgram() = default;

    // Every block once, in list order: what `Tick` on each of them in turn computes.
    virtual void Tick() = 0;
    // Takes up the blocks' parameters and the step `dt` again. Called before ticking and whenever outside
    // code may have changed them since (a progress callback); between two calls the program may keep
    // whatever it derived from them.
    virtual void Refresh(double dt) = 0;
};

enum class Lowering {
    Flat,     // the block library's program, where it has one
    Virtual,  // every block through its own `Tick`
};

// Builds the block library's program for a list; the library installs it as it installs its part factories.
using TickProgramBuilder = std::unique_ptr<TickProgram> (*)(std::span<Block* const> order);
void InstallTickProgramBuilder(TickProgramBuilder builder);

// The program that ticks `order`, which must outlive it. Without a builder installed, or with
// `Lowering::Virtual`, every block ticks through its own `Tick`.
std::unique_ptr<TickProgram> LowerTickProgram(std::span<Block* const> order, Lowering lowering);

}  // namespace mivo
