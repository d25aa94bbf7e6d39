// Writing and reading the ".nnw" text of a network.
#include "neural/network_text_file.h"

#include "model/number_text.h"
#include "platform/code_page.h"
#include "platform/file_io.h"
#include "platform/output_file.h"

#include <charconv>
#include <vector>

namespace mivo {
namespace {

// NetworkText writes this pair after each line, while SplitLines also takes a lone LF, so a file
// whose line ends were converted still reads.
constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kLayerCount = "Layer Count:";
constexpr std::string_view kLayers = "Layers:";
// The two leading blanks belong to the match. Writer and reader share these constants, so a
// changed label changes both sides at once and files already saved no longer load.
constexpr std::string_view kFunction = "  Function:";
constexpr std::string_view kNeuronCount = "  Neuron Count:";
constexpr std::string_view kWeightIndent = "    ";
// Far beyond a network of the largest layers the editor can make.
constexpr std::size_t kMaxFileBytes = 256u << 20;

// The lines of a text, each without its CR LF (a lone LF ends a line too).
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into `text`, so the caller must keep that text alive while it uses the
    // lines.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Text that ends with a line end yields no empty last line: "a\r\n" has size 3, the next start
    // is 3, and the loop stops with one line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The decimal integer that follows `prefix` on `line`, the whole rest of the line.
std::optional<std::int64_t> IntegerAfter(std::string_view line, std::string_view prefix) {
    // The match is strict: "Layer Count:2" gives 2, but "Layer Count: 2" gives nothing because
    // from_chars skips no blanks. It does accept a minus sign, so callers check the range
    // themselves.
    if (!line.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = line.substr(prefix.size());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for 64 bits sets `error`, and trailing characters leave `end` short of
    // the line's end. Both are refused.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string NetworkText(const NeuralNetwork& network) {
    std::string text;
    text += kNetworkFileSignature;
    text += kLineEnd;
    text += std::string(kLayerCount) + std::to_string(network.layers.size()) + kLineEnd;
    text += std::string(kLayers) + kLineEnd;
    // The order of lines here is the order ReadNetworkText consumes them in: four fixed lines per
    // layer, then the weights neuron by neuron with each bias last.
    for (std::size_t k = 0; k < network.layers.size(); ++k) {
        const NeuronLayer& layer = network.layers[k];
        text += "Layer " + std::to_string(k) + kLineEnd;
        text += std::string(kFunction) + std::to_string(layer.function) + kLineEnd;
        text += std::string(kNeuronCount) + std::to_string(layer.neuronCount) + kLineEnd;
        text += std::string("  Weights:") + kLineEnd;
        for (double w : layer.weights) text += std::string(kWeightIndent) + FormatExport(w) + kLineEnd;
    }
    return text;
}

// Everything is parsed into a local network that replaces the caller's only after the last weight,
// so each early return leaves `network` untouched. Lines after the last weight are not looked at.
bool ReadNetworkText(NeuralNetwork& network, std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::size_t at = 0;
    // Past the end this gives nullopt, which compares unequal to any expected text, so the
    // fixed-text checks below also catch a file that is cut short.
    auto nextLine = [&]() -> std::optional<std::string_view> {
        if (at >= lines.size()) return std::nullopt;
        return lines[at++];
    };
    if (nextLine() != kNetworkFileSignature) return false;
    const auto layerLine = nextLine();
    const auto layerCount = layerLine ? IntegerAfter(*layerLine, kLayerCount) : std::nullopt;
    // Each layer takes at least five lines, which bounds the count before anything is reserved.
    if (!layerCount || *layerCount < 1 || static_cast<std::size_t>(*layerCount) > lines.size() / 5) return false;
    if (nextLine() != kLayers) return false;

    NeuralNetwork read;
    // The counts must be set before the first AddLayer, because the first layer's weight count
    // depends on the input count, which the text does not hold.
    read.inputCount = network.inputCount;
    read.outputCount = network.outputCount;
    for (std::int64_t k = 0; k < *layerCount; ++k) {
        if (!nextLine()) return false;  // "Layer k"
        const auto functionLine = nextLine();
        const auto function = functionLine ? IntegerAfter(*functionLine, kFunction) : std::nullopt;
        const auto neuronLine = nextLine();
        const auto neurons = neuronLine ? IntegerAfter(*neuronLine, kNeuronCount) : std::nullopt;
        if (!function || *function < 0 || *function > 255 || !neurons || *neurons < 1 || *neurons > kMaxNeurons)
            return false;
        if (!nextLine()) return false;  // "  Weights:"
        // The index is one past the last layer read so far, so this gives the inputs of the layer
        // about to be added.
        const auto inputs = static_cast<std::size_t>(LayerInputs(read, read.layers.size()));
        // With 3 inputs, 2 neurons take 2 x (3 + 1) = 8 weight lines.
        const std::size_t weightCount = static_cast<std::size_t>(*neurons) * (inputs + 1);
        // This comes before AddLayer so that a short file cannot make it allocate up to a thousand
        // neurons' weights for nothing. It also guarantees that the unchecked dereference of
        // nextLine() in the loop below has a value.
        if (weightCount > lines.size() - at) return false;
        if (!AddLayer(read, static_cast<std::int32_t>(*neurons), static_cast<std::uint8_t>(*function))) return false;
        // AddLayer has already sized the vector and filled it with initial weights; each one is
        // overwritten in file order.
        for (double& w : read.layers.back().weights) {
            const std::string_view line = *nextLine();
            const auto value = line.starts_with(kWeightIndent) ? ReadNumber(line) : std::nullopt;
            if (!value) return false;
            w = *value;
        }
    }
    network = std::move(read);
    return true;
}

bool SaveNetworkText(const NeuralNetwork& network, const std::string& path) {
    return WriteOutputFile(path, FromUtf8(CodePage::Cp1251, NetworkText(network)));
}

bool LoadNetworkText(NeuralNetwork& network, const std::string& path) {
    // The size cap applies before the bytes are converted and split, both of which need further
    // memory.
    const auto bytes = ReadWholeFile(path, kMaxFileBytes);
    if (!bytes) return false;
    const std::string text =
        ToUtf8(CodePage::Cp1251, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return ReadNetworkText(network, text);
}

}  // namespace mivo
