// The identifier table: names in definition order with 32-bit values.
#include "symbol_table.h"

namespace tandor {

// Keeps symbols in a vector in definition order and finds them through a hash index from name to
// vector position. Entries are not erased or moved here, so a stored position keeps its meaning as
// the vector grows.
bool SymbolTable::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!isLetter(name[0])) return false;
    for (char c : name.substr(1)) {
        if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

std::optional<int32_t> SymbolTable::lookup(std::string_view name) const {
    auto it = indexByName_.find(name);
    if (it == indexByName_.end()) return std::nullopt;
    return entries_[it->second].value;
}

bool SymbolTable::isDefinedInPass(std::string_view name, int pass) const {
    auto it = indexByName_.find(name);
    return it != indexByName_.end() && entries_[it->second].definedInPass == pass;
}

SymbolTable::DefineResult SymbolTable::define(std::string_view name, int32_t value, int pass, bool allowReplace) {
    // The index receives the position the new entry is about to take, so the push_back has to
    // follow. For a known name try_emplace changes nothing and yields the old position.
    auto [it, inserted] = indexByName_.try_emplace(std::string(name), entries_.size());
    if (inserted) {
        entries_.push_back(Symbol{std::string(name), value, pass});
        return DefineResult::kAdded;
    }
    if (!allowReplace) return DefineResult::kDuplicate;
    Symbol& symbol = entries_[it->second];
    symbol.value = value;
    symbol.definedInPass = pass;
    return DefineResult::kReplaced;
}

}  // namespace tandor
