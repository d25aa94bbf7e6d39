// The plain program that ticks every block through its own `Tick`, and the hook for the library's own.
#include "model/tick_program.h"

#include "model/part.h"

namespace mivo {
namespace {

TickProgramBuilder& InstalledBuilder() {
    static TickProgramBuilder builder = nullptr;
    return builder;
}

// Ticks every block through its own `Tick`.
class VirtualTickProgram final : public TickProgram {
public:
    explicit VirtualTickProgram(std::span<Block* const> order) : order_(order) {}
    void Tick() override;
    void Refresh(double) override {}

private:
    std::span<Block* const> order_;
};

void VirtualTickProgram::Tick() {
    // Unrolled: with short ticks, the branch back to the loop's head for every block would cost about as
    // much as the call.
#pragma GCC unroll 8
    for (Block* block : order_) block->Tick();
}

}  // namespace

void InstallTickProgramBuilder(TickProgramBuilder builder) { InstalledBuilder() = builder; }

std::unique_ptr<TickProgram> LowerTickProgram(std::span<Block* const> order, Lowering lowering) {
    if (lowering == Lowering::Flat && InstalledBuilder()) return InstalledBuilder()(order);
    return std::make_unique<VirtualTickProgram>(order);
}

}  // namespace mivo
