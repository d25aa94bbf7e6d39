// Reading, editing and writing settings files.
#include "platform/ini_file.h"

#include "platform/code_page.h"
#include "platform/file_io.h"
#include "platform/output_file.h"

#include <filesystem>

namespace mivo {
namespace {

// Holds a settings file as a flat list of lines in file order, each classed as section header, key
// or other, with names and values in UTF-8. Parse builds the list, Get and Set search it through
// FindSection and FindKey, and Serialise turns it back into bytes for Save. A key belongs to the
// nearest header above it, so position in the list is the only link between the two.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Maps lower case to upper by offset: U+0431 less U+0430 plus U+0410 gives U+0411. Letters outside
// the two ranges match only themselves.
char32_t FoldCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c >= U'а' && c <= U'я') return c - U'а' + U'А';
    return c;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto left = DecodeUtf8(a);
    const auto right = DecodeUtf8(b);
    // Compares counts of characters, not bytes, as both texts are decoded by now.
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (FoldCase(left[i]) != FoldCase(right[i])) return false;
    return true;
}

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile file;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view raw = bytes.substr(0, end);
        // A last line without a line feed takes all that remains, which ends the loop; a final
        // line feed adds no empty line after it.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        Line line;
        line.text = ToUtf8(CodePage::Cp1251, raw);
        const std::string_view text = Trim(line.text);
        // Blanks inside the brackets go too, so "[ Main ]" is named "Main", and "[]" is a section
        // with an empty name.
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            line.kind = Line::Section;
            line.section = std::string(Trim(text.substr(1, text.size() - 2)));
        } else if (const std::size_t eq = text.find('=');
                   !text.empty() && text.front() != ';' && eq != std::string_view::npos && eq > 0) {
            // Only the first '=' splits the line: "a=b=c" gives key "a" and value "b=c". A line
            // starting with '=' has no key and stays an other line.
            line.kind = Line::Key;
            line.key = std::string(Trim(text.substr(0, eq)));
            line.value = std::string(Trim(text.substr(eq + 1)));
        }
        file.lines_.push_back(std::move(line));
    }
    return file;
}

IniFile IniFile::Load(const std::string& path) {
    const auto bytes = ReadWholeFile(path, kMaxFileBytes);
    if (!bytes) return {};
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::size_t IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && EqualIgnoringCase(lines_[i].section, section)) return i;
    return std::string::npos;
}

std::size_t IniFile::FindKey(std::size_t header, std::string_view key) const {
    // Stops at the next header, so a key of a later section is never returned. Of duplicate keys
    // the first one counts.
    for (std::size_t i = header + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i)
        if (lines_[i].kind == Line::Key && EqualIgnoringCase(lines_[i].key, key)) return i;
    return std::string::npos;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == std::string::npos) return std::nullopt;
    const std::size_t at = FindKey(header, key);
    if (at == std::string::npos) return std::nullopt;
    return lines_[at].value;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    Line line;
    line.kind = Line::Key;
    line.key = std::string(key);
    line.value = std::string(value);

    std::size_t header = FindSection(section);
    if (header == std::string::npos) {
        const bool blankBefore =
            lines_.empty() || (lines_.back().kind == Line::Other && Trim(lines_.back().text).empty());
        // A default line is of kind Other with empty text, which is written as a blank line.
        if (!blankBefore) lines_.push_back({});  // a blank line between sections
        Line head;
        head.kind = Line::Section;
        head.section = std::string(section);
        lines_.push_back(std::move(head));
        lines_.push_back(std::move(line));
        return;
    }
    if (const std::size_t at = FindKey(header, key); at != std::string::npos) {
        // Only the value changes; the key keeps its place and the spelling it had in the file.
        lines_[at].value = std::string(value);
        return;
    }
    // After the section's last key, so that blank lines before the next section stay where they are.
    std::size_t insert = header + 1;
    // With the header at 0, keys at 1 and 2, a blank at 3 and the next header at 4, the new key
    // goes in at 3. A section without keys gets it right under its header.
    for (std::size_t i = header + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i)
        if (lines_[i].kind == Line::Key) insert = i + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), std::move(line));
}

std::string IniFile::Serialise() const {
    std::string text;
    for (const Line& line : lines_) {
        switch (line.kind) {
        case Line::Section: text += "[" + line.section + "]"; break;
        // Keys and headers are rebuilt from their parts, so "a = 1" comes back as "a=1", while
        // other lines keep their own text.
        case Line::Key: text += line.key + "=" + line.value; break;
        case Line::Other: text += line.text; break;
        }
        text += "\r\n";
    }
    return FromUtf8(CodePage::Cp1251, text);
}

bool IniFile::Save(const std::string& path) const {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The error code keeps this call from throwing on a file system error and is not examined:
    // without the folder the write below fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    return WriteOutputFile(path, Serialise());
}

}  // namespace mivo
