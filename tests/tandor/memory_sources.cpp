// Test helper: assembling sources held in memory, with their image, listing and failure.
#include "memory_sources.h"

#include <sstream>

namespace tandor::testing {
namespace {

// Runs the assembler on sources held in strings and gathers what it produced. An opener hands out
// a fresh line reader for each open, so both passes read a file from its start. The assemble
// function runs the passes in order and copies image, listing and failure into one result.
class StringLineSource : public LineSource {
public:
    explicit StringLineSource(std::string content) : content_(std::move(content)) {}
    bool readLine(std::string& line) override {
        if (pos_ >= content_.size()) return false;
        std::size_t newline = content_.find('\n', pos_);
        // A last line without LF still counts. pos_ then ends up beyond the content, which the
        // check at the top accepts; a final LF adds no empty line.
        if (newline == std::string::npos) newline = content_.size();
        line = content_.substr(pos_, newline - pos_);
        pos_ = newline + 1;
        trimLine(line);
        return true;
    }

private:
    std::string content_;
    std::size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<LineSource> MemorySourceOpener::open(const std::string& name) {
    auto it = files_.find(name);
    if (it == files_.end()) return nullptr;
    // The reader gets its own copy, so a later replace() affects only files opened afterwards.
    return std::make_unique<StringLineSource>(it->second);
}

std::vector<uint16_t> Assembly::words() const {
    std::vector<uint16_t> result;
    // Low byte first: 0x34, 0x12 gives 0x1234. An odd last byte is left out.
    for (std::size_t i = 0; i + 1 < image.size(); i += 2) {
        result.push_back(static_cast<uint16_t>(image[i] | (image[i + 1] << 8)));
    }
    return result;
}

Assembly assemble(const std::string& mainSource, std::map<std::string, std::string> others) {
    // Replaces any entry of that name among the others.
    others["main.tdr"] = mainSource;
    MemorySourceOpener opener(std::move(others));
    Assembler assembler(opener, "main.tdr");
    Assembly result;
    if (!assembler.runPass1()) {
        result.failure = assembler.failure();
        result.failedPass = 1;
        // Pass 2 is not attempted; image and listing stay empty.
        return result;
    }
    std::ostringstream listing;
    result.ok = assembler.runPass2(&listing);
    result.failure = assembler.failure();
    if (!result.ok) result.failedPass = 2;
    result.image = assembler.image();
    result.loadAddress = assembler.loadAddress();
    result.listing = listing.str();
    return result;
}

}  // namespace tandor::testing
