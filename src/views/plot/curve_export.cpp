// Writing a recorded curve as text.
#include "views/plot/curve_export.h"

#include "model/number_text.h"
#include "model/recorder.h"
#include "platform/output_file.h"

namespace mivo {

// Writes the samples of one recorded curve as text, to a stream or through OutputFile to a path.
void WriteCurveText(const SampleTrack& track, std::ostream& out) {
    if (!track.samples || track.stride == 0) return;
    for (std::int64_t j = 0; j < track.steps; ++j) {
        // With stride 3 and position 1, step 2 is sample 7.
        const std::size_t index = static_cast<std::size_t>(j) * track.stride + track.position;
        if (index >= track.samples->count()) break;  // dropped by a full recorder
        out << FormatExport(static_cast<double>(j) * track.step) << ' ' << FormatExport(track.samples->At(index))
            << '\n';
    }
}

bool SaveCurveText(const SampleTrack& track, const std::string& path) {
    OutputFile file(path);
    WriteCurveText(track, file.Stream());
    // Comes after all the text is written; its result is the caller's only report of failure.
    return file.Commit();
}

}  // namespace mivo
