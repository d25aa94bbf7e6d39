// Reading and writing project files of versions 3.0 and 2.0, with the conversion of old block codes.
#include "model/project_file.h"

#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "platform/file_io.h"

#include <algorithm>
#include <cstring>

namespace mivo {
namespace {

constexpr std::size_t kSignatureBytes = 30;
constexpr std::size_t kOldViewPointBytes = 20;
// Far beyond any real schema; a larger file is refused before it is read.
constexpr std::size_t kMaxProjectBytes = 512u << 20;

constexpr TypeCode kPwmCode = 100;
constexpr TypeCode kFimCode = 101;
constexpr TypeCode kHarmonicCode = 115;

void SaveCells(const Schema& schema, ByteWriter& out) {
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            const Part* part = schema.At(col, row);
            if (!part) {
                out.U16(0xFFFF);
                continue;
            }
            out.U16(part->typeCode);
            part->Save(out);
        }
}

// The default payload of a new part, for old codes whose values land at given offsets in it.
std::vector<std::uint8_t> DefaultPayload(const Part& part) {
    ByteWriter out(true);
    part.Save(out);
    return out.TakeBytes();
}

void PutDouble(std::vector<std::uint8_t>& bytes, std::size_t offset, double v) {
    ByteWriter out(true);
    out.F64(v);
    std::copy(out.bytes().begin(), out.bytes().end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Old pulse modulator codes become the modulators of today: their values are written into the new
// block's default payload (its header bytes, then doubles numbered from 1) and loaded from there.
std::unique_ptr<Part> ConvertOldModulator(TypeCode code, ByteReader& in) {
    const bool pwm = code <= 15;
    const std::size_t header = pwm ? 3 : 2;
    const std::size_t doubles = pwm ? 5 : 4;
    double values[4] = {};
    for (std::size_t i = 0; i < (pwm ? 3u : 4u); ++i) values[i] = in.F64();
    if (!in.ok()) return nullptr;

    std::unique_ptr<Part> part = CreatePart(pwm ? kPwmCode : kFimCode);
    if (!part) return nullptr;
    std::vector<std::uint8_t> payload = DefaultPayload(*part);
    if (payload.size() != header + 8 * doubles) return nullptr;  // no block with that layout is installed
    auto doubleAt = [header](std::size_t k) { return header + 8 * (k - 1); };
    payload[1] = 1;
    if (pwm) {
        payload[0] = static_cast<std::uint8_t>(code - 14);
        PutDouble(payload, doubleAt(1), values[0]);
        PutDouble(payload, doubleAt(2), values[1]);
        PutDouble(payload, doubleAt(3), values[2]);
        PutDouble(payload, doubleAt(4), values[0]);
    } else {
        payload[0] = static_cast<std::uint8_t>((code - 16) / 2);
        PutDouble(payload, doubleAt(3), values[0]);
        PutDouble(payload, doubleAt(1), values[1]);
        PutDouble(payload, doubleAt(2), values[2]);
    }
    ByteReader converted(payload);
    part->Load(converted);
    return converted.ok() ? std::move(part) : nullptr;
}

std::unique_ptr<Part> ConvertOldHarmonic(ByteReader& in) {
    const double amplitude = in.F64();
    const double frequency = in.F64();
    std::unique_ptr<Part> part = CreatePart(kHarmonicCode);
    auto* block = dynamic_cast<ParamBlock*>(part.get());
    if (!in.ok() || !block) return nullptr;
    block->params[0] = amplitude;
    block->params[1] = frequency;
    block->params[2] = 0.0;
    return part;
}

std::unique_ptr<Part> ReadCell(ByteReader& in, bool version2, bool& empty) {
    const std::uint16_t code = in.U16();
    empty = in.ok() && code == 0xFFFF;
    if (!in.ok() || empty) return nullptr;
    if (version2 && code >= 14 && code <= 19) return ConvertOldModulator(code, in);
    if (version2 && code == 31) return ConvertOldHarmonic(in);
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
    point.scaleMin = -point.scaleMax;
    point.colour = kBlack;
    return point;
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::string_view signature) {
    const std::size_t n = std::min(bytes.size(), signature.size());
    return n == 0 || std::memcmp(bytes.data(), signature.data(), n) == 0;
}

ProjectRead Fail(Schema& schema) {
    ClearSchema(schema);
    errorCode = kErrorMacroBodyNotFound;
    CurrentUserInterface().ShowMessage("Ошибка в чтении файла!", MessageKind::Error);
    return ProjectRead::Failed;
}

}  // namespace

std::vector<std::uint8_t> ProjectBytes(const Schema& schema) {
    ByteWriter measure(false);
    SaveCells(schema, measure);
    ByteWriter out(true);
    out.Reserve(kSignatureBytes + measure.size() + kViewPointCount * kViewPointBytes + 16);
    out.Bytes(kProjectSignature3.data(), kProjectSignature3.size());
    SaveCells(schema, out);
    for (const ViewPoint& point : schema.viewPoints) WriteViewPoint(out, point);
    out.F64(schema.step);
    out.F64(endTime);
    return out.TakeBytes();
}

bool WriteProject(Schema& schema, const std::string& path) {
    if (!WriteFileAtomically(path, ProjectBytes(schema))) {
        CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
        return false;
    }
    schema.modified = 0;
    return true;
}

ProjectRead ReadProjectBytes(Schema& schema, const std::vector<std::uint8_t>& bytes) {
    const bool version3 = StartsWith(bytes, kProjectSignature3);
    const bool version2 = !version3 && StartsWith(bytes, kProjectSignature2);
    if (!version2 && !version3) {
        CurrentUserInterface().ShowMessage("Данный файл не является файлом Mivo 3.0", MessageKind::Error);
        return ProjectRead::NotAProject;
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

    std::array<ViewPoint, kViewPointCount> points;
    for (ViewPoint& point : points) point = version2 ? ReadOldViewPoint(in) : ReadViewPoint(in);
    double step = schema.step;
    double pageLength = endTime;
    if (version3) {
        step = in.F64();
        pageLength = in.F64();
    }
    if (!in.ok()) return Fail(schema);

    schema.viewPoints = points;
    if (version3) {
        schema.step = step;
        schema.autoStep = step < 1e-16 ? 1 : 0;
        endTime = pageLength;
    }
    schema.modified = 0;
    return ProjectRead::Ok;
}

ProjectRead ReadProject(Schema& schema, const std::string& path) {
    const auto bytes = ReadWholeFile(path, kMaxProjectBytes);
    if (!bytes) return Fail(schema);
    return ReadProjectBytes(schema, *bytes);
}

}  // namespace mivo
