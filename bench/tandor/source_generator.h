// Generated benchmark sources: a PDP-11 program for tandor and an x86 one for GNU as.
#pragma once

#include <cstddef>
#include <filesystem>

namespace tandor::bench {

struct GeneratedSources {
    std::filesystem::path folder;
    std::filesystem::path pdp11Main;  // with includes beside it
    std::filesystem::path x86;
    std::size_t pdp11Lines = 0;  // every line read, included lines counted
    std::size_t x86Lines = 0;
};

// Writes sources of about `lines` lines into `folder`: labels, every addressing mode, branches,
// loops, reals, data of each size, and includes.
GeneratedSources generateSources(const std::filesystem::path& folder, std::size_t lines);

}  // namespace tandor::bench
