// mivo-batch tf: reads the project, derives the contour's W(s) as the W(s) window does, and prints it.
#include "batch/tf_command.h"

#include <ostream>

#include "analysis/analysis_context.h"
#include "analysis/contour_transfer.h"
#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "model/number_text.h"
#include "model/schema.h"
#include "model/view_point.h"

namespace mivo::batch {
namespace {

// ReadTf asks for this option by the same text, so a renamed switch has to change in both places.
constexpr Option kTfOptions[] = {
    {.name = "--json", .help = "print W(s) as JSON: coefficients, roots as [re, im], the nonlinear part"},
};

// FormatNumber without the blank that its scientific form puts before a positive number.
std::string Number(Real x) {
    std::string text = FormatNumber(static_cast<double>(x));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// A root counts as real only when its imaginary part is exactly zero; a tiny remainder still
// prints as a complex number. The sign is written apart and the magnitude follows it, so -1 with
// imaginary part -2 reads as -1-2j and not as -1+-2j. Both roots of a conjugate pair are listed.
std::string RootText(const Root& r) {
    if (r.imag() == 0.0L) return Number(r.real());
    return Number(r.real()) + (r.imag() < 0.0L ? "-" : "+") + Number(std::abs(r.imag())) + "j";
}

std::string RootsText(const std::vector<Root>& roots) {
    if (roots.empty()) return "none";
    std::string text;
    for (const Root& r : roots) text += (text.empty() ? "" : ", ") + RootText(r);
    return text;
}

// A negative column means the block has no cell to show, and then the name stands alone.
std::string BlockText(const ContourBlock& block) {
    std::string text = block.name;
    if (block.col >= 0) text += " at column " + std::to_string(block.col) + ", row " + std::to_string(block.row);
    return text;
}

void WriteText(const ContourTransfer& w, std::ostream& out) {
    out << w.polynomialForm << '\n' << w.factoredForm << '\n';
    out << "gain: " << Number(w.zeroPoleForm.gain) << '\n';
    out << "delay: " << Number(w.delay) << " s\n";
    out << "zeros: " << RootsText(w.zeroPoleForm.zeros) << '\n';
    out << "poles: " << RootsText(w.zeroPoleForm.poles) << '\n';
    out << "nonlinear part: ";
    // The output and input blocks are read only for Found; the other findings print a fixed word.
    // Each case ends the line itself.
    switch (w.nonlinearPart.finding) {
    case NonlinearPart::Finding::None: out << "none\n"; break;
    case NonlinearPart::Finding::NotSeparable: out << "not separable\n"; break;
    case NonlinearPart::Finding::Found:
        out << BlockText(w.nonlinearPart.output) << ", fed by " << BlockText(w.nonlinearPart.input) << '\n';
        break;
    }
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The test above goes through unsigned char because char may be signed: a byte of a
            // Cyrillic letter such as 0xD0 would then be negative, fall below 0x20 and be escaped
            // as a control character.
            static const char* const kHex = "0123456789abcdef";
            quoted += "\\u00";
            quoted += kHex[(c >> 4) & 0xF];
            quoted += kHex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// Whatever Real holds beyond the precision of double is dropped here, before the digits are
// chosen.
std::string JsonNumber(Real x) { return FormatShortest(static_cast<double>(x)); }

// The index is the power of s, so 1 + 0.5s is written as [1, 0.5]. An empty polynomial gives [].
std::string JsonCoefficients(const Polynomial& p) {
    std::string text = "[";
    for (std::size_t k = 0; k < p.coefficients.size(); ++k) text += (k ? ", " : "") + JsonNumber(p.coefficients[k]);
    return text + "]";
}

std::string JsonRoots(const std::vector<Root>& roots) {
    std::string text = "[";
    // Real roots keep their zero imaginary part, so a reader finds pairs throughout. The explicit
    // std::string is needed because the conditional yields a character pointer, and two of those
    // cannot be added.
    for (std::size_t i = 0; i < roots.size(); ++i)
        text +=
            (i ? ", " : "") + std::string("[") + JsonNumber(roots[i].real()) + ", " + JsonNumber(roots[i].imag()) + "]";
    return text + "]";
}

// The column and row are written even when negative, where BlockText leaves them out; a reader of
// the JSON has to test for that.
std::string JsonBlock(const ContourBlock& block) {
    return "{\"name\": " + JsonString(block.name) + ", \"col\": " + std::to_string(block.col) +
           ", \"row\": " + std::to_string(block.row) + "}";
}

// Found leaves the switch and is written below. A finding added to the enumeration without its own
// case would also end there and be reported as found.
std::string JsonNonlinearPart(const NonlinearPart& part) {
    switch (part.finding) {
    case NonlinearPart::Finding::None: return "{\"finding\": \"none\"}";
    case NonlinearPart::Finding::NotSeparable: return "{\"finding\": \"not separable\"}";
    case NonlinearPart::Finding::Found: break;
    }
    return "{\"finding\": \"found\", \"output\": " + JsonBlock(part.output) + ", \"input\": " + JsonBlock(part.input) +
           "}";
}

// Coefficients in ascending powers, roots as [re, im] pairs; numbers read back to the same doubles.
void WriteJson(const TfOptions& options, const ContourTransfer& w, std::ostream& out) {
    out << "{\n";
    out << "  \"start\": \"" << ViewPointLetter(options.start) << "\",\n";
    out << "  \"end\": \"" << ViewPointLetter(options.end) << "\",\n";
    out << "  \"polynomialForm\": " << JsonString(w.polynomialForm) << ",\n";
    out << "  \"factoredForm\": " << JsonString(w.factoredForm) << ",\n";
    out << "  \"numerator\": " << JsonCoefficients(w.transfer.numerator) << ",\n";
    out << "  \"denominator\": " << JsonCoefficients(w.transfer.denominator) << ",\n";
    out << "  \"gain\": " << JsonNumber(w.zeroPoleForm.gain) << ",\n";
    out << "  \"delay\": " << JsonNumber(w.delay) << ",\n";
    out << "  \"zeros\": " << JsonRoots(w.zeroPoleForm.zeros) << ",\n";
    out << "  \"poles\": " << JsonRoots(w.zeroPoleForm.poles) << ",\n";
    out << "  \"nonlinearPart\": " << JsonNonlinearPart(w.nonlinearPart) << "\n";
    out << "}\n";
}

}  // namespace

// The three operands named here are the ones ReadTf takes by index, so the two must change
// together.
constinit const CommandSyntax kTfCommand{
    .verb = "tf", .operands = "PROJECT.mv A B", .needs = "a project and two view points", .options = kTfOptions};

// Relies on the parser having delivered three operands, as the indexes are not checked here. The
// project and the JSON flag are already stored when ParseContour refuses the points. The Russian
// text handed to it says that the start and the end of the contour must not coincide.
bool ReadTf(const ParsedArguments& args, TfOptions& tf, std::string& error) {
    tf.project = args.operands[0];
    tf.json = args.Has("--json");
    return ParseContour(args.operands[1], args.operands[2], "Начало и конец контура не должны совпадать!", tf.start,
                        tf.end, error);
}

int ShowTransferFunction(const TfOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    // A plain pointer is stored, so ownership stays with the local variable.
    ui.project = project.get();
    Schema& schema = project->schema();
    // The points are checked before the derivation, so an unmarked point ends as a usage error and
    // not as a model fault.
    if (!project->PointsMarked({options.start, options.end}, err)) return kExitUsage;

    ContourTransfer w;
    // A true result means a fault. Nothing has gone to `out` yet, so a failed derivation leaves no
    // partial text or JSON there.
    if (DeriveContourTransfer(schema, options.start, options.end, analysisContext, w)) return kExitModelFault;
    if (options.json) {
        WriteJson(options, w, out);
    } else {
        WriteText(w, out);
    }
    return kExitOk;
}

}  // namespace mivo::batch
