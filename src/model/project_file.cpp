// Reading and writing project files of versions 3.0 and 2.0; old codes go through the conversions their blocks install.
#include "model/project_file.h"

#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "platform/file_io.h"
#include "platform/output_file.h"

#include <algorithm>
#include <cstring>

namespace mivo {
namespace {

// Converts a schema to project bytes and back. Cells come first, row by row, then the view points,
// the step and the page length; writer and reader must keep the same order. The signature selects
// the version, and for 2.0 old codes go through their conversions and no step or page length is
// read. Errors after the signature check end in Fail, while a wrong signature leaves the schema
// untouched. The page length travels in the result until AdoptPageLength stores it in the global
// endTime.
constexpr std::size_t kSignatureBytes = 30;
constexpr std::size_t kOldViewPointBytes = 20;
// Far beyond any real schema; a larger file is refused before it is read.
constexpr std::size_t kMaxProjectBytes = 512u << 20;

void SaveCells(const Schema& schema, ByteWriter& out) {
    // Cells carry no position, so the reader must use this same nesting; swapping the loops on one
    // side would transpose the schema.
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            const Part* part = schema.At(col, row);
            if (!part) {
                out.U16(kEmptyCellCode);
                continue;
            }
            out.U16(part->typeCode);
            // No length is stored with the payload, so a part's Load must consume exactly what its
            // Save wrote, or every later cell is misread.
            part->Save(out);
        }
}

// A null result means either an empty cell or a failure; `empty` tells the two apart.
std::unique_ptr<Part> ReadCell(ByteReader& in, bool version2, bool& empty) {
    const std::uint16_t code = in.U16();
    empty = in.ok() && code == kEmptyCellCode;
    if (!in.ok() || empty) return nullptr;
    if (version2)
        if (const OldCodeConversion convert = FindOldCodeConversion(code)) return convert(code, in);
    std::unique_ptr<Part> part = CreatePart(code);
    if (!part) return nullptr;
    part->Load(in);
    return in.ok() ? std::move(part) : nullptr;
}

ViewPoint ReadOldViewPoint(ByteReader& in) {
    ViewPoint point;
    point.col = in.U16();
    point.row = in.U16();
    in.Skip(4);
    point.marked = in.U8();
    point.shown = in.U8();
    in.Skip(2);
    point.scaleMax = in.F64();
    // Old view points store one scale value, so the range is made symmetric: 5 gives -5 to 5.
    point.scaleMin = -point.scaleMax;
    point.colour = kBlack;
    return point;
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::string_view signature) {
    // Only the common length is compared, so a file cut off inside the signature, even an empty
    // one, still matches and is later reported as a read error, not as a foreign file.
    const std::size_t n = std::min(bytes.size(), signature.size());
    return n == 0 || std::memcmp(bytes.data(), signature.data(), n) == 0;
}

ProjectReadResult Fail(Schema& schema) {
    // Cells go straight into the schema while reading, so a failure part way has already replaced
    // some of them.
    ClearSchema(schema);
    errorCode = kErrorMacroBodyNotFound;
    CurrentUserInterface().ShowMessage("Ошибка в чтении файла!", MessageKind::Error);
    return {ProjectRead::Failed};
}

}  // namespace

std::vector<std::uint8_t> ProjectBytes(const Schema& schema) {
    // The first pass over the cells serves only to learn their size for Reserve.
    ByteWriter measure(false);
    SaveCells(schema, measure);
    ByteWriter out(true);
    // The 16 bytes are the step and the page length, 8 each.
    out.Reserve(kSignatureBytes + measure.size() + kViewPointCount * kViewPointBytes + 16);
    // The signature has to fill exactly kSignatureBytes, because the reader starts the cells at
    // that offset.
    out.Bytes(kProjectSignature3.data(), kProjectSignature3.size());
    SaveCells(schema, out);
    for (const ViewPoint& point : schema.viewPoints) WriteViewPoint(out, point);
    out.F64(schema.step);
    out.F64(endTime);
    return out.TakeBytes();
}

bool WriteProject(Schema& schema, const std::string& path) {
    if (!WriteOutputFile(path, ProjectBytes(schema))) {
        CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
        return false;
    }
    // Cleared only after a successful write, so a failed save still counts as unsaved changes.
    schema.modified = 0;
    return true;
}

ProjectReadResult ReadProjectBytes(Schema& schema, const std::vector<std::uint8_t>& bytes) {
    const bool version3 = StartsWith(bytes, kProjectSignature3);
    const bool version2 = !version3 && StartsWith(bytes, kProjectSignature2);
    if (!version2 && !version3) {
        CurrentUserInterface().ShowMessage("Данный файл не является файлом Mivo 3.0", MessageKind::Error);
        return {ProjectRead::NotAProject};
    }
    if (bytes.size() < kSignatureBytes) return Fail(schema);

    ByteReader in(bytes.data() + kSignatureBytes, bytes.size() - kSignatureBytes);
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            bool empty = false;
            std::unique_ptr<Part> part = ReadCell(in, version2, empty);
            if (!part && !empty) return Fail(schema);
            schema.Put(col, row, std::move(part));
        }

    // Read into a local array, so the schema's view points change only once the whole file has
    // been read.
    std::array<ViewPoint, kViewPointCount> points;
    for (ViewPoint& point : points) point = version2 ? ReadOldViewPoint(in) : ReadViewPoint(in);
    ProjectReadResult read{ProjectRead::Ok};
    if (version3) {
        read.step = in.F64();
        read.pageLength = in.F64();
    }
    if (!in.ok()) return Fail(schema);

    schema.viewPoints = points;
    if (read.step) {
        schema.step = *read.step;
        // A stored step of 0 switches automatic stepping on, 0.01 switches it off; a 2.0 file
        // changes neither field.
        schema.autoStep = schema.step < 1e-16 ? 1 : 0;
    }
    schema.modified = 0;
    return read;
}

ProjectReadResult ReadProjectFile(Schema& schema, const std::string& path) {
    const auto bytes = ReadWholeFile(path, kMaxProjectBytes);
    if (!bytes) return Fail(schema);
    return ReadProjectBytes(schema, *bytes);
}

void AdoptPageLength(const ProjectReadResult& read) {
    // Without a page length, as after a 2.0 file or a failed read, endTime keeps its value.
    if (read.pageLength) endTime = *read.pageLength;
}

ProjectRead ReadProject(Schema& schema, const std::string& path) {
    const ProjectReadResult read = ReadProjectFile(schema, path);
    AdoptPageLength(read);
    return read.status;
}

}  // namespace mivo
