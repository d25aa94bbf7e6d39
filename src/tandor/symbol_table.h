// The identifier table: names in definition order with 32-bit values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tandor {

struct Symbol {
    std::string name;
    int32_t value = 0;
    int definedInPass = 0;  // the last pass that defined it; .IFDEF looks only at the current pass
};

class SymbolTable {
public:
    static constexpr std::size_t kMaxNameLength = 23;

    // Upper-case name of at most 23 characters: "A"-"Z" or "_" first, then "A"-"Z", "0"-"9", "_".
    static bool isValidName(std::string_view name);

    std::optional<int32_t> lookup(std::string_view name) const;
    // True when the name was defined in the given pass (so far).
    bool isDefinedInPass(std::string_view name, int pass) const;

    enum class DefineResult { kAdded, kReplaced, kDuplicate };
    // Adds the name, or replaces its value when `allowReplace` (pass 2); the name must be valid.
    DefineResult define(std::string_view name, int32_t value, int pass, bool allowReplace);

    const std::vector<Symbol>& entries() const { return entries_; }

private:
    // Hashing that accepts string views, so lookups do not copy the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::vector<Symbol> entries_;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> indexByName_;
};

}  // namespace tandor
