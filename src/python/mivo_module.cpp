// The Python module mivo: projects loaded, edited, run, analysed and saved through the core libraries.
#include <pybind11/complex.h>
#include <pybind11/eval.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "analysis/analysis_context.h"
#include "analysis/contour_transfer.h"
#include "analysis/frequency_characteristics.h"
#include "blocks/block_library.h"
#include "model/compiler.h"
#include "model/loaded_project.h"
#include "model/number_text.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/recorder.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "model/user_interface.h"
#include "model/view_point.h"

#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;

namespace mivo::python {
namespace {

// What a call into the core failed with; turned into a Python exception once the GIL is held again.
struct CoreError {
    enum Kind { Model, File, Value };
    // The defaults fit failures that have neither a program code nor a place on the schema: code 0
    // and no cell.
    CoreError(Kind kind, std::string message, int code = 0, std::optional<std::pair<int, int>> cell = {})
        : kind(kind), message(std::move(message)), code(code), cell(cell) {}

    Kind kind;
    std::string message;
    int code;
    std::optional<std::pair<int, int>> cell;  // column and row
};

// `where` is appended to the fault's message as it stands, so callers pass text that reads on from
// it, or "" for none. A negative column means that the fault belongs to no block; the cell then
// stays empty and becomes None in Python.
[[noreturn]] void ThrowFault(const ModelFault& fault, const std::string& where) {
    std::optional<std::pair<int, int>> cell;
    if (fault.col >= 0) cell = std::pair(fault.col, fault.row);
    throw CoreError{CoreError::Model, std::string(fault.Message()) + where, fault.code, cell};
}

[[noreturn]] void ThrowValue(std::string message) { throw CoreError{CoreError::Value, std::move(message)}; }

// Keeps the core's messages for the exception, answers questions "Нет" and keeps the last analysis fault.
class CapturingUserInterface : public UserInterface {
public:
    // Registers this object's own address with the core and remembers the interface it replaces,
    // which the destructor puts back. That is why the class can't be copied: a copy's destructor
    // would restore the old interface a second time.
    CapturingUserInterface() : previous_(SetUserInterface(this)) {}
    ~CapturingUserInterface() override { SetUserInterface(previous_); }
    CapturingUserInterface(const CapturingUserInterface&) = delete;
    CapturingUserInterface& operator=(const CapturingUserInterface&) = delete;

    // Only the latest text is kept, so after several messages the exception shows the last one.
    void ShowMessage(std::string_view text, MessageKind) override { message = text; }
    bool AskYesNo(std::string_view) override { return false; }
    void ShowAnalysisError(const ModelFault& fault) override { message = fault.Message(); }

    std::string message;

private:
    UserInterface* previous_;
};

// The core keeps its fault, its clock and its resolver program-wide: one call into it at a time.
std::mutex coreMutex;

// Runs `body` on the core without the GIL, so that other Python threads go on meanwhile.
template <class Body>
auto OnCore(Body body) {
    // The order of these three locals matters. The GIL is given up before waiting for coreMutex; a
    // thread that waited while holding it would block the mutex owner, which needs the GIL back to
    // return. On the way out, also by an exception, the interface is restored while the mutex is
    // still held, then the mutex is freed, then the GIL is taken again. `body` must therefore
    // touch no Python object and must not call OnCore again, since std::mutex isn't recursive.
    py::gil_scoped_release release;
    std::lock_guard lock(coreMutex);
    CapturingUserInterface ui;
    return body(ui);
}

// A loaded project with the page length its file gave; the blocks handed out share it.
struct ProjectState {
    std::unique_ptr<LoadedProject> project;
    double pageLength = 0.0;
};

int PointIndex(const std::string& letter) {
    const auto index = ParsePointLetter(letter);
    if (!index) ThrowValue("a view point is one letter from A to L, not \"" + letter + "\"");
    return *index;
}

// Raises ValueError for the first of `points` that has no place on the schema, so that the steps
// that follow work with marked points only.
void CheckMarked(LoadedProject& project, const std::vector<int>& points) {
    if (const auto index = project.FirstUnplaced(points))
        ThrowValue(std::string("view point ") + ViewPointLetter(*index) + " is not marked on the schema");
}

// The contour's W(s); the start and end points must differ and be marked.
ContourTransfer Contour(ProjectState& state, const std::string& start, const std::string& end) {
    // Letters are parsed first, then compared, then looked up on the schema, so a malformed letter
    // is reported ahead of an unmarked point. The caller must be inside OnCore, because the
    // resolver and analysisContext used below are shared by the whole program.
    const int a = PointIndex(start), b = PointIndex(end);
    if (a == b) ThrowValue("Начало и конец контура не должны совпадать!");
    CheckMarked(*state.project, {a, b});
    // The project's own resolver is in force until the function returns, which covers both the
    // derivation and the WhereIs text of a fault.
    ScopedSchemaResolver use(state.project->resolver());
    ContourTransfer w;
    // A ModelFault tests true when something went wrong; `w` is returned only when it tests false.
    if (const ModelFault fault = DeriveContourTransfer(state.project->schema(), a, b, analysisContext, w))
        ThrowFault(fault, state.project->WhereIs(fault));
    return w;
}

// A plain copy of what a run produced. It outlives the TransientRun and holds no Python object, so
// it can be filled without the GIL and turned into arrays afterwards.
struct Recording {
    std::vector<std::uint8_t> points;
    std::vector<float> samples;  // step by step, one per point
    std::int64_t steps = 0;
    double step = 0.0;
};

// Must run inside OnCore, because it sets the program-wide endTime and resolver. An `end` given
// here serves this run only and leaves state.pageLength alone, whereas a `step` given is written
// into the schema and stays there for later runs and for save.
Recording Run(ProjectState& state, const std::vector<int>& points, std::optional<double> end,
              std::optional<double> step) {
    LoadedProject& project = *state.project;
    Schema& schema = project.schema();
    CheckMarked(project, points);
    const double page = end.value_or(state.pageLength);
    if (!IsUsableStep(page)) ThrowValue("the page length " + FormatNumber(page) + " s is not a positive number");
    if (step) {
        schema.step = *step;
        schema.autoStep = 0;
    }
    endTime = page;
    ScopedSchemaResolver use(project.resolver());
    // Compilation comes first and the step is settled after it; the sample limit below relies on
    // the final schema.step.
    if (const ModelFault fault = CompileForRun(schema)) ThrowFault(fault, project.WhereIs(fault));
    if (const ModelFault fault = ChooseStep(schema)) ThrowFault(fault, project.WhereIs(fault));
    // The points asked for are shown for this run only; the project keeps its own choice.
    std::array<std::uint8_t, kViewPointCount> shown{};
    for (int i = 0; i < kViewPointCount; ++i)
        shown[static_cast<std::size_t>(i)] = schema.viewPoints[static_cast<std::size_t>(i)].shown;
    // Puts the shown flags back however the function is left, including the throws below. It
    // refers to the array `shown`, which is declared earlier and so is destroyed later.
    struct RestoreShown {
        Schema& schema;
        const std::array<std::uint8_t, kViewPointCount>& shown;
        ~RestoreShown() {
            for (int i = 0; i < kViewPointCount; ++i)
                schema.viewPoints[static_cast<std::size_t>(i)].shown = shown[static_cast<std::size_t>(i)];
        }
    } restore{schema, shown};
    // Comes after the guard exists, so no exit can leave the project with the flags of this run.
    project.ShowOnly(points);
    // The quotient is compared as a double, before any conversion to an integer could overflow. A
    // page of 10 s with a step of 0.01 s gives 1000 steps.
    if (endTime / schema.step > static_cast<double>(Recorder::kMaxSamples))
        ThrowValue(FormatNumber(endTime / schema.step) + " steps of " + FormatNumber(schema.step) +
                   " s are more than a run can record; use a larger step");

    TransientRun run(schema);
    // An arithmetic fault raises ModelError and drops the samples recorded up to then.
    if (run.RunSegment([](int) { return true; }) == SegmentEnd::ArithmeticFault)
        ThrowFault(ModelFault{.code = kErrorMathFault}, "");
    // The columns follow run.points, the list the run itself recorded, and not the `points`
    // argument. stepsDone() is meaningful only after RunSegment.
    Recording recording{run.points, {}, run.stepsDone(), run.step()};
    recording.samples.reserve(run.samples.count());
    // Reads steps times points values: 1000 steps of 3 points make 3000 samples, in the order the
    // recorder holds them.
    for (std::size_t i = 0; i < static_cast<std::size_t>(recording.steps) * run.points.size(); ++i)
        recording.samples.push_back(run.samples.At(i));
    return recording;
}

// None from Python becomes an empty list, while a text that doesn't parse raises ValueError.
std::vector<int> PointList(const std::optional<std::string>& text) {
    if (!text) return {};
    const auto points = ParsePointLetters(*text);
    if (!points) ThrowValue("points are letters from A to L separated by commas, not \"" + *text + "\"");
    return *points;
}

// A block on the field of a loaded project, found again by its cell at each use.
class BlockRef {
public:
    // Keeps a share of the project and a cell instead of a Block pointer. The project thus lives
    // as long as any of its blocks is held in Python, and no pointer into the schema is kept
    // between calls.
    BlockRef(std::shared_ptr<ProjectState> state, int col, int row) : state_(std::move(state)), col_(col), row_(row) {}

    // Needs no OnCore: the cell is fixed at construction, and building a tuple requires the GIL,
    // which OnCore gives up.
    py::tuple position() const { return py::make_tuple(col_, row_); }
    int type() const {
        return OnCore([&](CapturingUserInterface&) { return static_cast<int>(Get().typeCode); });
    }
    std::string name() const {
        return OnCore([&](CapturingUserInterface&) { return Get().GetName(); });
    }

    // Copies the first paramCount entries of params. Python receives a list of its own, so
    // changing an element there doesn't reach the block; the whole list has to be assigned back.
    std::vector<double> parameters() const {
        return OnCore([&](CapturingUserInterface&) {
            const ParamBlock* block = Parameters();
            return block ? std::vector<double>(block->params.begin(), block->params.begin() + block->paramCount)
                         : std::vector<double>();
        });
    }
    void setParameters(const std::vector<double>& values) {
        OnCore([&](CapturingUserInterface&) {
            ParamBlock* block = Parameters();
            const std::size_t count = block ? block->paramCount : 0;
            // The length is checked before anything is written, so a refused list leaves the block
            // as it was. A block with 3 parameters refuses both 2 and 4 values.
            if (values.size() != count)
                ThrowValue("the block at column " + std::to_string(col_) + ", row " + std::to_string(row_) + " takes " +
                           std::to_string(count) + " parameters");
            std::ranges::copy(values, block->params.begin());
        });
    }
    // Names are gathered by index from 0 to paramCount - 1, so entry i belongs to entry i of
    // parameters(). A block without numeric parameters gives an empty list.
    std::vector<std::string> parameterNames() const {
        return OnCore([&](CapturingUserInterface&) {
            std::vector<std::string> names;
            if (const ParamBlock* block = Parameters())
                for (int i = 0; i < block->paramCount; ++i) names.push_back(block->GetParamName(i));
            return names;
        });
    }

private:
    // Looks the cell up afresh and raises ValueError when no block is there. Call it only from
    // inside OnCore, and don't keep the reference beyond that call.
    Block& Get() const {
        Block* block = AsBlock(state_->project->schema().At(col_, row_));
        if (!block) ThrowValue("column " + std::to_string(col_) + ", row " + std::to_string(row_) + " holds no block");
        return *block;
    }
    // The block's numeric parameters as its properties dialog edits them; nullptr for a block without.
    ParamBlock* Parameters() const {
        // Two conditions must hold: the block is a ParamBlock, and its editor is the numeric one.
        // A ParamBlock with another kind of editor counts as having no parameters here.
        auto* block = dynamic_cast<ParamBlock*>(&Get());
        return block && block->EditorKind() == EditorKind::kParameters ? block : nullptr;
    }

    std::shared_ptr<ProjectState> state_;
    int col_;
    int row_;
};

// What Python sees as a project. The methods share one pattern: the core work runs inside OnCore
// and returns plain C++ values, and Python dicts and arrays are built from them afterwards, with
// the GIL held. Copies of a Project share one state, so an edit through one shows in the others
// and in their blocks.
class Project {
public:
    static Project Load(const std::string& path) {
        auto state = std::make_shared<ProjectState>();
        OnCore([&](CapturingUserInterface& ui) {
            state->project = LoadedProject::Read(path);
            // ui.message holds what the core said while reading; the path is added because that
            // text need not name the file.
            if (!state->project)
                throw CoreError{CoreError::File, ui.message + " (" + path + ")", kErrorMacroBodyNotFound};
            // Reading leaves the file's page length in the global endTime. It is copied under the
            // same lock, before another load or run can overwrite it.
            state->pageLength = endTime;
        });
        return Project(std::move(state));
    }

    // Points that aren't placed are left out, so a missing letter means an unmarked point. The map
    // keeps the letters in alphabetical order.
    std::map<std::string, std::pair<int, int>> points() const {
        return OnCore([&](CapturingUserInterface&) {
            std::map<std::string, std::pair<int, int>> marked;
            for (int i = 0; i < kViewPointCount; ++i) {
                const ViewPoint& p = state_->project->schema().viewPoints[static_cast<std::size_t>(i)];
                if (IsPlaced(p)) marked[std::string(1, ViewPointLetter(i))] = {p.col, p.row};
            }
            return marked;
        });
    }

    std::vector<BlockRef> blocks() const {
        std::vector<std::pair<int, int>> cells = OnCore([&](CapturingUserInterface&) {
            std::vector<std::pair<int, int>> found;
            // The row is the outer loop, so blocks come as (0, 0), (1, 0), (2, 0) and so on in
            // (column, row) form, then the next row.
            for (int row = 0; row < kFieldSize; ++row)
                for (int col = 0; col < kFieldSize; ++col)
                    if (AsBlock(state_->project->schema().At(col, row))) found.emplace_back(col, row);
            return found;
        });
        std::vector<BlockRef> refs;
        for (const auto& [col, row] : cells) refs.emplace_back(state_, col, row);
        return refs;
    }

    BlockRef block(int col, int row) const {
        BlockRef ref(state_, col, row);
        ref.type();  // refuses an empty cell now rather than at first use
        return ref;
    }

    // The recording comes back interleaved and is split here into one array per point, all as long
    // as `t`.
    py::dict run(const std::optional<std::string>& points, std::optional<double> end, std::optional<double> step) {
        const Recording recording =
            OnCore([&](CapturingUserInterface&) { return Run(*state_, PointList(points), end, step); });
        const auto steps = static_cast<py::ssize_t>(recording.steps);
        const auto width = static_cast<py::ssize_t>(recording.points.size());
        py::dict result;
        py::array_t<double> t(steps);
        // Each time is a product and not a running sum, so rounding errors don't add up over a
        // long run. The first sample is at 0.
        for (py::ssize_t j = 0; j < steps; ++j) t.mutable_at(j) = static_cast<double>(j) * recording.step;
        result["t"] = t;
        for (py::ssize_t k = 0; k < width; ++k) {
            py::array_t<float> column(steps);
            // Sample j of point k lies at j * width + k: with 2 points, step 3 of the second one
            // is at 3 * 2 + 1 = 7.
            for (py::ssize_t j = 0; j < steps; ++j)
                column.mutable_at(j) = recording.samples[static_cast<std::size_t>(j * width + k)];
            result[py::str(std::string(1, ViewPointLetter(recording.points[static_cast<std::size_t>(k)])))] = column;
        }
        return result;
    }

    // Only the derivation runs on the core; the conversion works on the returned copy.
    py::dict tf(const std::string& start, const std::string& end) {
        const ContourTransfer w = OnCore([&](CapturingUserInterface&) { return Contour(*state_, start, end); });
        const auto coefficients = [](const Polynomial& p) {
            std::vector<double> values;
            for (const Real c : p.coefficients) values.push_back(static_cast<double>(c));
            // Without a base object, array_t copies the data, so the local vector may go away on
            // return. The roots below rely on the same.
            return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
        };
        const auto roots = [](const std::vector<Root>& found) {
            std::vector<std::complex<double>> values;
            for (const Root& r : found)
                values.emplace_back(static_cast<double>(r.real()), static_cast<double>(r.imag()));
            return py::array_t<std::complex<double>>(static_cast<py::ssize_t>(values.size()), values.data());
        };
        py::dict result;
        result["numerator"] = coefficients(w.transfer.numerator);
        result["denominator"] = coefficients(w.transfer.denominator);
        result["gain"] = static_cast<double>(w.zeroPoleForm.gain);
        result["delay"] = static_cast<double>(w.delay);
        result["zeros"] = roots(w.zeroPoleForm.zeros);
        result["poles"] = roots(w.zeroPoleForm.poles);
        result["text"] = w.polynomialForm;
        return result;
    }

    py::dict bode(const std::string& start, const std::string& end, std::pair<double, double> lgw, int count) {
        // The spacing below divides by count - 1, so a single point would divide by zero.
        if (count < 2) throw py::value_error("a characteristic needs at least 2 points");
        // Written as a negated comparison so that a NaN bound is refused as well.
        if (!(lgw.second > lgw.first)) throw py::value_error("lgw needs MIN < MAX");
        const ContourTransfer w = OnCore([&](CapturingUserInterface&) { return Contour(*state_, start, end); });
        py::array_t<double> x(count), amplitude(count), phase(count);
        constexpr double kDegrees = 180.0 / std::numbers::pi;
        for (int i = 0; i < count; ++i) {
            // Both ends are included. With lgw (-3, 3) and 7 points, i = 2 gives -3 + 6 * 2 / 6 =
            // -1.
            const double at = lgw.first + (lgw.second - lgw.first) * i / (count - 1);
            const auto sample = CharacteristicAt(w.zeroPoleForm, w.delay, at);
            x.mutable_at(i) = at;
            // Where the characteristic has no value the entry is NaN, so the three arrays keep the
            // same length and index.
            amplitude.mutable_at(i) = sample ? sample->amplitude : NAN;
            phase.mutable_at(i) = sample ? sample->phase * kDegrees : NAN;
        }
        py::dict result;
        result["lgw"] = x;
        result["amplitude"] = amplitude;
        result["phase"] = phase;
        return result;
    }

    void save(const std::string& path) {
        // endTime may by now belong to another project or to a run with its own `end`, so it is
        // set under the lock right before writing. A failure raises FileError with code 0.
        OnCore([&](CapturingUserInterface& ui) {
            // The page length written is the one this project was read with.
            endTime = state_->pageLength;
            if (!WriteProject(state_->project->schema(), path))
                throw CoreError{CoreError::File, ui.message + " (" + path + ")"};
        });
    }

private:
    // Private, so Load is the only way to make a Project and state_ always holds a project that
    // was read.
    explicit Project(std::shared_ptr<ProjectState> state) : state_(std::move(state)) {}

    std::shared_ptr<ProjectState> state_;
};

}  // namespace
}  // namespace mivo::python

// The block library is installed at import, before Python can load a project. The exception
// classes are defined in the module's own dictionary, where the translator finds them by name.
PYBIND11_MODULE(mivo, m) {
    using namespace mivo::python;
    m.doc() = "Mivo projects from Python: load, edit block parameters, run, W(s), Bode characteristics, save.";
    mivo::InstallBlockLibrary();

    // Exceptions carry the program's code and message; a schema fault also its cell.
    py::exec(R"(
class Error(Exception):
    """A failure reported by the Mivo core: .code and .message as the program gives them."""
    def __init__(self, message, code=0):
        super().__init__(message)
        self.message = message
        self.code = code

class ModelError(Error):
    """A fault of the schema or of its run; .cell is (column, row) or None."""
    def __init__(self, message, code=0, cell=None):
        super().__init__(message, code)
        self.cell = cell

class FileError(Error, OSError):
    """A project that cannot be read or written."""
)",
             m.attr("__dict__"));
    // Python prints the class under this module name in tracebacks, for example mivo.ModelError.
    m.attr("Error").attr("__module__") = "mivo";
    m.attr("ModelError").attr("__module__") = "mivo";
    m.attr("FileError").attr("__module__") = "mivo";

    // pybind11 calls this with the GIL held, after OnCore has unwound. Exceptions other than
    // CoreError leave the function again and go to the next translator, so py::value_error from
    // bode keeps its usual handling.
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown) std::rethrow_exception(thrown);
        } catch (const CoreError& e) {
            py::module_ module = py::module_::import("mivo");
            py::object error;
            switch (e.kind) {
            case CoreError::Model:
                // The pair becomes a (column, row) tuple.
                error = module.attr("ModelError")(e.message, e.code, e.cell ? py::cast(*e.cell) : py::none());
                break;
            case CoreError::File: error = module.attr("FileError")(e.message, e.code); break;
            // Returns at once, because `error` is still empty here and the call below needs an
            // instance.
            case CoreError::Value: PyErr_SetString(PyExc_ValueError, e.message.c_str()); return;
            }
            PyErr_SetObject(error.get_type().ptr(), error.ptr());
        }
    });

    // No constructor is bound, so Python gets a Block only from a Project.
    py::class_<BlockRef>(m, "Block")
        .def_property_readonly("position", &BlockRef::position, "(column, row) of the block's cell")
        .def_property_readonly("type", &BlockRef::type, "the block's type code")
        .def_property_readonly("name", &BlockRef::name)
        .def_property("parameters", &BlockRef::parameters, &BlockRef::setParameters,
                      "the numeric parameters; set them all at once, as many as the block has")
        .def_property_readonly("parameter_names", &BlockRef::parameterNames)
        .def("__repr__", [](const BlockRef& b) {
            // name() looks the block up on the core, so even printing a Block waits for a run in
            // progress.
            return "<mivo.Block " + b.name() + " at " + py::str(b.position()).cast<std::string>() + ">";
        });

    py::class_<Project>(m, "Project")
        .def_static("load", &Project::Load, py::arg("path"), "reads a project file")
        .def_property_readonly("points", &Project::points, "the marked view points: letter -> (column, row)")
        .def_property_readonly("blocks", &Project::blocks, "the blocks on the field, row by row")
        .def("block", &Project::block, py::arg("col"), py::arg("row"), "the block at a cell")
        .def("run", &Project::run, py::arg("points") = py::none(), py::arg("end") = py::none(),
             py::arg("step") = py::none(),
             "runs the transient response over one page: {'t': times, letter: float32 samples}; a step given "
             "becomes the project's step")
        .def("tf", &Project::tf, py::arg("start"), py::arg("end"),
             "W(s) from one view point to another: coefficients in ascending powers, gain, delay, zeros, poles")
        .def("bode", &Project::bode, py::arg("start"), py::arg("end"), py::arg("lgw") = std::pair(-3.0, 3.0),
             py::arg("points") = mivo::kCharacteristicExportLines,
             "L in dB and the phase in degrees at evenly spaced lg w")
        .def("save", &Project::save, py::arg("path"), "writes the project in version 3.0");
}
