// mivo-batch bode and hodograph: read the project, run the analysis as its window would, print it.
#include "batch/frequency_commands.h"

#include <cmath>
#include <numbers>
#include <ostream>

#include "analysis/analysis_context.h"
#include "analysis/closed_loop_report.h"
#include "analysis/contour_transfer.h"
#include "analysis/curve_export.h"
#include "analysis/frequency_characteristics.h"
#include "analysis/hodograph_study.h"
#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "model/number_text.h"
#include "model/schema.h"
#include "model/view_point.h"
#include "platform/file_io.h"

namespace mivo::batch {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

bool ParsePoint(const std::string& text, int& index) {
    const auto letter = ParsePointLetter(text);
    if (letter) index = *letter;
    return letter.has_value();
}

// PROJECT A B from the positional arguments.
bool ParseContour(const std::vector<std::string>& positional, const char* verb, std::string& project, int& start,
                  int& end, std::string& error) {
    if (positional.size() != 3) return error = std::string(verb) + " needs a project and two view points", false;
    project = positional[0];
    if (!ParsePoint(positional[1], start) || !ParsePoint(positional[2], end))
        return error = "a view point is one letter from A to L", false;
    if (start == end) return error = "Начало и конец контура не должны совпадать!", false;
    return true;
}

bool ParseLgwRange(const std::string& text, double& lo, double& hi) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const auto a = ReadNumber(std::string_view(text).substr(0, comma));
    const auto b = ReadNumber(std::string_view(text).substr(comma + 1));
    // The range bar spans lg w from -8 to 8.
    if (!a || !b || *a < -8.0 || *b > 8.0 || !(*b > *a)) return false;
    lo = *a;
    hi = *b;
    return true;
}

// FormatNumber without the blank that its scientific form puts before a positive number.
std::string Number(double x) {
    std::string text = FormatNumber(x);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

bool PointsPlaced(const Schema& schema, int start, int end, std::ostream& err) {
    for (int index : {start, end})
        if (!IsPlaced(schema.viewPoints[static_cast<std::size_t>(index)])) {
            err << "mivo-batch: view point " << ViewPointLetter(index) << " is not marked on the schema\n";
            return false;
        }
    return true;
}

bool Write(const std::string& path, const std::string& text, std::ostream& err) {
    if (WriteFileAtomically(path, text)) return true;
    err << "mivo-batch: Ошибка в записи файла! (" << path << ")\n";
    return false;
}

std::string NonlinearityText(const EquivalentNonlinearity& n) {
    switch (n.type) {
    case kIrreducible: return "irreducible (numerical describing function)";
    case kOpenCircuit: return "open circuit";
    case kConstantOutput: return "constant output";
    case kInadmissible: return "inadmissible combination";
    default: break;
    }
    std::string text = "type " + std::to_string(n.type);
    for (double p : n.p) text += " " + Number(p);
    return text;
}

}  // namespace

bool ParseBodeArguments(const std::vector<std::string>& args, BodeOptions& bode, std::string& error) {
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--lgw" || args[i] == "--out") {
            if (i + 1 >= args.size()) return error = args[i] + " needs a value", false;
            const std::string& value = args[++i];
            if (args[i - 1] == "--out") {
                bode.out = value;
            } else if (!ParseLgwRange(value, bode.lgwMin, bode.lgwMax)) {
                return error = "--lgw needs MIN,MAX with -8 <= MIN < MAX <= 8", false;
            }
        } else if (args[i].rfind("--", 0) == 0) {
            return error = "unknown option " + args[i], false;
        } else {
            positional.push_back(args[i]);
        }
    }
    return ParseContour(positional, "bode", bode.project, bode.start, bode.end, error);
}

bool ParseHodographArguments(const std::vector<std::string>& args, HodographOptions& hodograph, std::string& error) {
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--popov") {
            hodograph.popov = true;
        } else if (args[i] == "--out") {
            if (i + 1 >= args.size()) return error = "--out needs a value", false;
            hodograph.out = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return error = "unknown option " + args[i], false;
        } else {
            positional.push_back(args[i]);
        }
    }
    return ParseContour(positional, "hodograph", hodograph.project, hodograph.start, hodograph.end, error);
}

int ShowBode(const BodeOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    ui.project = project.get();
    Schema& schema = project->schema();
    if (!PointsPlaced(schema, options.start, options.end, err)) return kExitUsage;
    ContourTransfer w;
    if (DeriveContourTransfer(schema, options.start, options.end, analysisContext, w)) return kExitModelFault;

    const ZeroPoleForm& zpf = w.zeroPoleForm;
    const auto ranges = ComputeCharacteristicRanges(zpf, w.delay, options.lgwMin, options.lgwMax, {});
    out << w.polynomialForm << '\n';
    out << "delay: " << Number(static_cast<double>(w.delay)) << " s\n";
    out << "lg w: " << Number(options.lgwMin) << " .. " << Number(options.lgwMax) << '\n';
    out << "L: " << Number(ranges.amplitude.bottom) << " .. " << Number(ranges.amplitude.top) << " dB\n";
    out << "phase: " << Number(ranges.phase.bottom * kDegrees) << " .. " << Number(ranges.phase.top * kDegrees) << " °\n";
    const std::string amplitude = CharacteristicExport(zpf, w.delay, options.lgwMin, options.lgwMax, Characteristic::Amplitude);
    const std::string phase = CharacteristicExport(zpf, w.delay, options.lgwMin, options.lgwMax, Characteristic::Phase);
    if (options.out) {
        if (!Write(*options.out, amplitude, err) || !Write(*options.out + ".phase", phase, err)) return kExitFile;
        out << "written: " << *options.out << ", " << *options.out << ".phase\n";
        return kExitOk;
    }
    // Each amplitude line is "lg w L"; the phase line's value (after its 23-character lg w) follows.
    std::size_t a = 0, p = 0;
    while (a < amplitude.size() && p < phase.size()) {
        const std::size_t aEnd = amplitude.find('\n', a), pEnd = phase.find('\n', p);
        out << amplitude.substr(a, aEnd - a) << phase.substr(p + 23, pEnd - p - 23) << '\n';
        a = aEnd + 1;
        p = pEnd + 1;
    }
    return kExitOk;
}

int ShowHodograph(const HodographOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    ui.project = project.get();
    Schema& schema = project->schema();
    if (!PointsPlaced(schema, options.start, options.end, err)) return kExitUsage;

    // The describing-function curve is asked for when the contour has a nonlinear part upstream of its
    // end; a contour that is linear gets the hodograph alone rather than fault 19 or 16.
    ContourTransfer w;
    if (DeriveContourTransfer(schema, options.start, options.end, analysisContext, w)) return kExitModelFault;
    HodographRequest request;
    request.start = options.start;
    request.end = options.end;
    request.popov = options.popov;
    request.curve = !options.popov && w.nonlinearPart.finding != NonlinearPart::Finding::None;
    HodographStudy study;
    if (StudyHodograph(schema, request, analysisContext, study)) return kExitModelFault;

    out << w.polynomialForm << '\n';
    out << "delay: " << Number(static_cast<double>(study.delay)) << " s\n";
    if (study.nonlinearPartUsed) out << "nonlinear part: " << NonlinearityText(study.part) << '\n';
    if (!study.message.empty()) out << study.message << '\n';
    out << "hodograph points: " << study.hodograph.points.size() << (study.hodograph.thinned ? " (thinned)" : "") << '\n';
    if (request.curve) out << "curve points: " << study.curve.size() << '\n';
    if (study.popov) {
        out << "Нелинейность: " << study.popov->nonlinearityText << '\n';
        out << "Прямая Попова: " << study.popov->lineText << '\n';
        out << "Вывод: " << study.popov->conclusionText << '\n';
    }
    if (study.report) {
        for (const std::string& line : ClosedLoopReportLines(*study.report)) out << line << '\n';
    }
    if (options.out) {
        if (!Write(*options.out, CurveExport(study.hodograph.points), err)) return kExitFile;
        out << "written: " << *options.out;
        if (!study.curve.empty()) {
            if (!Write(*options.out + ".curve", CurveExport(study.curve), err)) return kExitFile;
            out << ", " << *options.out << ".curve";
        }
        out << '\n';
    }
    return kExitOk;
}

}  // namespace mivo::batch
