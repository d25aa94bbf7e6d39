// Settings files of sections and key=value lines in code page 1251, as "Mivo.ini" is kept.
//
// On disk: lines ending in CR LF (LF alone is read too); "[Section]" opens a section; "key=value"
// lines belong to the section above them; blanks around names and values are ignored; lines starting
// with ';' and lines without '=' are kept but mean nothing. Section and key names are looked up
// without regard to the case of Latin and Cyrillic letters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

class IniFile {
public:
    // A file larger than this is not a settings file.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // Reads the bytes of a file; any byte sequence gives some content, never a failure.
    static IniFile Parse(std::string_view bytes);
    // The file's content; an empty file when it is missing, unreadable or too large.
    static IniFile Load(const std::string& path);

    // The UTF-8 value of a key, or nothing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Replaces the value of an existing key in place, or appends the key (and its section) at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes in code page 1251 with CR LF line ends.
    std::string Serialise() const;
    // Writes through a temporary file renamed over `path`, making its folder when missing; false on
    // any failure, leaving the previous file as it was.
    bool Save(const std::string& path) const;

private:
    struct Line {
        std::string text;     // the whole line, UTF-8, for lines that are not keys
        std::string section;  // for a section header: its name
        std::string key;      // for a key line: its name and value
        std::string value;
        enum Kind { Other, Section, Key } kind = Other;
    };
    // Index of the header of `section`, or npos.
    std::size_t FindSection(std::string_view section) const;
    // Index of the key line within the section that starts at `header`, or npos.
    std::size_t FindKey(std::size_t header, std::string_view key) const;

    std::vector<Line> lines_;
};

// Equal without regard to the case of Latin a-z and Cyrillic а-я (UTF-8 text).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace mivo
