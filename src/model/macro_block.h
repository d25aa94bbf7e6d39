// The macro block: stands in a schema for a whole sub-schema, its body, kept as a project of its own.
#pragma once

#include "model/part.h"

#include <memory>
#include <string>

namespace mivo {

class MacroBlock : public Block {
public:
    // Capacities of the two names in code page 1251 characters, as payloads and the dialog keep them.
    static constexpr std::size_t kNameCapacity = 5;
    static constexpr std::size_t kBodyNameCapacity = 127;

    MacroBlock();
    ~MacroBlock() override;

    std::string macroName = "A";  // UTF-8; written inside the block
    std::string bodyName;         // UTF-8; a window caption or a project file path; empty: no body
    Schema* savedOrigin = nullptr;
    // The private copy made by the last Prepare. Shared with the studies that tick it, so that a later
    // compile of the same schema never frees a copy an open study still runs.
    std::shared_ptr<Schema> bodyCopy;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    // Releases the previous copy, looks the body up and copies it; error 14 when there is none.
    void Prepare(Schema& origin) override;
    // The macro name, then the body name, each as a length byte and its characters.
    void Save(ByteWriter& out) const override;
    void Load(ByteReader& in) override;
    // Compiles the body copy with this block's inputs as the terminals' sources; the body's output
    // producer becomes input 3.
    void Check() override;
    // Forwards the body's output of the same step.
    void Tick() override;
    Schema* ExpandedBody() const override;
};

// Releases the body copy of every macro block in the cells; copies that a study still holds stay alive
// until it lets them go. The schema's evaluation list and the macros' output links are cleared, so that
// nothing is left pointing into a freed copy.
void ReleaseMacroCopies(Schema& schema);

}  // namespace mivo
