// Test helper: running command scripts on the PDP-11 emulator of simh and reading its answers.
#pragma once

#include <cstdint>
#include <map>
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

// "deposit" commands that lay words down from an address.
std::string depositWords(const std::vector<uint16_t>& words, uint16_t address);

// The octal text of a value as the emulator prints addresses (no leading zeros).
std::string simhOctal(uint32_t value);

// The memory words that "examine" printed ("001000:\t012345" lines), by address.
std::map<uint32_t, uint16_t> examinedWords(const std::string& output);

// The part of the output between "==name==" and the next "==" marker.
std::string sectionOf(const std::string& output, const std::string& name);

}  // namespace tandor::testing
