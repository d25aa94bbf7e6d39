// The network's two stored forms: the block payload and the ".nnw" text, round trips and damaged input.
#include "model/number_text.h"
#include "neural/network_payload.h"
#include "neural/network_text_file.h"
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace mivo {
namespace {

// A network with three layers, every activation and weights of many magnitudes and both signs.
NeuralNetwork SampleNetwork() {
    NeuralNetwork network;
    AddLayer(network, 3, kSoftStep);
    AddLayer(network, 2, kSign);
    AddLayer(network, 1, kThreshold);
    // The 23 weights (12 + 8 + 3) alternate in sign and grow by 7.77 each, from about -0.96 to
    // beyond 1e19.
    double w = 0.123456789012345678;
    for (NeuronLayer& layer : network.layers)
        for (double& weight : layer.weights) {
            w = -w * 7.77;
            weight = w;
        }
    // Set after the loop, which would otherwise overwrite them. They add exponents far outside the
    // range the loop reaches.
    network.layers[0].weights[2] = 1e-300;
    network.layers[1].weights[1] = -6.02214076e23;
    return network;
}

// Writes the payload twice. The size reported by the measuring writer must equal that of the
// writer whose bytes are returned, since both passes run the same function.
std::vector<std::uint8_t> Payload(const NeuralNetwork& network) {
    ByteWriter measure(false);
    WriteNetworkPayload(network, measure);
    ByteWriter out(true);
    WriteNetworkPayload(network, out);
    EXPECT_EQ(measure.size(), out.size());
    return out.TakeBytes();
}

// Relative agreement to 15 significant digits.
void ExpectSameTo15Digits(const NeuralNetwork& a, const NeuralNetwork& b) {
    // A failed ASSERT leaves only this helper, which is enough to keep the loops below from
    // indexing past the shorter network.
    ASSERT_EQ(a.layers.size(), b.layers.size());
    for (std::size_t k = 0; k < a.layers.size(); ++k) {
        EXPECT_EQ(a.layers[k].function, b.layers[k].function);
        EXPECT_EQ(a.layers[k].neuronCount, b.layers[k].neuronCount);
        ASSERT_EQ(a.layers[k].weights.size(), b.layers[k].weights.size());
        for (std::size_t i = 0; i < a.layers[k].weights.size(); ++i) {
            const double x = a.layers[k].weights[i], y = b.layers[k].weights[i];
            // The tolerance scales with the value: about 3e9 for -6.02e23, and none at all for 0,
            // which must come back as exactly 0. A NaN on either side fails, because the
            // comparison is false.
            EXPECT_LE(std::fabs(x - y), 5e-15 * std::fabs(x)) << "layer " << k << ", weight " << i;
        }
    }
}

TEST(NetworkPayload, DefaultNetworkLayoutAndRoundTrip) {
    const std::vector<std::uint8_t> bytes = Payload(DefaultNetwork());
    // 4 + (4 + 1 + 8 x 8) + (4 + 1 + 3 x 8)
    EXPECT_EQ(bytes.size(), 102u);
    // Integers are stored low byte first, so the low byte alone shows a small count. The first
    // layer's neuron count starts at 4, its function code is at 8, and its eight weights fill 9 to
    // 72.
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[8], 0);   // code 0
    EXPECT_EQ(bytes[73], 1);  // the output layer's neurons
    EXPECT_EQ(bytes[77], 4);  // code 4

    const NeuralNetwork sample = SampleNetwork();
    // Starts with two layers, so the reader has to replace the old contents, not append to them.
    NeuralNetwork read = DefaultNetwork();
    const std::vector<std::uint8_t> sampleBytes = Payload(sample);
    ByteReader in(sampleBytes);
    ASSERT_TRUE(ReadNetworkPayload(read, in));
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(read.layers.size(), 3u);
    // The payload holds doubles bit for bit, so the weights are compared exactly, unlike those
    // from the text file.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(read.layers[k].weights, sample.layers[k].weights);
}

// Payloads that must fail the reader and keep the previous network, which the forward pass would
// otherwise read past or the reader would allocate for.
TEST(NetworkPayload, DamagedPayloadsFailAndKeepThePreviousNetwork) {
    std::vector<std::uint8_t> good = Payload(DefaultNetwork());
    // Returns a copy of the good payload with four bytes replaced, low byte first. The cast to
    // unsigned turns -1 into FF FF FF FF before shifting.
    auto withI32 = [&](std::size_t offset, std::int32_t v) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
        return b;
    };
    // The same for the eight bytes of a double. Offset 9 is the first weight, and 94 = 102 - 8 is
    // the last.
    auto withF64 = [&](std::size_t offset, double v) {
        std::vector<std::uint8_t> b = good;
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) b[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        return b;
    };
    // Each case damages one thing in an otherwise valid payload. For example, 900 neurons with 3
    // inputs and a bias would need 900 x 4 x 8 = 28800 weight bytes, while the whole payload has
    // 102.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no layers", withI32(0, 0)},
        {"negative layer count", withI32(0, -1)},
        {"huge layer count", withI32(0, 0x7FFFFFFF)},
        {"zero neurons", withI32(4, 0)},
        {"1001 neurons", withI32(4, 1001)},
        {"neurons beyond the data", withI32(4, 900)},
        {"cut in the last weight", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"cut after the count", std::vector<std::uint8_t>(good.begin(), good.begin() + 4)},
        // The text file would hold them as words that cannot be read back.
        {"a weight not a number", withF64(9, std::numeric_limits<double>::quiet_NaN())},
        {"the last weight infinite", withF64(94, -std::numeric_limits<double>::infinity())},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NeuralNetwork network = SampleNetwork();
        ByteReader in(c.bytes);
        EXPECT_FALSE(ReadNetworkPayload(network, in));
        // The reader itself must also be marked as failed, even where no bytes were short, as with
        // the NaN weight.
        EXPECT_FALSE(in.ok());
        ExpectSameTo15Digits(network, SampleNetwork());
    }
}

class NetworkTextFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/mivo-nnw-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The file goes first because rmdir removes only an empty directory. Tests that save
        // nothing simply have no file to remove here.
        std::remove(Path().c_str());
        ::rmdir(dir_.c_str());
    }
    std::string Path() const { return dir_ + "/net.nnw"; }

    std::string dir_;
};

TEST_F(NetworkTextFile, TextOfTheDefaultNetwork) {
    // Fixes the number format the expected text is built from: a leading space in place of a sign,
    // 14 decimals and a four-digit exponent.
    ASSERT_EQ(FormatExport(1.0), " 1.00000000000000E+0000");
    // A weight line is four spaces of indent plus the formatted number, whose own leading space
    // makes five before the digit.
    const std::string one = "     1.00000000000000E+0000\r\n", zero = "    " + FormatExport(0.0) + "\r\n";
    std::string expected =
        "Mivo Neuro Netware File\r\nLayer Count:2\r\nLayers:\r\n"
        "Layer 0\r\n  Function:0\r\n  Neuron Count:2\r\n  Weights:\r\n";
    // Seven ones here and the zero below make up the eight weights of layer 0.
    for (int i = 0; i < 7; ++i) expected += one;
    expected += zero + "Layer 1\r\n  Function:4\r\n  Neuron Count:1\r\n  Weights:\r\n" + one + one + zero;
    EXPECT_EQ(NetworkText(DefaultNetwork()), expected);
}

TEST_F(NetworkTextFile, SavedAndLoadedNetworkKeepsEveryWeightTo15Digits) {
    const NeuralNetwork sample = SampleNetwork();
    ASSERT_TRUE(SaveNetworkText(sample, Path()));
    NeuralNetwork read = DefaultNetwork();
    ASSERT_TRUE(LoadNetworkText(read, Path()));
    // The text carries 15 digits, fewer than a double can need, so the round trip is compared with
    // a tolerance.
    ExpectSameTo15Digits(read, sample);
}

TEST_F(NetworkTextFile, TextsThatDoNotMatchFailAndKeepThePreviousNetwork) {
    const std::string good = NetworkText(DefaultNetwork());
    // Changes the first occurrence only. The searched text has to be present: otherwise find
    // returns npos and replace throws.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The cases cover the signature, labels, counts and weights. Function 256 would become the
    // valid code 0 if cut to a byte. Three neurons call for 12 weights where 8 follow, so the
    // ninth would come from the line "Layer 1". The 29 characters cut from the end are exactly one
    // weight line: 4 + 23 + CR LF.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"first line, last character", replaced("File\r\n", "Filf\r\n")},
        {"first line, case", replaced("Mivo Neuro", "mivo Neuro")},
        {"layer count spelt otherwise", replaced("Layer Count:", "Layer count:")},
        {"layer count not a number", replaced("Layer Count:2", "Layer Count:2x")},
        {"more layers than lines", replaced("Layer Count:2", "Layer Count:3")},
        {"huge layer count", replaced("Layer Count:2", "Layer Count:99999999999")},
        {"no layers", replaced("Layer Count:2", "Layer Count:0")},
        {"function text", replaced("  Function:0", " Function:0")},
        {"function above a byte", replaced("  Function:0", "  Function:256")},
        {"neuron count 0", replaced("  Neuron Count:2", "  Neuron Count:0")},
        {"too many neurons for the weights", replaced("  Neuron Count:2", "  Neuron Count:3")},
        {"weight not a number", replaced("     1.00000000000000E+0000", "     1.0000000000000OE+0000")},
        {"weight without its indent", replaced("     1.00000000000000E+0000", "1.00000000000000E+0000")},
        {"last weight missing", good.substr(0, good.size() - 29)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NeuralNetwork network = SampleNetwork();
        EXPECT_FALSE(ReadNetworkText(network, c.text));
        ExpectSameTo15Digits(network, SampleNetwork());
    }
    NeuralNetwork network = SampleNetwork();
    EXPECT_FALSE(LoadNetworkText(network, Path()));  // no such file
    ExpectSameTo15Digits(network, SampleNetwork());
}

}  // namespace
}  // namespace mivo
