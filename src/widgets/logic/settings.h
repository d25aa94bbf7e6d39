// The workbench's settings: every key of "Mivo.ini" with its default, read at start and written at exit.
#pragma once

#include "widgets/logic/recent_files.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace mivo {

class IniFile;

struct WorkbenchSettings {
    // "Paths": only read; empty means the working folder at start.
    std::string exeFolder;
    RecentFiles recentFiles;

    // "h(t)": the transient view's common scale.
    double transientMin = 0, transientMax = 1;
    bool transientAutoScale = true, transientSingleScale = true;
    // "PhaseFace"
    double phaseMinX = -2, phaseMinY = -2, phaseMaxX = 2, phaseMaxY = 2;
    bool phaseAutoscale = true;
    // "LAFC/PFC": amplitude range in dB, phase range, frequency range in decades.
    double lafcMin = -60, lafcMax = 60, pfcMin = -60, pfcMax = 60, lgwMin = -3, lgwMax = 3;
    bool lafcAutoscale = true, pfcAutoscale = true;
    // "Godograph"
    double reMin = -2, imMin = -2, reMax = 2, imMax = 2;
    int godoAutoscaleType = 2;
    bool godoShowW = true, godoShowWne = false;
    double godoNeStep = 0.01;
    // "W(S)"
    int wsType = 1;
    // "Fuzzy Window"
    bool fuzzyGrid = true;
    // "Optimization"
    int optCriterion = 1, optMethod = 1, zondIterCount = 3, zondCount = 5;
    int speedDown = 5, speedDownIters = 50, speedDownSingleIters = 4;
    double speedDownEps = 1e-4, gradDownVolume = 5;
    int gradDownIters = 1000;
    double gradDownEps = 1e-6;
    // "OptIntegralSqr1D", "OptIntegralSqr2D": criterion weights.
    int weight1Y = 5, weight1DY = 5, weight2Y = 5, weight2DY = 5, weight2D2Y = 5;
    // "OptNet": the neural network's weight range.
    double netMinWeight = -10, netMaxWeight = 10;
    // "Options"
    bool colourPrinter = false, blackWhiteClipboard = false, boldCurves = true, flatButtons = true;
};

// The settings the workbench runs with.
inline WorkbenchSettings workbenchSettings;

// One key of the file and the field that holds it.
struct SettingKey {
    std::string_view section;
    std::string_view key;
    std::variant<std::string WorkbenchSettings::*, double WorkbenchSettings::*, int WorkbenchSettings::*,
                 bool WorkbenchSettings::*>
        field;
    bool written;  // "EXE" is only read
};

// The keys in the order they are written; the recent files are "Last Files" "File1" to "File4" ahead of them.
std::span<const SettingKey> SettingKeys();

// Reads every key present; a number or integer that cannot be read shows "Неверный числовой формат!"
// and leaves the field at its current value.
void ReadSettings(const IniFile& file, WorkbenchSettings& settings);
// Writes every key but "EXE": numbers in the shared number form, switches "1"/"0", integers in decimal.
void WriteSettings(const WorkbenchSettings& settings, IniFile& file);

// "Mivo.ini" in the configuration folder.
std::string SettingsFilePath();

}  // namespace mivo
