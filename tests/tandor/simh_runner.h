// Test helper: running command scripts on the PDP-11 emulator of simh and reading its answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tandor::testing {

struct SimhRun {
    bool started = false;  // false: the emulator could not be run (see output for why)
    std::string output;
};

// Runs `pdp11` on the script (a "quit" is appended) with no terminal; a missing emulator or a
// run over the time limit is reported in the output with started == false.
SimhRun runSimh(const std::string& script);

// "deposit" commands that lay the image down word by word from its load address.
std::string depositCommands(const std::vector<uint8_t>& image, uint16_t loadAddress);

// The octal text of a value as the emulator prints addresses (no leading zeros).
std::string simhOctal(uint32_t value);

// The part of the output between "==name==" and the next "==" marker.
std::string sectionOf(const std::string& output, const std::string& name);

}  // namespace tandor::testing
