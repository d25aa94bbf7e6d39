// Compiling a schema: preparing parts, tracing lines to their producers, checking and linking blocks.
#include "model/compiler.h"

#include "model/part_registry.h"
#include "model/schema.h"

namespace mivo {
namespace {

// A walk that meets no cell twice in the same direction ends within this many moves; one that goes on
// longer runs round a closed ring of line cells.
constexpr long kMaxTraceMoves = 4L * kFieldSize * kFieldSize + 1;

// Per top-level compile: its zero source and what kinds of block it has met (macro bodies included).
Block* compileZeroSource = nullptr;
bool metNonlinear = false;
bool metPulse = false;

bool IsPulseModulatorCode(TypeCode code) { return code == kAimShaperCode || code == kPwmCode || code == kFimCode; }

// The side a terminal's signal must leave through for a walk to enter it: bottom, right, top.
constexpr int kTerminalExitSide[3] = {kBottom, kRight, kTop};

int InputEndSide(const ConnectionCell& cell) {
    for (int side = 0; side < kSideCount; ++side)
        if (cell.HasSegment(side) && !cell.HasArrow(side)) return side;
    return -1;
}

Block* Fail(std::uint8_t code, int col, int row) {
    RaiseError(code, col, row);
    return nullptr;
}

class EvaluationList {
public:
    explicit EvaluationList(Schema& schema) : schema_(schema) { schema.head = nullptr; }

    void Append(Block* block) {
        block->prev = tail_;
        block->next = nullptr;
        if (tail_) tail_->next = block;
        else schema_.head = block;
        tail_ = block;
    }

    // Lists the zero source the first time a compile needs it.
    void NoteProducer(Block* producer, Block& zeroSource) {
        if (producer == &zeroSource && !zeroSourceListed) {
            zeroSourceListed = 1;
            Append(producer);
        }
    }

    // Appends a compiled macro body's whole list and goes on after its last block.
    void Splice(Block* bodyHead) {
        if (!bodyHead) return;
        bodyHead->prev = tail_;
        if (tail_) tail_->next = bodyHead;
        else schema_.head = bodyHead;
        Block* last = bodyHead;
        while (last->next) last = last->next;
        tail_ = last;
    }

private:
    Schema& schema_;
    Block* tail_ = nullptr;
};

// The zero source of the top-level compile under way; a body compiled on its own uses its own.
class ZeroSourceScope {
public:
    ZeroSourceScope(Schema& schema, bool nested) : owner_(!nested || !compileZeroSource) {
        if (owner_) compileZeroSource = &schema.ZeroSource();
    }
    ~ZeroSourceScope() {
        if (owner_) compileZeroSource = nullptr;
    }

private:
    bool owner_;
};

// Nesting of macro bodies; each body leaves the depth as it found it, so siblings do not add up.
class MacroDepthGuard {
public:
    explicit MacroDepthGuard(bool nested) : nested_(nested) {
        if (nested_) ++macroDepth;
    }
    ~MacroDepthGuard() {
        if (nested_) --macroDepth;
    }

private:
    bool nested_;
};

// Pass 1: every part prepares itself; terminals belong in macro bodies, one of each kind.
bool PrepareParts(Schema& schema, bool nested) {
    bool terminalSeen[4] = {};
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            Part* part = schema.At(col, row);
            if (!part) continue;
            part->Prepare(*schema.origin);
            if (errorCode) {
                RaiseError(errorCode, col, row);
                return false;
            }
            if (!IsTerminalCode(part->typeCode)) continue;
            if (!nested) {
                RaiseError(kErrorTerminalOnMainSchema, col, row);
                return false;
            }
            bool& seen = terminalSeen[part->typeCode - kTerminalTopCode];
            if (seen) {
                RaiseError(kErrorDuplicateTerminal, col, row);
                return false;
            }
            seen = true;
        }
    return true;
}

// Pass 2: trace each block's inputs and list the blocks in row-major order.
bool LinkInputs(Schema& schema, MacroLinks* macroLinks, EvaluationList& list) {
    Block& zero = *compileZeroSource;
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            Part* part = schema.At(col, row);
            if (!part) continue;
            if (macroLinks && part->typeCode == kTerminalOutputCode && col > 0) {
                (*macroLinks)[3] = TraceProducer(false, col - 1, row, kRight, schema, macroLinks, zero);
                if (errorCode) return false;
                list.NoteProducer((*macroLinks)[3], zero);
                continue;
            }
            Block* block = AsBlock(part);
            if (!block) continue;
            if (IsPulseModulatorCode(block->typeCode)) metPulse = true;
            else if (block->blockClass == kClassNonlinear) metNonlinear = true;
            for (int side = 0; side < kSideCount; ++side) {
                Block* producer = TraceProducer(true, col, row, OppositeSide(side), schema, macroLinks, zero);
                if (errorCode) return false;
                block->inputs[static_cast<std::size_t>(side)] = producer;
                list.NoteProducer(producer, zero);
            }
            list.Append(block);
        }
    return true;
}

// Step 5: each placed view point learns its block; the reference never survives from an earlier compile.
bool ResolveViewPoints(Schema& schema) {
    for (auto& point : schema.viewPoints) {
        point.block = nullptr;
        if (!IsPlaced(point)) continue;
        const Part* part = schema.At(point.col, point.row);
        if (!part || part->typeCode != kConnectionCellCode) continue;  // points belong on lines
        point.block = TraceProducer(false, point.col, point.row, kTop, schema, nullptr, *compileZeroSource);
        if (errorCode) return false;
    }
    return true;
}

// Pass 3: every block checks itself; macro bodies, compiled inside their Check, join the list.
bool CheckBlocks(Schema& schema, EvaluationList& list) {
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            Block* block = AsBlock(schema.At(col, row));
            if (!block) continue;
            errorSchema = schema.origin;
            block->Check();
            if (errorCode) {
                // A fault inside a macro body keeps the body's own cell and window.
                if (errorSchema == schema.origin) RaiseError(errorCode, col, row);
                return false;
            }
            if (Schema* body = block->ExpandedBody()) list.Splice(body->head);
        }
    errorSchema = schema.origin;
    return true;
}

}  // namespace

Block* TraceProducer(bool start, int col, int row, int side, const Schema& schema, MacroLinks* macroLinks,
                     Block& zeroSource) {
    int d = side;
    bool first = true;
    bool move = start;
    for (long moves = 0;; ++moves) {
        if (move) {
            if (moves > kMaxTraceMoves) return Fail(kErrorStrangeConnection, col, row);
            switch (d) {
            case kTop: ++row; break;
            case kLeft: ++col; break;
            case kBottom: --row; break;
            default: --col; break;
            }
            if (!InField(col, row)) return nullptr;
        }
        move = true;

        Part* part = schema.At(col, row);
        if (!part) return first ? nullptr : &zeroSource;

        const TypeCode code = part->typeCode;
        if (code == kConnectionCellCode) {
            const auto& cell = static_cast<const ConnectionCell&>(*part);
            if (start && !cell.HasArrow(d)) {
                // The line does not leave toward us: no segment here is no line at all; a segment is a
                // line that flows into this cell too, which no block drives.
                if (!cell.HasSegment(d) || first) return nullptr;
                return &zeroSource;
            }
            const int ends = cell.InputEnds();
            if (ends == 0) return &zeroSource;
            if (ends > 2) return Fail(kErrorStrangeConnection, col, row);
            if (ends == 2) {
                if (!cell.IsCrossing()) return Fail(kErrorStrangeConnection, col, row);
                // Through a crossing the walk goes straight on.
            } else {
                d = OppositeSide(InputEndSide(cell));
            }
            first = false;
            continue;
        }

        if (IsTerminalCode(code)) {
            if (code == kTerminalOutputCode) return first ? nullptr : Fail(kErrorStrangeConnection, col, row);
            const int entry = code - kTerminalTopCode;
            if (d != kTerminalExitSide[entry]) return Fail(kErrorStrangeConnection, col, row);
            return macroLinks ? (*macroLinks)[static_cast<std::size_t>(entry)] : nullptr;
        }

        if (start && first) return nullptr;  // touching the starting block directly is no connection
        Block* block = AsBlock(part);
        if (!block) return Fail(kErrorStrangeConnection, col, row);  // a line into a comment
        if (block->outputSide != kOutputSideUnknown && block->outputSide != d) return Fail(kErrorTwoOutputs, col, row);
        block->outputSide = static_cast<std::uint8_t>(d);
        return block;
    }
}

void Compile(Schema& schema, MacroLinks* macroLinks) {
    const bool nested = macroLinks != nullptr;
    MacroDepthGuard depth(nested);
    if (nested && macroDepth > kMaxMacroDepth) {
        RaiseError(kErrorMacroNesting);
        return;
    }
    if (!nested) {
        macroDepth = 0;
        macroCopies = 0;
        metNonlinear = false;
        metPulse = false;
        zeroSourceListed = 0;
    }
    ZeroSourceScope zeroSource(schema, nested);
    errorSchema = schema.origin;
    ClearError();
    EvaluationList list(schema);

    if (!PrepareParts(schema, nested)) return;
    if (!LinkInputs(schema, macroLinks, list)) return;
    if (!nested && !ResolveViewPoints(schema)) return;
    if (!CheckBlocks(schema, list)) return;

    if (!nested) {
        schema.hasPulse = metPulse;
        schema.hasNonlinear = metNonlinear;
        bool anyPlaced = false;
        for (const auto& point : schema.viewPoints) anyPlaced = anyPlaced || IsPlaced(point);
        if (!anyPlaced) RaiseError(kErrorNoViewPoints);
    }
}

double SmallestMaxStep(const Schema& schema) {
    double smallest = 100.0;
    for (int col = 0; col < kFieldSize; ++col)
        for (int row = 0; row < kFieldSize; ++row) {
            const Part* part = schema.At(col, row);
            if (!part || part->typeCode > kLastBlockCode) continue;
            if (const Block* block = AsBlock(part)) {
                const double step = block->MaxStep();
                if (step < smallest) smallest = step;
            }
        }
    return smallest;
}

ModelFault CompileForRun(Schema& schema) {
    Compile(schema);
    if (!errorCode) SortEvaluationList(schema);
    if (!errorCode) CheckAlgebraicLoops(schema);
    return CurrentFault();
}

}  // namespace mivo
