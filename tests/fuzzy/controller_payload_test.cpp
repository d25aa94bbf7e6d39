// The block payload: its size, its round trip, and the refusal of damaged payloads.
#include "fuzzy/controller_payload.h"

#include <gtest/gtest.h>

#include <vector>

#include "fuzzy/rule_parser.h"
#include "test_models.h"

namespace mivo {
namespace {

// Writes fuzzy models into the block payload, reads them back and damages them on purpose. Payload
// runs the writer twice, once with a writer that only measures and once with one that keeps the
// bytes, and both must agree on the size. The tests then look at single offsets, compare the
// loaded model with the original, or overwrite and cut the bytes to see the reader refuse them.
std::vector<std::uint8_t> Payload(const FuzzyModel& m, std::uint8_t output) {
    ByteWriter measure(false);
    WriteControllerPayload(measure, m, output);
    ByteWriter copy(true);
    WriteControllerPayload(copy, m, output);
    EXPECT_EQ(measure.size(), copy.size());
    EXPECT_EQ(copy.bytes().size(), copy.size());
    return copy.TakeBytes();
}

FuzzyModel RuledModel() {
    FuzzyModel m = test::SmallModel();
    m.method = Method::MaxMin;
    // The renaming has to precede ParseRule, because the rules refer to the new names. Cyrillic
    // names also put the text encoding of the name fields to the test.
    m.variables[1].name = "Скорость";
    m.functions[1].name = "Отрицат";
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ НЕ (X1 ЕСТЬ A) ИЛИ Скорость ЕСТЬ B ТО Y ЕСТЬ PB И Y ЕСТЬ C").ok());
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ X1 ЕСТЬ Отрицат ТО Y ЕСТЬ C").ok());
    return m;
}

TEST(ControllerPayload, DefaultBlockTakes269Bytes) {
    const auto bytes = Payload(DefaultControllerModel(), 3);
    // 2 bytes for output and method, 4 variables of 66 bytes (a mark and a 65-byte name field),
    // and three end marks: 2 + 264 + 3 = 269.
    ASSERT_EQ(bytes.size(), 269u);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 0);
    // Byte 1, then the name field: length 2, "X1", zeros up to 65 bytes.
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 2);
    EXPECT_EQ(bytes[4], 'X');
    EXPECT_EQ(bytes[5], '1');
    for (std::size_t i = 6; i < 2 + 66; ++i) EXPECT_EQ(bytes[i], 0) << i;
    // These zeros end the lists of variables, clauses and functions, in that order; the last two
    // lists are empty here.
    EXPECT_EQ(bytes[266], 0);
    EXPECT_EQ(bytes[267], 0);
    EXPECT_EQ(bytes[268], 0);
}

TEST(ControllerPayload, RoundTripKeepsEverythingStored) {
    const FuzzyModel m = RuledModel();
    const auto bytes = Payload(m, 2);
    FuzzyModel loaded;
    // Starts at a value other than the expected 2, so the check passes only if the reader sets it.
    std::uint8_t output = 9;
    ByteReader in(bytes);
    ASSERT_TRUE(ReadControllerPayload(in, loaded, output).ok());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(output, 2);
    EXPECT_EQ(loaded, m);
    EXPECT_EQ(loaded.variables[1].name, "Скорость");
}

TEST(ControllerPayload, FunctionsAreTakenAsStored) {
    FuzzyModel m = DefaultControllerModel();
    AddFunction(m, test::Function("R", 3, {{2, 0.5}, {1, 1}}));  // right to left, raised ends
    const auto bytes = Payload(m, 3);
    FuzzyModel loaded;
    std::uint8_t output = 0;
    ByteReader in(bytes);
    ASSERT_TRUE(ReadControllerPayload(in, loaded, output).ok());
    // The points come back in stored order, neither sorted by position nor brought down to zero at
    // the ends.
    EXPECT_EQ(loaded.functions[0].points, (Shape{{2, 0.5}, {1, 1}}));
}

TEST(ControllerPayload, LongNameFieldsKeepTwelveCharacters) {
    // Output 3, method 0, then a variable mark and a name length of 20, which fits the field but
    // exceeds the 12 characters that are kept: A to T is cut after L.
    std::vector<std::uint8_t> bytes = {3, 0, 1, 20};
    for (int i = 0; i < 20; ++i) bytes.push_back(static_cast<std::uint8_t>('A' + i));
    // Fills the field with zeros: 4 bytes so far plus the 64 that follow the length byte.
    bytes.resize(4 + 64, 0);
    bytes.insert(bytes.end(), {0, 0, 0});
    FuzzyModel loaded;
    std::uint8_t output = 0;
    ByteReader in(bytes);
    ASSERT_TRUE(ReadControllerPayload(in, loaded, output).ok());
    EXPECT_EQ(loaded.variables[0].name, "ABCDEFGHIJKL");
}

// Each damage must be refused, and the model and output variable left as they were.
TEST(ControllerPayload, RefusesDamagedPayloads) {
    const std::vector<std::uint8_t> good = Payload(RuledModel(), 3);
    const std::size_t clauses = 2 + 4 * 66 + 1;         // offset of the first clause mark
    // The first rule has two conditions and two conclusions, the second one of each: six clauses
    // of 7 bytes. That puts clauses at 267 and functions at 267 + 42 + 1 = 310. A function is a
    // mark, a 65-byte name, a 4-byte point count, 16 bytes per point and its variable, so the
    // first count sits at 376 and the points begin at 380.
    const std::size_t functions = clauses + 6 * 7 + 1;  // six clauses, then the end mark
    struct Damage {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;  // written at offset; empty: cut the payload there
    };
    const Damage damages[] = {
        {"output variable beyond the fourth", 0, {4}},
        {"unknown method", 1, {2}},
        {"mark that is neither 0 nor 1", 2, {7}},
        {"name length beyond the field", 3, {65}},
        {"clause names a variable that does not exist", clauses + 1, {4, 0}},
        {"clause names a function outside the list", clauses + 3, {7, 0}},
        {"point count beyond the data", functions + 1 + 65, {0xFF, 0xFF, 0xFF, 0x0F}},
        {"function of a variable that does not exist", functions + 1 + 65 + 4 + 3 * 16, {4, 0, 0, 0}},
        {"negative variable of a function", functions + 1 + 65 + 4 + 3 * 16, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"not a number in a point", functions + 1 + 65 + 4, {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}},
        {"cut inside the variables", 100, {}},
        {"cut inside a clause", clauses + 4, {}},
        {"cut inside the points", functions + 1 + 65 + 10, {}},
        {"cut before the last end mark", good.size() - 1, {}},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> bad = good;
        if (d.bytes.empty()) {
            bad.resize(d.offset);
        } else {
            // Overwrites in place, so the length and all other offsets stay valid and only the
            // named field is wrong.
            std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(d.offset));
        }
        // Differs from the ruled model in the payload, so a reader that stored part of it before
        // failing would be noticed.
        FuzzyModel model = test::SmallModel();
        std::uint8_t output = 1;
        ByteReader in(bad);
        const FuzzyFileResult r = ReadControllerPayload(in, model, output);
        EXPECT_EQ(r.status, FuzzyFileStatus::Malformed) << d.what;
        EXPECT_EQ(r.Message(), "Ошибка в чтении файла!") << d.what;
        EXPECT_EQ(model, test::SmallModel()) << d.what;
        EXPECT_EQ(output, 1) << d.what;
    }
}

}  // namespace
}  // namespace mivo
