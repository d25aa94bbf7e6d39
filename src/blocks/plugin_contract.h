// The nine entry points of the user-block plug-in contract, in the contract's order.
#pragma once

#include <array>
#include <string_view>

namespace mivo {

enum PluginEntry : int {
    kEntryAbout,
    kEntryOnInit,
    kEntryOnDone,
    kEntryOnParam,
    kEntryOnCompile,
    kEntryGetTickStep,
    kEntryOnRun,
    kEntryOnTick,
    kEntryOnStop,
    kEntryCount,
};

struct PluginEntryInfo {
    std::string_view name;         // the exported name
    bool required;                 // a library without it is refused
    std::string_view declaration;  // as a C programmer would declare it
};

inline constexpr std::array<PluginEntryInfo, kEntryCount> kPluginEntries = {{
    {"About", true, "void About(void)"},
    {"OnInit", false, "void OnInit(void)"},
    {"OnDone", false, "void OnDone(void)"},
    {"OnParam", false, "void OnParam(void)"},
    {"OnCompile", false,
     "uint8_t OnCompile(uint8_t side_up, uint8_t side_right, uint8_t side_down, uint8_t side_left)"},
    {"GetTickStep", true, "double GetTickStep(void)"},
    {"OnRun", false, "void OnRun(double dTime)"},
    {"OnTick", true,
     "double OnTick(double Time, double dTime, double x_up, double x_right, double x_down, double x_left)"},
    {"OnStop", false, "void OnStop(void)"},
}};

// The extra entry through which a library receives the host's services before OnInit.
inline constexpr std::string_view kSetHostEntry = "SetHost";

}  // namespace mivo
