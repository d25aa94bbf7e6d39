// The part object model: every cell of a schema holds a part; blocks compute, the others connect or annotate.
#pragma once

#include "model/byte_cursor.h"
#include "model/canvas.h"
#include "model/type_codes.h"

#include <array>
#include <cstdint>
#include <string>

namespace mivo {

class Schema;

// Sides of a cell and of a block, everywhere in the program.
enum Side : int { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3 };
inline constexpr int kSideCount = 4;
inline constexpr int OppositeSide(int side) { return (side + 2) % 4; }

// The compile class of a block.
enum BlockClass : std::uint8_t {
    kClassSource = 0,
    kClassStaticLinear = 1,
    kClassNonlinear = 2,
    kClassSumming = 3,
    kClassDynamic = 4,
    kClassSpecial = 5,
};

// Which property editor a right click on a part opens.
enum class EditorKind : std::uint8_t {
    kParameters = 1,        // the parameter dialog of a ParamBlock
    kViewPoint = 2,         // marks or unmarks a view point on a connection line
    kContextMenu = 3,       // the editor's context menu, as on an empty cell
    kMacro = 4,             // the macro block's dialog
    kUserNonlinearity = 5,  // the editors from here on belong to their blocks' own windows
    kFuzzyController = 6,
    kParameterControl = 7,
    kFunctionGenerator = 8,
    kUserDll = 9,
    kComment = 10,
    kPwm = 11,
    kFim = 12,
    kNeuralNet = 13,
};

inline constexpr std::uint8_t kOutputSideUnknown = 255;

// The root of all parts. A part is owned by the cell that holds it; destroying it releases what it owns.
class Part {
public:
    Part() = default;
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    virtual ~Part() = default;

    // Written by the registry after construction.
    TypeCode typeCode = 0;

    // Paints the part inside its 40 x 40 pixel cell, honouring `monochrome`.
    virtual void Draw(const Rect& cell, Canvas& canvas) const = 0;
    // Which property editor a right click opens; by default the one its type has in the registry.
    virtual mivo::EditorKind EditorKind() const;
    // Called on every part at the start of a compile, with the origin of the schema being compiled.
    virtual void Prepare(Schema& origin);
    // The payload that files, the undo history and the region buffer keep besides the type code.
    virtual void Save(ByteWriter& out) const;
    // Reads what `Save` wrote; a short or corrupt payload leaves `in` failed.
    virtual void Load(ByteReader& in);
    // The Russian name; by default the one its type has in the registry.
    virtual std::string GetName() const;
};

// A computing part.
class Block : public Part {
public:
    Block* next = nullptr;  // evaluation list, rebuilt by every compile
    Block* prev = nullptr;
    std::array<Block*, kSideCount> inputs{};  // producer reaching each side, or none
    std::uint8_t stepped = 1;                 // 1: the output is piecewise constant
    Block* sortLink = nullptr;
    std::uint8_t mark = 0;
    double output = 0.0;
    std::uint8_t blockClass = kClassSource;
    std::uint8_t outputSide = kOutputSideUnknown;
    std::uint16_t codeVar = 0;

    void Prepare(Schema& origin) override;

    // Sets the program's error code when the block is badly connected or parametrised.
    virtual void Check();
    virtual void Reset();
    virtual void Tick();
    virtual void Stop();
    // The largest step with which the block computes acceptably.
    virtual double MaxStep() const;
    // The compiled body whose evaluation list the compiler splices in after this block; only macro
    // blocks have one.
    virtual Schema* ExpandedBody() const;

    std::uint8_t CountInputs() const {
        return static_cast<std::uint8_t>((inputs[0] != nullptr) + (inputs[1] != nullptr) + (inputs[2] != nullptr) +
                                         (inputs[3] != nullptr));
    }
    // Advances `side` (start at -1) to the next connected side; false when there is none.
    // Inline: every tick of most blocks goes through it.
    bool NextInput(int& side) const {
        while (++side < kSideCount)
            if (inputs[static_cast<std::size_t>(side)]) return true;
        return false;
    }
};

// A block with up to four numeric parameters.
class ParamBlock : public Block {
public:
    std::uint16_t paramCount = 0;  // fixed by the type, never stored in files
    std::array<double, 4> params{};
    std::uint8_t optMask = 0;  // bit i: parameter i takes part in optimisation

    // The parameters in index order, 8 bytes each.
    void Save(ByteWriter& out) const override;
    void Load(ByteReader& in) override;
    // The caption of parameter `index` in the properties dialog.
    virtual std::string GetParamName(int index) const;
};

// A stretch of connection line through one cell.
class ConnectionCell : public Part {
public:
    std::uint8_t segments = 0;  // bit s: a segment from the centre to side s
    std::uint8_t arrows = 0;    // bit s: the signal leaves through side s; bit 4: junction dot

    static constexpr std::uint8_t kJunctionDot = 0x10;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    // Validates the masks; a drawing no signal can follow raises error 5.
    void Prepare(Schema& origin) override;
    void Save(ByteWriter& out) const override;
    void Load(ByteReader& in) override;

    bool HasSegment(int side) const { return segments >> side & 1; }
    bool HasArrow(int side) const { return arrows >> side & 1; }
    bool HasDot() const { return arrows & kJunctionDot; }
    // Number of segments without an arrow: where the signal enters the cell.
    int InputEnds() const;
    bool IsValid() const;
    // All four segments, one arrow on the vertical pair and one on the horizontal pair.
    bool IsCrossing() const;
};

// The terminals that join a macro body to its macro block.
class MacroTerminal : public Part {
public:
    void Draw(const Rect& cell, Canvas& canvas) const override;
};

// A free-text note in a cell.
class CommentCell : public Part {
public:
    static constexpr std::size_t kCapacity = 30;

    // UTF-8; stored as at most 30 characters of code page 1251.
    std::string text;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    // A length byte and all 30 character positions.
    void Save(ByteWriter& out) const override;
    void Load(ByteReader& in) override;
};

}  // namespace mivo
