// Test helper: assembling sources held in memory, with their image, listing and failure.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assembler.h"
#include "source_files.h"

namespace tandor::testing {

// Serves files from a map of name to content; lines split at LF as in real files.
class MemorySourceOpener : public SourceOpener {
public:
    explicit MemorySourceOpener(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    std::unique_ptr<LineSource> open(const std::string& name) override;
    // Replaces a file between passes (to provoke a phase error).
    void replace(const std::string& name, std::string content) { files_[name] = std::move(content); }

private:
    std::map<std::string, std::string> files_;
};

struct Assembly {
    bool ok = false;
    AssemblyFailure failure;
    int failedPass = 0;  // 1 or 2 when a pass failed
    std::vector<uint8_t> image;
    uint16_t loadAddress = 0;
    std::string listing;

    // The image as little-endian words from the load address.
    std::vector<uint16_t> words() const;
};

// Assembles "main.tdr" (and any other files given) through both passes with a listing.
Assembly assemble(const std::string& mainSource, std::map<std::string, std::string> others = {});

}  // namespace tandor::testing
