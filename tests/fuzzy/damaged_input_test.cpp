// Randomly damaged payloads and files: every reader either refuses them or yields a model that the
// engine, the printer and the writers can work on (run under the sanitizers this finds bad reads).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzzy/controller_payload.h"
#include "fuzzy/inference.h"
#include "fuzzy/model_file.h"
#include "fuzzy/rule_parser.h"
#include "fuzzy/rule_printer.h"
#include "fuzzy/winfact_file.h"
#include "test_models.h"

namespace mivo {
namespace {

// Feeds randomly damaged encodings of a sample model to the payload, model file and WinFact
// readers. Each test encodes a good sample once, and Damaged derives a fresh broken copy for each
// of 3000 trials. A refusal ends the trial; a model that was accepted goes to Exercise, which runs
// inference, prints the rules and encodes it again.
FuzzyModel Sample() {
    FuzzyModel m = test::SmallModel();
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ НЕ (X1 ЕСТЬ A ИЛИ X2 ЕСТЬ B) И X3 ЕСТЬ Z ТО Y ЕСТЬ PB И Y ЕСТЬ C").ok());
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ X1 ЕСТЬ NB ТО Y ЕСТЬ C").ok());
    return m;
}

// What a loaded model must survive.
void Exercise(FuzzyModel& m) {
    for (FuzzyVariable& v : m.variables) v.value = 0.3;
    Infer(m);
    // RuleToText moves the cursor itself; a call that did not advance on a damaged clause would
    // make this loop endless.
    for (std::size_t cursor = 0; cursor < m.clauses.size();) RuleToText(m, cursor);
    std::string text;
    // The result is ignored: an accepted model need not be expressible in this format, the writer
    // only has to cope with it.
    EncodeWinFact(m, text);
    EncodeModelFile(m);
}

template <typename Bytes>
Bytes Damaged(const Bytes& good, std::mt19937& random) {
    Bytes bad = good;
    const int edits = 1 + static_cast<int>(random() % 4);
    // One to four edits, each overwriting, removing or cutting at a random place. A cut at 0
    // empties the data, and the loop must then stop, since a remainder by a size of zero is
    // undefined.
    for (int e = 0; e < edits && !bad.empty(); ++e) {
        const std::size_t at = random() % bad.size();
        switch (random() % 3) {
        case 0: bad[at] = static_cast<typename Bytes::value_type>(random()); break;
        case 1: bad.erase(bad.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: bad.resize(at); break;
        }
    }
    return bad;
}

TEST(DamagedInput, PayloadsAreRefusedOrUsable) {
    ByteWriter out(true);
    WriteControllerPayload(out, Sample(), 3);
    const std::vector<std::uint8_t> good = out.TakeBytes();
    // The seed is fixed and the sequence of mt19937 is set by the standard, so a failing trial can
    // be repeated.
    std::mt19937 random(1);
    for (int trial = 0; trial < 3000; ++trial) {
        const auto bad = Damaged(good, random);
        FuzzyModel m;
        std::uint8_t output = 0;
        ByteReader in(bad);
        const FuzzyFileResult r = ReadControllerPayload(in, m, output);
        if (!r.ok()) {
            ASSERT_EQ(r.status, FuzzyFileStatus::Malformed);
            continue;
        }
        // The output is an index into four variables, so 3 is the highest usable value.
        EXPECT_LE(output, 3);
        Exercise(m);
    }
}

TEST(DamagedInput, ModelFilesAreRefusedOrUsable) {
    const std::vector<std::uint8_t> good = EncodeModelFile(Sample());
    std::mt19937 random(2);
    for (int trial = 0; trial < 3000; ++trial) {
        FuzzyModel m;
        if (DecodeModelFile(Damaged(good, random), m).ok()) Exercise(m);
    }
}

TEST(DamagedInput, WinFactFilesAreRefusedOrUsable) {
    FuzzyModel sample = Sample();
    // Replaces the sample's rules with one plain rule, without negation, OR or a second
    // conclusion, which the WinFact writer must accept for the test to go on.
    ClearRules(sample);
    ASSERT_TRUE(ParseRule(sample, "ЕСЛИ X1 ЕСТЬ A И X2 ЕСТЬ B ТО Y ЕСТЬ PB").ok());
    std::string good;
    ASSERT_TRUE(EncodeWinFact(sample, good).ok());
    std::mt19937 random(3);
    for (int trial = 0; trial < 3000; ++trial) {
        FuzzyModel m;
        if (DecodeWinFact(Damaged(good, random), m).result.ok()) Exercise(m);
    }
}

}  // namespace
}  // namespace mivo
