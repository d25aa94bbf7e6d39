// The undo history of one editor window: a ring of 33 operation records holding at most 32.
#pragma once

#include "model/undo_operations.h"

#include <array>
#include <memory>
#include <string>

namespace mivo {

class Schema;

class UndoHistory {
public:
    static constexpr int kSlots = 33;

    // Drops the undone operations for good, stores `operation` as the newest and, when the ring is
    // full, drops the oldest.
    void Record(std::unique_ptr<EditOperation> operation);
    // Each marks the schema modified; false (and nothing changed) when there is nothing to undo or redo.
    bool Undo(Schema& schema);
    bool Redo(Schema& schema);

    // The operation the next Undo or Redo applies, or nullptr.
    const EditOperation* ToUndo() const;
    const EditOperation* ToRedo() const;
    // The edit menu's items: "Отменить <name>" or "Нечего отменить", "Повторить <name>" or
    // "Нечего повторить".
    std::string UndoCaption() const;
    std::string RedoCaption() const;

    int top() const { return top_; }
    int oldest() const { return oldest_; }
    int current() const { return current_; }

private:
    static int Next(int slot) { return slot == kSlots - 1 ? 0 : slot + 1; }
    static int Previous(int slot) { return slot == 0 ? kSlots - 1 : slot - 1; }

    std::array<std::unique_ptr<EditOperation>, kSlots> ops_;
    int top_ = 0;      // slot after the newest operation
    int oldest_ = 0;   // slot of the oldest operation
    int current_ = 0;  // slot after the last operation in effect
};

}  // namespace mivo
