// Reading the WinFACT fuzzy file.
#include "fuzzy/winfact_file.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "fuzzy/file_bytes.h"
#include "fuzzy/membership.h"
#include "fuzzy/text_lines.h"
#include "model/number_text.h"

namespace mivo {

namespace {

// Turns the text of a WinFACT file into a fuzzy model in one forward walk over its lines. The
// reader takes its lines through one cursor that only moves forward, so the calls must follow the
// order of the file: leading comments, variables with their functions, rules, method. Counts read
// from the file drive the loops, and the function counts gathered on the way later turn rule
// entries into function indices. The first error is kept and ends the walk. The model is built
// apart from the caller's and handed over only after success.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Runs of blanks count as one separator, and blanks at either end give no empty words. The views
// point into the line, so it must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "12" reads as 12, while "12x", "1.0", an empty word and a value
// too large for long give nothing. The plus sign is removed first because std::from_chars does not
// accept one.
std::optional<long> ReadInteger(std::string_view word) {
    long value = 0;
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto res = std::from_chars(word.data(), word.data() + word.size(), value);
    if (res.ec != std::errc() || res.ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

class WinFactReader {
public:
    explicit WinFactReader(std::string_view text) : lines_(SplitTextLines(text)) {}

    // Meant to be called once per reader, since the cursor is not rewound. Lines after the method
    // line are not looked at.
    WinFactLoad Run() {
        WinFactLoad load;
        while (next_ < lines_.size() && !lines_[next_].empty() && lines_[next_][0] == '!') ++next_;
        FuzzyModel model;
        std::vector<std::size_t> functionCounts;
        std::vector<bool> outputs;
        std::size_t variables = 0;
        if (!Count("the number of variables", variables)) return Failed();
        for (std::size_t v = 0; v < variables; ++v) {
            const std::string* name = Line("a variable name");
            const std::string* kind = Line("the kind of a variable");
            // The range line must be present to keep the cursor in step, but its numbers are not
            // used.
            if (!name || !kind || !Line("a range line")) return Failed();
            AddVariable(model, *name);
            outputs.push_back(!kind->empty() && (*kind)[0] == 'A');
            if (outputs.back()) load.outputVariable = v;
            std::size_t functions = 0;
            if (!Count("the number of functions", functions)) return Failed();
            // Kept for ReadRule, which needs the counts of all variables to check entries and find
            // function indices.
            functionCounts.push_back(functions);
            for (std::size_t k = 0; k < functions; ++k) {
                MembershipFunction f;
                if (!ReadFunction(f)) return Failed();
                f.variable = static_cast<std::int32_t>(v);
                AddFunction(model, std::move(f));
            }
        }
        std::size_t rules = 0;
        if (!Count("the number of rules", rules)) return Failed();
        for (std::size_t r = 0; r < rules; ++r) {
            if (!ReadRule(functionCounts, outputs, model)) return Failed();
        }
        const std::string* method = Line("the method");
        if (!method) return Failed();
        const auto words = Words(*method);
        // The method is compared as a whole word, so blanks around it or further words after it do
        // not matter.
        if (!words.empty() && words.front() == "MAX_MIN") model.method = Method::MaxMin;
        model_ = std::move(model);
        load.result = {};
        return load;
    }

    FuzzyModel& model() { return model_; }

private:
    const std::string* Line(const char* what) {
        if (next_ >= lines_.size()) {
            Fail(std::string("the file ends before ") + what);
            return nullptr;
        }
        return &lines_[next_++];
    }

    // A count on a line of its own; each counted item takes at least one further line.
    bool Count(const char* what, std::size_t& count) {
        // Reading the line moves the cursor past it, so the limit below is the number of lines
        // still to come. With 20 lines and the count in the fourth, a count above 16 is refused
        // before any loop runs on it.
        const std::string* line = Line(what);
        if (!line) return false;
        const auto words = Words(*line);
        const auto value = words.size() == 1 ? ReadInteger(words[0]) : std::nullopt;
        if (!value || *value < 0 || static_cast<std::size_t>(*value) > lines_.size() - next_) {
            Fail(std::string("bad ") + what + " in line " + std::to_string(next_));
            return false;
        }
        count = static_cast<std::size_t>(*value);
        return true;
    }

    // Takes four lines: name, abbreviation, type and shape. The abbreviation is skipped.
    bool ReadFunction(MembershipFunction& f) {
        const std::string* name = Line("a function name");
        if (!name || !Line("an abbreviation")) return false;
        f.name = CutName(*name);
        const std::string* typeLine = Line("a function type");
        const std::string* shapeLine = Line("a function shape");
        if (!typeLine || !shapeLine) return false;
        const auto typeWords = Words(*typeLine);
        // A type line that is not a single integer becomes -1, which fails the same test as a
        // negative type.
        const long type = typeWords.size() == 1 ? ReadInteger(typeWords[0]).value_or(-1) : -1;
        const auto words = Words(*shapeLine);
        double v[5] = {};
        bool numbers = type >= 0 && words.size() >= 5;
        for (std::size_t i = 0; numbers && i < 5; ++i) {
            const auto x = ReadNumber(words[i]);
            numbers = x.has_value();
            if (numbers) v[i] = *x;
        }
        if (!numbers) {
            // The cursor has passed the shape line, so one less is the 1-based number of the type
            // line, where the faulty pair begins.
            Fail("bad function in line " + std::to_string(next_ - 1));
            return false;
        }
        // Type 2 is read as a triangle too; other types give a function without points.
        if (type == 0 || type == 2) {
            // The file gives both feet before the top, so the values are put back in order along
            // x. The shape "0 10 1 0 4" becomes (0,0), (4,1), (10,0).
            f.points = {{v[0], 0.0}, {v[4], v[2]}, {v[1], 0.0}};
        } else if (type == 1) {
            // The same reordering with two top corners: "0 10 1 3 7" becomes (0,0), (3,1), (7,1),
            // (10,0).
            f.points = {{v[0], 0.0}, {v[3], v[2]}, {v[4], v[2]}, {v[1], 0.0}};
        }
        NormalizeFunction(f);
        return true;
    }

    // Premises in variable order joined by "И", then the consequents. A line without a premise or
    // without a consequent gives no rule.
    bool ReadRule(const std::vector<std::size_t>& functionCounts, const std::vector<bool>& outputs, FuzzyModel& model) {
        const std::string* line = Line("a rule");
        if (!line) return false;
        const auto words = Words(*line);
        // Only too few words are an error; words after the last variable's entry, such as the
        // closing "1.000000", are ignored.
        if (words.size() < functionCounts.size()) return Fail("short rule in line " + std::to_string(next_));
        std::vector<RuleClause> premises, consequents;
        std::size_t before = 0;  // functions of the variables before this one
        for (std::size_t v = 0; v < functionCounts.size(); ++v) {
            const auto entry = ReadInteger(words[v]);
            if (!entry || *entry < 0 || static_cast<std::size_t>(*entry) > functionCounts[v]) {
                return Fail("bad rule entry in line " + std::to_string(next_));
            }
            if (*entry > 0) {
                // Entries count from 1 within their variable, while a clause holds an index over
                // all functions. With 3 functions in the first variable, entry 2 of the second
                // gives 3 + 2 - 1 = 4. This relies on functions being added variable by variable.
                const std::size_t index = before + static_cast<std::size_t>(*entry) - 1;
                // Clauses store both numbers in 16 bits, so larger ones are refused before the
                // casts could cut them.
                if (index > 0xFFFF || v > 0xFFFF) return Fail("a clause cannot address its function");
                const auto term = static_cast<std::uint16_t>(index);
                const auto variable = static_cast<std::uint16_t>(v);
                if (outputs[v]) {
                    consequents.push_back({variable, term, kClauseConsequent});
                } else {
                    premises.push_back({variable, term, kClauseAnd});
                }
            }
            before += functionCounts[v];
        }
        if (premises.empty() || consequents.empty()) return true;
        // The last premise has no further premise to be joined to, so its "И" flag is cleared.
        premises.back().flags = 0;
        model.clauses.insert(model.clauses.end(), premises.begin(), premises.end());
        model.clauses.insert(model.clauses.end(), consequents.begin(), consequents.end());
        return true;
    }

    bool Fail(std::string detail) {
        // A later, more general failure does not replace the message recorded first.
        if (error_.ok()) error_ = FuzzyFileResult::Malformed(std::move(detail));
        return false;
    }

    WinFactLoad Failed() { return {error_, 0}; }

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    FuzzyFileResult error_;
    FuzzyModel model_;
};

}  // namespace

WinFactLoad DecodeWinFact(std::string_view text, FuzzyModel& model) {
    WinFactReader reader(text);
    WinFactLoad load = reader.Run();
    // The move waits for success, so a file that fails halfway leaves the caller's model as it
    // was.
    if (load.result.ok()) model = std::move(reader.model());
    return load;
}

WinFactLoad LoadWinFact(FuzzyModel& model, const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return {{FuzzyFileStatus::ReadFailed, path}, 0};
    return DecodeWinFact(AsText(*bytes), model);
}

}  // namespace mivo
