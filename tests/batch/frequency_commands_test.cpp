// mivo-batch bode and hodograph end to end on projects drawn from text, and the predicted relay
// oscillation and a frequency-pulse modulator's cycle against runs of the same loops.
#include "batch/frequency_commands.h"

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "blocks/block_library.h"
#include "blocks/fim_modulator.h"
#include "model/error_state.h"
#include "model/number_text.h"
#include "model/part.h"
#include "model/project_file.h"
#include "support/schema_drawing.h"

#include "batch_command_test.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

// An ideal relay (level 1) in the negative loop of 1/s * 1/(s+1) * 0.5/(0.5s+1) = 1/(s(s+1)(s+2)):
// A on the error line, B on the plant's output.
constexpr const char* kRelayLoop =
    "0 lR 2 lR 23 lR 7 lR 10 lR 10 lB\n"
    ". . rT rL rL rL rL rL rL rL rL tL";

// Saves contours drawn as text and checks what bode and hodograph report about them. Project
// writes the drawing, Batch runs the command, and Lines splits the report so that tests can
// address its lines by index or search them by caption. Two tests also simulate the same loop with
// RunProject, measure the settled oscillation and compare its frequency and amplitude with the
// predicted ones. Those runs write to a stream of their own, since Batch clears `out` at the start
// of its next call.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The points always go on row 0, A at the start column and B at the end column; a second row in a
// drawing serves as the feedback wire or holds blocks outside the contour.
class FrequencyCommandsTest : public BatchCommandTest {
protected:
    // `adjust` runs before the save, because the commands see only the file. The file name is
    // fixed, so a second call in a test replaces the first project, which must have been used by
    // then.
    std::string Project(const char* drawing, int startCol, int endCol, const std::function<void(Schema&)>& adjust) {
        auto schema = testing::DrawSchema(drawing);
        adjust(*schema);
        testing::MarkPoint(*schema, 0, startCol, 0);
        testing::MarkPoint(*schema, 1, endCol, 0);
        const std::string path = (dir / "contour.mv").string();
        EXPECT_TRUE(WriteProject(*schema, path));
        return path;
    }

    // Looks at row 0 only and throws if the cell is not a block with parameters.
    static ParamBlock& Params(Schema& schema, int col) { return dynamic_cast<ParamBlock&>(*schema.At(col, 0)); }

    // Columns count wires too: the relay is in column 4, the integrator in 6 and the two lags in 8
    // and 10. Only the last lag needs setting, to 0.5/(0.5s+1) = 1/(s+2).
    std::string RelayLoop() {
        return Project(kRelayLoop, 3, 11, [](Schema& schema) {
            Params(schema, 10).params[0] = 0.5;  // T
            Params(schema, 10).params[1] = 0.5;  // K
        });
    }
};

// For 1/s the magnitude is 1/w and the phase is -90 degrees at every frequency, so the whole table
// can be checked against a straight line.
TEST_F(FrequencyCommandsTest, BodeOfAnIntegrator) {
    const std::string project = Project("0 lR 7 lR", 1, 3, [](Schema&) {});
    ASSERT_EQ(Batch({"bode", project, "A", "B"}), kExitOk) << err.str();
    const auto lines = Lines(out.str());
    // Five heading lines, then the default of 200 rows. The upper limit is excluded: the step is
    // 6/200 = 0.03 and the last row is at 2.97.
    ASSERT_EQ(lines.size(), 5u + 200u);
    EXPECT_EQ(lines[0], "WAB(s)=(1)/(s)");
    EXPECT_EQ(lines[1], "delay: 0 s");
    EXPECT_EQ(lines[2], "lg w: -3 .. 3");
    EXPECT_EQ(lines[3], "L: -59.8 .. 60 dB");
    EXPECT_EQ(lines[4], "phase: -180 .. -90 °");
    EXPECT_EQ(lines[5], "-3.00000000000000E+0000  6.00000000000000E+0001 -9.00000000000000E+0001");
    // -20 dB per decade: lg w = -3 + 0.03 i.
    for (std::size_t i = 0; i < 200; ++i) {
        const std::string& line = lines[5 + i];
        // Three fields of 23 characters with a space between them make 71, so the fields start at
        // 0, 24 and 48.
        ASSERT_EQ(line.size(), 71u) << line;
        const double lgw = ReadNumber(line.substr(0, 23)).value();
        EXPECT_NEAR(ReadNumber(line.substr(24, 23)).value(), -20.0 * lgw, 1e-9);
        EXPECT_NEAR(ReadNumber(line.substr(48)).value(), -90.0, 1e-9);
    }
}

TEST_F(FrequencyCommandsTest, BodePrintsTheFrequenciesAskedFor) {
    const std::string project = Project("0 lR 7 lR", 1, 3, [](Schema&) {});
    ASSERT_EQ(Batch({"bode", project, "A", "B", "--lgw", "-1,2", "--points", "6"}), kExitOk) << err.str();
    const auto lines = Lines(out.str());
    // Six points over three decades are 0.5 apart, again without the upper limit.
    ASSERT_EQ(lines.size(), 5u + 6u);
    EXPECT_EQ(lines[5].substr(0, 23), "-1.00000000000000E+0000");
    EXPECT_EQ(lines[10].substr(0, 23), " 1.50000000000000E+0000");  // -1 + 5 * 3 / 6
    // At lg w = 1.5 the integrator gives -20 * 1.5 = -30 dB.
    EXPECT_NEAR(ReadNumber(lines[10].substr(24, 23)).value(), -30.0, 1e-9);
}

TEST_F(FrequencyCommandsTest, BodeWritesTheTwoExports) {
    const std::string project = Project("0 lR 10 lR", 1, 3, [](Schema&) {});
    const std::string file = (dir / "lafc.txt").string();
    ASSERT_EQ(Batch({"bode", project, "A", "B", "--lgw", "-1,2", "--out", file}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("lg w: -1 .. 2\n"), std::string::npos);
    // The magnitude goes to the named file and the phase to the same name with .phase added after
    // the extension. Neither file has heading lines, so row 0 is the first frequency.
    for (const std::string& path : {file, file + ".phase"}) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const auto lines = Lines(text.str());
        ASSERT_EQ(lines.size(), 200u) << path;
        EXPECT_EQ(lines[0].substr(0, 23), "-1.00000000000000E+0000");
        EXPECT_EQ(lines[199].substr(0, 23), " 1.98500000000000E+0000");  // -1 + 199 * 3 * 0.005
    }
}

TEST_F(FrequencyCommandsTest, HodographOfTheRelayLoop) {
    const std::string project = RelayLoop();
    const std::string file = (dir / "godo.txt").string();
    ASSERT_EQ(Batch({"hodograph", project, "A", "B", "--out", file}), kExitOk) << err.str();
    const auto lines = Lines(out.str());
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[2], "nonlinear part: type 23 1 0 0 0");
    EXPECT_EQ(lines[5], "Устойчива");
    EXPECT_EQ(lines[8], "Возможны колебания:");
    // Only the leading digits are compared; the predicted frequency is sqrt 2 = 1.414.
    EXPECT_EQ(lines[9].rfind("Частота: 1.4", 0), 0u) << lines[9];
    EXPECT_EQ(lines[11], "Устойчивы (автоколебания)");

    // The ideal relay's curve lies on the negative real axis: "A Im Re" with Im 0 and Re = -pi A/4.
    std::ifstream in(file + ".curve");
    std::stringstream text;
    text << in.rdbuf();
    const auto curve = Lines(text.str());
    // An empty file would let the loop below pass without checking anything.
    ASSERT_FALSE(curve.empty());
    for (const std::string& line : curve) {
        const double a = ReadNumber(line.substr(0, 23)).value();
        EXPECT_EQ(ReadNumber(line.substr(24, 23)).value(), 0.0);
        // This is -1/N(A) for the relay's describing function N(A) = 4/(pi A); at A = 1 the point
        // is -0.785.
        EXPECT_NEAR(ReadNumber(line.substr(48)).value(), -std::numbers::pi * a / 4.0, 1e-12);
    }
}

// The oscillation the describing function predicts (w = sqrt 2, A = 2/(3 pi)) against a run of the
// same loop: the error signal's swing and period once the oscillation has settled.
TEST_F(FrequencyCommandsTest, PredictedRelayOscillationMatchesARun) {
    const std::string project = RelayLoop();
    RunOptions run;
    run.project = project;
    // Index 0 is point A, the error line, so the CSV has just the time and the error.
    run.points = {0};
    run.end = 60.0;
    run.step = 0.001;
    std::ostringstream csv;
    ASSERT_EQ(RunProject(run, csv, err, false), kExitOk) << err.str();
    std::vector<std::pair<double, double>> samples;
    for (const std::string& line : Lines(csv.str())) {
        const std::size_t comma = line.find(',');
        const auto t = ReadNumber(line.substr(0, comma));
        const auto e = ReadNumber(line.substr(comma + 1));
        // The heading row gives no numbers and is dropped here, along with the first 30 s, in
        // which the oscillation is still settling.
        if (t && e && *t >= 30.0) samples.emplace_back(*t, *e);
    }
    ASSERT_GT(samples.size(), 1000u);
    double lowest = samples[0].second, highest = lowest;
    std::vector<double> upward;  // times the error passes 0 upwards
    for (std::size_t i = 1; i < samples.size(); ++i) {
        lowest = std::min(lowest, samples[i].second);
        highest = std::max(highest, samples[i].second);
        // The strict test on one side and the inclusive one on the other count a crossing once,
        // even when a sample is exactly 0.
        if (samples[i - 1].second < 0.0 && samples[i].second >= 0.0) upward.push_back(samples[i].first);
    }
    ASSERT_GE(upward.size(), 3u);
    // Dividing the span by the number of whole periods spreads the error of one 0.001 s step at
    // each end over all of them. A period is about 4.44 s, so the 30 s kept hold six.
    const double period = (upward.back() - upward.front()) / static_cast<double>(upward.size() - 1);
    const double omega = 2.0 * std::numbers::pi / period;
    const double amplitude = (highest - lowest) / 2.0;
    // The plant's phase reaches -180 degrees at w = sqrt 2, where its gain is 1/(sqrt 2 * sqrt 3 *
    // sqrt 6) = 1/6.
    EXPECT_NEAR(omega, std::sqrt(2.0), 0.05 * std::sqrt(2.0));
    // The amplitude follows from A = (4/pi) * 1/6 = 2/(3 pi), about 0.212. The method keeps only
    // the first harmonic, hence the wider tolerance than for the frequency.
    EXPECT_NEAR(amplitude, 2.0 / (3.0 * std::numbers::pi), 0.15 * 2.0 / (3.0 * std::numbers::pi));

    ASSERT_EQ(Batch({"hodograph", project, "A", "B"}), kExitOk) << err.str();
    const auto lines = Lines(out.str());
    ASSERT_GE(lines.size(), 11u);
    // Takes the text between the caption and the unit. Both size() and find() count bytes, so the
    // two-byte Cyrillic letters do not shift the cut.
    const double predictedOmega = ReadNumber(lines[9].substr(std::string("Частота: ").size(),
                                                             lines[9].find("rad") - std::string("Частота: ").size()))
                                      .value();
    EXPECT_NEAR(predictedOmega, omega, 0.05 * omega);
}

// A bipolar frequency-pulse modulator (d = 0.1, h = 1, pulses of 0.1) in the same loop with the
// plant's gain doubled: the run settles into a cycle of several quanta each way. Its frequency (the
// error's upward zero crossings) and the amplitude of the modulator's integral (the error's swing
// over w) against the table's entry nearest in amplitude.
TEST_F(FrequencyCommandsTest, PredictedFrequencyPulseOscillationMatchesARun) {
    const std::string project = Project(
        "0 lR 2 lR 101 lR 7 lR 10 lR 10 lB\n"
        ". . rT rL rL rL rL rL rL rL rL tL",
        3, 11, [](Schema& schema) {
            // The modulator keeps its settings in fields of its own, not in `params`, so it needs
            // a cast to its own type.
            auto& fim = dynamic_cast<FimModulator&>(*schema.At(4, 0));
            fim.quantumWidth = 0.1;
            fim.quantumHeight = 1.0;
            fim.pulseLength = 0.1;
            Params(schema, 10).params[0] = 0.5;
            // With T = 0.5 this makes the last link 2/(0.5s+1) = 4/(s+2).
            Params(schema, 10).params[1] = 2.0;
        });
    RunOptions run;
    run.project = project;
    run.points = {0};
    run.end = 200.0;
    run.step = 0.001;
    std::ostringstream csv;
    ASSERT_EQ(RunProject(run, csv, err, false), kExitOk) << err.str();
    std::vector<std::pair<double, double>> samples;
    for (const std::string& line : Lines(csv.str())) {
        const std::size_t comma = line.find(',');
        const auto t = ReadNumber(line.substr(0, comma));
        const auto e = ReadNumber(line.substr(comma + 1));
        // This loop is given 100 s to settle, and the next 100 s are measured.
        if (t && e && *t >= 100.0) samples.emplace_back(*t, *e);
    }
    ASSERT_GT(samples.size(), 1000u);
    double lowest = samples[0].second, highest = lowest;
    std::vector<double> upward;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        lowest = std::min(lowest, samples[i].second);
        highest = std::max(highest, samples[i].second);
        if (samples[i - 1].second < 0.0 && samples[i].second >= 0.0) upward.push_back(samples[i].first);
    }
    ASSERT_GE(upward.size(), 10u);
    const double period = (upward.back() - upward.front()) / static_cast<double>(upward.size() - 1);
    const double omega = 2.0 * std::numbers::pi / period;
    // Half the swing is the amplitude of the error; integrating a sine of frequency w divides its
    // amplitude by w, which gives the quantity the table lists.
    const double amplitude = (highest - lowest) / 2.0 / omega;

    ASSERT_EQ(Batch({"hodograph", project, "A", "B"}), kExitOk) << err.str();
    const auto lines = Lines(out.str());
    double predictedOmega = 0.0, predictedAmplitude = 0.0;
    const std::string frequency = "Частота: ", swing = "Амплитуда: ";
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // An entry is a frequency line followed directly by an amplitude line; other lines are
        // passed over.
        if (lines[i].rfind(frequency, 0) != 0 || lines[i + 1].rfind(swing, 0) != 0) continue;
        const double a = ReadNumber(lines[i + 1].substr(swing.size(), lines[i + 1].find(" ед") - swing.size())).value();
        // Zero means that nothing has been chosen yet, so the first entry is taken and later ones
        // only if they are nearer. Choosing by amplitude leaves the frequency as an independent
        // check. With no entry both values stay 0 and the comparisons below fail.
        if (predictedAmplitude == 0.0 || std::fabs(a - amplitude) < std::fabs(predictedAmplitude - amplitude)) {
            predictedAmplitude = a;
            predictedOmega =
                ReadNumber(lines[i].substr(frequency.size(), lines[i].find("rad") - frequency.size())).value();
        }
    }
    // Looked for anywhere in the report, not only beside the entry chosen above.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Ранг: 8"), lines.end());
    EXPECT_NEAR(predictedOmega, omega, 0.05 * omega);
    EXPECT_NEAR(predictedAmplitude, amplitude, 0.15 * amplitude);
}

// An ideal relay jumps at zero, so its output-to-input ratio has no upper bound and the sector
// opens to 90 degrees. The criterion then cannot prove stability, which agrees with the
// oscillation found for this same loop.
TEST_F(FrequencyCommandsTest, PopovMode) {
    const std::string project = RelayLoop();
    ASSERT_EQ(Batch({"hodograph", project, "A", "B", "--popov"}), kExitOk) << err.str();
    const auto lines = Lines(out.str());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Нелинейность: Вписывается в сектор [0,90°]"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Вывод: Критерий не дает ответа об устойчивости."), lines.end());
}

// The sample limit before 4/(s+1)^3: Popov's line proves the loop stable, and the hodograph's margins are the
// closed forms 20 lg 2 dB (the gain 8 puts the loop on the boundary) and 180 - 3 atan(sqrt(4^(2/3) - 1))
// degrees (|W| = 1 there).
TEST_F(FrequencyCommandsTest, TheSaturationSampleIsProvedStable) {
    const std::string project = MIVO_EXAMPLES_DIR "/saturation_loop.mv";
    // The contour starts at B and ends at A in this sample, so the order of the two names matters.
    ASSERT_EQ(Batch({"hodograph", project, "B", "A", "--popov"}), kExitOk) << err.str();
    auto lines = Lines(out.str());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Вывод: Замкнутая система устойчива."), lines.end()) << out.str();
    out.str("");
    ASSERT_EQ(Batch({"hodograph", project, "B", "A"}), kExitOk) << err.str();
    lines = Lines(out.str());
    // Reads the number after a caption and ignores the unit behind it. A missing caption gives
    // NaN, which fails any EXPECT_NEAR.
    const auto value = [&lines](const std::string& caption) {
        for (const std::string& line : lines)
            if (line.rfind(caption, 0) == 0) return std::stod(line.substr(caption.size()));
        return std::nan("");
    };
    // The phase is -180 degrees at w = sqrt 3, where |s+1|^3 = 8 and the gain is 4/8; the margin
    // is a factor of 2, or 6.02 dB.
    EXPECT_NEAR(value("Запас по амплитуде: "), 20.0 * std::log10(2.0), 1e-6);
    // The gain is 1 where (1 + w^2)^(3/2) = 4, so w is about 1.233; three lags of about 50.95
    // degrees leave a margin of about 27.14.
    const double degrees =
        180.0 - 3.0 * std::atan(std::sqrt(std::pow(4.0, 2.0 / 3.0) - 1.0)) * 180.0 / std::numbers::pi;
    EXPECT_NEAR(value("Запас по фазе: "), degrees, 1e-6);
}

TEST_F(FrequencyCommandsTest, FaultsAndUsage) {
    // A delay inside the loop cannot be separated: code 38 and its message, exit 1.
    const std::string delayLoop = Project(
        "0 lR 2 lR 12 lB\n"
        ". . rT rL rL tL",
        1, 5, [](Schema&) {});
    EXPECT_EQ(Batch({"hodograph", delayLoop, "A", "B"}), kExitModelFault);
    EXPECT_NE(err.str().find("error 38"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Невозможно выделить звенья задержки."), std::string::npos) << err.str();
    // The refusal does not depend on the command: bode needs the same separation of delays and
    // gives the same code.
    EXPECT_EQ(Batch({"bode", delayLoop, "A", "B"}), kExitModelFault);
    EXPECT_NE(err.str().find("error 38"), std::string::npos) << err.str();

    // A nonlinear block beside a linear contour: the hodograph alone, with its verdict.
    const std::string beside = Project(
        "0 lR 10 lR\n"
        "0 lR 20 lR",
        1, 3, [](Schema&) {});
    // Block 20 lies on row 1, outside the path from A to B, so the report must not mention a
    // nonlinear part.
    ASSERT_EQ(Batch({"hodograph", beside, "A", "B"}), kExitOk) << err.str();
    EXPECT_EQ(out.str().find("nonlinear part"), std::string::npos);
    EXPECT_NE(out.str().find("Устойчива\n"), std::string::npos);

    // Two nonlinear blocks with a link between them cannot be separated: code 16.
    const std::string twoChains = Project("0 lR 20 lR 10 lR 21 lR", 1, 7, [](Schema&) {});
    EXPECT_EQ(Batch({"hodograph", twoChains, "A", "B"}), kExitModelFault);
    EXPECT_NE(err.str().find("error 16"), std::string::npos) << err.str();

    const std::string project = Project("0 lR 7 lR", 1, 3, [](Schema&) {});
    // An unmarked point and a contour that starts and ends at the same point are both usage errors
    // for bode.
    EXPECT_EQ(Batch({"bode", project, "A", "C"}), kExitUsage);
    EXPECT_EQ(Batch({"bode", project, "A", "A"}), kExitUsage);
    // The limits must be in rising order, and -9 lies outside the accepted range.
    EXPECT_EQ(Batch({"bode", project, "A", "B", "--lgw", "2,1"}), kExitUsage);
    EXPECT_EQ(Batch({"bode", project, "A", "B", "--lgw", "-9,1"}), kExitUsage);
    // The number of points must be a whole number of at least 1, and there is an upper bound.
    for (const char* points : {"0", "1000001", "2.5", "many"})
        EXPECT_EQ(Batch({"bode", project, "A", "B", "--points", points}), kExitUsage) << points;
    EXPECT_EQ(Batch({"hodograph", project, "A", "B", "--json"}), kExitUsage);
    // Here the arguments and the model are good and only the target folder is missing, so the
    // status is that of a file error.
    EXPECT_EQ(Batch({"bode", project, "A", "B", "--out", (dir / "missing" / "x.txt").string()}), kExitFile);
    EXPECT_NE(err.str().find("Ошибка в записи файла!"), std::string::npos);
}

}  // namespace
}  // namespace mivo::batch
