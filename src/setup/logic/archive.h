// The distribution archive: checking member names, reading gcab's listing, unpacking through gcab.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo::setup {

struct ArchiveMember {
    std::string path;  // relative, with "/" between folders
    std::uint64_t size = 0;
};

// Why a member name may not be unpacked (absolute, with a drive, "..", "." or empty parts, control
// characters), or nothing when it stays inside the target folder. Backslashes count as "/".
std::optional<std::string> MemberProblem(std::string_view name);

// The members of `gcab -l` output: one a line, "name size date time attributes", the name possibly with
// blanks. Empty when any line does not read so.
std::optional<std::vector<ArchiveMember>> ParseListing(std::string_view listing);

// The members of the archive at `cabPath`, or nothing when gcab cannot read it.
std::optional<std::vector<ArchiveMember>> ListArchive(const std::string& cabPath);

// Unpacks the whole archive into the existing folder `folder`; false when gcab fails.
bool UnpackArchive(const std::string& cabPath, const std::string& folder);

}  // namespace mivo::setup
