// Project files (".mv"): one schema with its view points, step and page length.
//
// Version 3.0, all numbers little-endian:
//   offset  size     content
//   0       30       "Mivo Workbench 3.0 Save File" CR LF
//   30      varies   40 000 cell records, rows 0..199, within a row columns 0..199: a u16 type code and
//                    the part's payload, or the u16 0xFFFF for an empty cell
//   +0      384      twelve 32-byte view point records
//   +384    8        the schema's step (f64)
//   +392    8        the page length `endTime` (f64)
// Version 2.0 has its own signature, may hold the old codes 14..19 and 31, and ends after the cells with
// twelve 20-byte view point records: col u16, row u16, 4 bytes ignored, marked u8, shown u8, 2 bytes
// ignored, scale maximum f64.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

class Schema;

inline constexpr std::string_view kProjectSignature3 = "Mivo Workbench 3.0 Save File\r\n";
inline constexpr std::string_view kProjectSignature2 = "Mivo Workbench 2.0 Save File\r\n";

enum class ProjectRead {
    Ok,
    NotAProject,  // "Данный файл не является файлом Mivo 3.0"; the schema is untouched
    Failed,       // "Ошибка в чтении файла!", error code 14; the schema is cleared
};

// The version 3.0 image of a schema.
std::vector<std::uint8_t> ProjectBytes(const Schema& schema);

// Writes a version 3.0 file through a temporary file; on success clears `modified`. A failure shows
// "Ошибка в записи файла!", keeps `modified` and leaves any previous file as it was.
bool WriteProject(Schema& schema, const std::string& path);

// How a read went, with the step and page length the file holds (a version 2.0 file holds neither).
struct ProjectReadResult {
    ProjectRead status;
    std::optional<double> step = {};
    std::optional<double> pageLength = {};

    friend bool operator==(const ProjectReadResult& read, ProjectRead status) { return read.status == status; }
};

// Fills the cells, view points and step of `schema` (normally a new one); the program-wide values stay
// as they are, for the caller to decide on.
ProjectReadResult ReadProjectFile(Schema& schema, const std::string& path);
// The same from bytes already in memory.
ProjectReadResult ReadProjectBytes(Schema& schema, const std::vector<std::uint8_t>& bytes);
// Makes the page length a read found the program's `endTime`; a file without one leaves it.
void AdoptPageLength(const ProjectReadResult& read);
// Opens a project for study: ReadProjectFile, then AdoptPageLength.
ProjectRead ReadProject(Schema& schema, const std::string& path);

}  // namespace mivo
