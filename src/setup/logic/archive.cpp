// Member names are checked here before gcab ever writes a file.
#include "setup/logic/archive.h"

#include "platform/process.h"

#include <charconv>

namespace mivo::setup {

// Examines archive member names and drives the gcab program to list and unpack. ListArchive runs
// gcab and hands its output to ParseListing, which returns all members or nothing. Neither it nor
// UnpackArchive calls MemberProblem, so a caller lists, checks each path and only then unpacks.
std::optional<std::string> MemberProblem(std::string_view name) {
    std::string path(name);
    for (char& c : path) {
        if (c == '\\') c = '/';
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "управляющий символ в имени";
    }
    if (path.empty()) return "пустое имя";
    if (path.front() == '/') return "абсолютный путь";
    if (path.size() >= 2 && path[1] == ':') return "путь с именем диска";
    std::size_t start = 0;
    // The bound includes path.size(), so a trailing slash yields one last empty part: "a/" is
    // refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == ".") return "пустая часть пути";
        if (part == "..") return "выход за пределы директории";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::vector<ArchiveMember>> ParseListing(std::string_view listing) {
    std::vector<ArchiveMember> members;
    while (!listing.empty()) {
        const std::size_t eol = listing.find('\n');
        std::string_view line = listing.substr(0, eol);
        listing = eol == std::string_view::npos ? std::string_view() : listing.substr(eol + 1);
        if (line.empty()) continue;
        // The last three fields are the date, the time and the attributes; the size stands before them.
        std::size_t cut = line.size();
        // Cutting from the right keeps blanks in the name: "my file.txt 120 D T A" leaves "my
        // file.txt" and "120 D T A".
        for (int field = 0; field < 4; ++field) {
            cut = line.rfind(' ', cut - 1);
            if (cut == std::string_view::npos || cut == 0) return std::nullopt;
        }
        const std::string_view rest = line.substr(cut + 1);
        ArchiveMember member;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), member.size);
        // Three fields follow the size, so a blank must end it and `*end` stays within the line;
        // "12x" is refused.
        if (error != std::errc() || end == rest.data() || *end != ' ') return std::nullopt;
        member.path = std::string(line.substr(0, cut));
        for (char& c : member.path) {
            if (c == '\\') c = '/';
        }
        members.push_back(std::move(member));
    }
    return members;
}

std::optional<std::vector<ArchiveMember>> ListArchive(const std::string& cabPath) {
    const ProgramRun run = RunProgram({"gcab", "-l", cabPath}, ".");
    if (run.status != 0) return std::nullopt;
    // The output includes stderr, so a stray warning line makes the whole listing fail.
    return ParseListing(run.output);
}

bool UnpackArchive(const std::string& cabPath, const std::string& folder) {
    return RunProgram({"gcab", "-x", "-C", folder, cabPath}, ".").status == 0;
}

}  // namespace mivo::setup
