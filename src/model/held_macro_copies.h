// The macro body copies one study ticks, held by the study for as long as it lives.
#pragma once

#include <memory>
#include <vector>

namespace mivo {

class Block;
class MacroBlock;
class Schema;

// Two studies of one schema may be open at once; each compile makes fresh body copies and rewires the
// schema's macro blocks to them. A study therefore keeps its own copies alive and puts its own output
// links back into the macro blocks before it ticks.
class HeldMacroCopies {
public:
    HeldMacroCopies() = default;
    // Takes hold of the copies that the last compile of `schema` made.
    explicit HeldMacroCopies(const Schema& schema);

    // Points each macro block at the output of this compile's copy again.
    void Rebind() const;

    bool empty() const { return held_.empty(); }

private:
    struct Held {
        MacroBlock* macro;
        std::shared_ptr<Schema> copy;
        Block* output;
    };
    std::vector<Held> held_;
};

}  // namespace mivo
