// The ring of operation records behind undo and redo.
#include "model/undo_history.h"

#include "model/schema.h"

namespace mivo {

// Keeps edit records in a ring: those from oldest_ up to current_ can be undone, those from
// current_ up to top_ redone. Undo and Redo shift current_ by one slot and let the record there
// change the schema; Record closes the redo range before adding. Records must not be null, as they
// are called unchecked.
void UndoHistory::Record(std::unique_ptr<EditOperation> operation) {
    // The slots are emptied, not only skipped: no undone record can come back once the ring wraps.
    while (top_ != current_) {
        top_ = Previous(top_);
        ops_[static_cast<std::size_t>(top_)].reset();
    }
    ops_[static_cast<std::size_t>(top_)] = std::move(operation);
    top_ = Next(top_);
    // One slot stays free, so equal indexes mean an empty history. With oldest_ 0 and top_ 32, a
    // record fills slot 32, top_ wraps to 0, slot 0 is freed and oldest_ becomes 1.
    if (top_ == oldest_) {
        ops_[static_cast<std::size_t>(oldest_)].reset();
        oldest_ = Next(oldest_);
    }
    current_ = top_;
}

bool UndoHistory::Undo(Schema& schema) {
    if (current_ == oldest_) return false;
    current_ = Previous(current_);
    ops_[static_cast<std::size_t>(current_)]->OpUndo(schema);
    schema.modified = 1;
    return true;
}

bool UndoHistory::Redo(Schema& schema) {
    if (current_ == top_) return false;
    ops_[static_cast<std::size_t>(current_)]->OpRedo(schema);
    current_ = Next(current_);
    schema.modified = 1;
    return true;
}

const EditOperation* UndoHistory::ToUndo() const {
    return current_ == oldest_ ? nullptr : ops_[static_cast<std::size_t>(Previous(current_))].get();
}

const EditOperation* UndoHistory::ToRedo() const {
    return current_ == top_ ? nullptr : ops_[static_cast<std::size_t>(current_)].get();
}

std::string UndoHistory::UndoCaption() const {
    const EditOperation* op = ToUndo();
    return op ? "Отменить " + op->OpName() : "Нечего отменить";
}

std::string UndoHistory::RedoCaption() const {
    const EditOperation* op = ToRedo();
    return op ? "Повторить " + op->OpName() : "Нечего повторить";
}

}  // namespace mivo
