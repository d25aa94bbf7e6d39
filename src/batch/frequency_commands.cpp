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
#include "platform/output_file.h"

namespace mivo::batch {
namespace {

// Analyses the contour between two marked points of a project in the frequency domain and prints
// or exports the result. ReadBode and ReadHodograph fill the options; ShowBode and ShowHodograph
// both load the project, confirm that the points are marked and derive the contour's transfer
// function before printing, so a failure there leaves out untouched. From that transfer ShowBode
// produces ranges and the amplitude and phase texts, while ShowHodograph runs a study whose
// optional parts decide which lines appear. With --out the summary is still printed and the curves
// go to files.
constexpr double kDegrees = 180.0 / std::numbers::pi;

constexpr Option kBodeOptions[] = {
    {.name = "--lgw", .value = "MIN,MAX", .help = "the range of lg w, within -8 .. 8 (-3,3 by default)"},
    {.name = "--points", .value = "N", .help = "the frequencies of each characteristic, 1 .. 1000000 (200 by default)"},
    {.name = "--out", .value = "FILE", .help = "write the amplitude export to FILE and the phase to FILE.phase"},
};

// This limit is also spelled out in the help of --points and in the error text of ReadBode; the
// three have to change together.
constexpr int kMaxPoints = 1000000;

constexpr Option kHodographOptions[] = {
    {.name = "--popov", .help = "the Popov criterion instead of the describing function"},
    {.name = "--out", .value = "FILE", .help = "write the hodograph to FILE and the describing function to FILE.curve"},
};

constexpr std::string_view kSamePoint = "Начало и конец контура не должны совпадать!";

// Splits at the first comma and assigns lo and hi only when both halves pass, so a refused text
// leaves the caller's values as they were. "-2,4" is accepted; "4,-2" and "1,1" fail because the
// range must have a positive width. Writing the test as !(b > a) also makes it refuse a NaN.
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

// The path is part of the message because a command may write two files, and the reader has to
// know which one failed.
bool Write(const std::string& path, const std::string& text, std::ostream& err) {
    if (WriteOutputFile(path, text)) return true;
    err << "mivo-batch: Ошибка в записи файла! (" << path << ")\n";
    return false;
}

// The four named types carry no parameters worth listing and become words. Any other type is
// printed by number, followed by the entries of p in stored order, each after a blank.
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

// The parser counts the words in operands, here three, which is why the readers below may index
// operands 0 to 2 without checking the size.
constinit const CommandSyntax kBodeCommand{.verb = "bode",
                                           .operands = "PROJECT.mv A B",
                                           .needs = "a project and two view points",
                                           .options = kBodeOptions,
                                           .note = "(FILE and FILE.phase)"};
constinit const CommandSyntax kHodographCommand{.verb = "hodograph",
                                                .operands = "PROJECT.mv A B",
                                                .needs = "a project and two view points",
                                                .options = kHodographOptions,
                                                .note = "(FILE and FILE.curve)"};

bool ReadBode(const ParsedArguments& args, BodeOptions& bode, std::string& error) {
    bode.project = args.operands[0];
    // The two limits are passed by reference, so without --lgw the defaults of BodeOptions remain.
    if (const std::string* value = args.Value("--lgw"); value && !ParseLgwRange(*value, bode.lgwMin, bode.lgwMax))
        return error = "--lgw needs MIN,MAX with -8 <= MIN < MAX <= 8", false;
    if (const std::string* value = args.Value("--points")) {
        const auto points = ParseWholeNumber(*value, 1, kMaxPoints);
        if (!points) return error = "--points needs a whole number from 1 to 1000000", false;
        // When --points is absent the field stays empty, and ShowBode then falls back on
        // kCharacteristicExportLines.
        bode.points = points;
    }
    if (const std::string* value = args.Value("--out")) bode.out = *value;
    // The contour is read last, so a bad option is reported before a bad point letter.
    return ParseContour(args.operands[1], args.operands[2], kSamePoint, bode.start, bode.end, error);
}

bool ReadHodograph(const ParsedArguments& args, HodographOptions& hodograph, std::string& error) {
    hodograph.project = args.operands[0];
    hodograph.popov = args.Has("--popov");
    if (const std::string* value = args.Value("--out")) hodograph.out = *value;
    return ParseContour(args.operands[1], args.operands[2], kSamePoint, hodograph.start, hodograph.end, error);
}

int ShowBode(const BodeOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    // The interface can be given the project only now, because there is none until Read has
    // succeeded.
    ui.project = project.get();
    Schema& schema = project->schema();
    if (!project->PointsMarked({options.start, options.end}, err)) return kExitUsage;
    ContourTransfer w;
    // A result that tests true is a fault and ends the command; otherwise w holds the contour used
    // by everything below.
    if (DeriveContourTransfer(schema, options.start, options.end, analysisContext, w)) return kExitModelFault;

    const ZeroPoleForm& zpf = w.zeroPoleForm;
    const auto ranges = ComputeCharacteristicRanges(zpf, w.delay, options.lgwMin, options.lgwMax, {});
    out << w.polynomialForm << '\n';
    out << "delay: " << Number(static_cast<double>(w.delay)) << " s\n";
    out << "lg w: " << Number(options.lgwMin) << " .. " << Number(options.lgwMax) << '\n';
    out << "L: " << Number(ranges.amplitude.bottom) << " .. " << Number(ranges.amplitude.top) << " dB\n";
    // The phase range is held in radians and converted for printing only: a bottom of -pi is shown
    // as -180.
    out << "phase: " << Number(ranges.phase.bottom * kDegrees) << " .. " << Number(ranges.phase.top * kDegrees)
        << " °\n";
    // Both exports get the same limits and the same count, which is what lets the loop at the end
    // pair their lines one to one.
    const int points = options.points.value_or(kCharacteristicExportLines);
    const std::string amplitude =
        CharacteristicExport(zpf, w.delay, options.lgwMin, options.lgwMax, Characteristic::Amplitude, points);
    const std::string phase =
        CharacteristicExport(zpf, w.delay, options.lgwMin, options.lgwMax, Characteristic::Phase, points);
    if (options.out) {
        // The amplitude file is written first, and the || skips the phase file if that fails. If
        // only the second write fails, the first file stays on disk and no "written" line appears.
        if (!Write(*options.out, amplitude, err) || !Write(*options.out + ".phase", phase, err)) return kExitFile;
        out << "written: " << *options.out << ", " << *options.out << ".phase\n";
        return kExitOk;
    }
    // Each amplitude line is "lg w L"; the phase line's value (after its 23-character lg w) follows.
    std::size_t a = 0, p = 0;
    // Walks the two texts with a cursor each and joins line n of one with line n of the other. It
    // relies on every line ending in a newline and on phase lines being at least 23 characters
    // long. With p = 0 and the newline at 40, substr(23, 17) takes characters 23 to 39, so lg w is
    // not printed twice. The loop ends as soon as either text is used up.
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
    if (!project->PointsMarked({options.start, options.end}, err)) return kExitUsage;

    // The describing-function curve is asked for when the contour has a nonlinear part upstream of its
    // end; a contour that is linear gets the hodograph alone rather than fault 19 or 16.
    ContourTransfer w;
    if (DeriveContourTransfer(schema, options.start, options.end, analysisContext, w)) return kExitModelFault;
    HodographRequest request;
    request.start = options.start;
    request.end = options.end;
    request.popov = options.popov;
    // With --popov the curve is never requested, whatever nonlinear part was found.
    request.curve = !options.popov && w.nonlinearPart.finding != NonlinearPart::Finding::None;
    HodographStudy study;
    // The study also runs before the first line of output, so a fault in it prints no partial
    // report.
    if (StudyHodograph(schema, request, analysisContext, study)) return kExitModelFault;

    out << w.polynomialForm << '\n';
    out << "delay: " << Number(static_cast<double>(study.delay)) << " s\n";
    if (study.nonlinearPartUsed) out << "nonlinear part: " << NonlinearityText(study.part) << '\n';
    if (!study.message.empty()) out << study.message << '\n';
    out << "hodograph points: " << study.hodograph.points.size() << (study.hodograph.thinned ? " (thinned)" : "")
        << '\n';
    // The count is shown whenever the curve was requested, even when it is zero; the .curve file
    // below is written only for a curve that has points.
    if (request.curve) out << "curve points: " << study.curve.size() << '\n';
    if (study.popov) {
        out << "Нелинейность: " << study.popov->nonlinearityText << '\n';
        out << "Прямая Попова: " << study.popov->lineText << '\n';
        out << "Вывод: " << study.popov->conclusionText << '\n';
    }
    if (study.report) {
        // The report is optional; when the study leaves it empty, the output goes straight on to
        // the export.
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
