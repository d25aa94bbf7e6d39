// The key table of "Mivo.ini" and its reading and writing.
#include "widgets/logic/settings.h"

#include "model/number_text.h"
#include "model/user_interface.h"
#include "platform/config_location.h"
#include "platform/ini_file.h"

#include <charconv>

namespace mivo {
namespace {

using S = WorkbenchSettings;

// Ties the keys of the settings file to struct fields through a table of member pointers, so that
// reading and writing loop over the same rows. ReadSettings hands the text of a key it finds to
// FieldReader, and WriteSettings takes the text from FieldWriter; std::visit picks the overload by
// the field's type, which thus decides the conversion. The recent files lie outside the table and
// have loops of their own. A new setting needs a field in WorkbenchSettings and a row here.
const SettingKey kKeys[] = {
    {"Paths", "EXE", &S::exeFolder, false},
    {"h(t)", "Min", &S::transientMin, true},
    {"h(t)", "Max", &S::transientMax, true},
    {"h(t)", "AutoScale", &S::transientAutoScale, true},
    {"h(t)", "SingleScale", &S::transientSingleScale, true},
    {"PhaseFace", "MinX", &S::phaseMinX, true},
    {"PhaseFace", "MinY", &S::phaseMinY, true},
    {"PhaseFace", "MaxX", &S::phaseMaxX, true},
    {"PhaseFace", "MaxY", &S::phaseMaxY, true},
    {"PhaseFace", "Autoscale", &S::phaseAutoscale, true},
    {"LAFC/PFC", "LAFCMin", &S::lafcMin, true},
    {"LAFC/PFC", "LAFCMax", &S::lafcMax, true},
    {"LAFC/PFC", "PFCHMin", &S::pfcMin, true},
    {"LAFC/PFC", "PFCHMax", &S::pfcMax, true},
    {"LAFC/PFC", "lgw min", &S::lgwMin, true},
    {"LAFC/PFC", "lgw max", &S::lgwMax, true},
    {"LAFC/PFC", "LAFCAutoscale", &S::lafcAutoscale, true},
    {"LAFC/PFC", "PFCAutoscale", &S::pfcAutoscale, true},
    {"Godograph", "Re min", &S::reMin, true},
    {"Godograph", "Im min", &S::imMin, true},
    {"Godograph", "Re max", &S::reMax, true},
    {"Godograph", "Im max", &S::imMax, true},
    {"Godograph", "Autoscale Type", &S::godoAutoscaleType, true},
    {"Godograph", "W(s)", &S::godoShowW, true},
    {"Godograph", "Wne(jw)", &S::godoShowWne, true},
    {"Godograph", "Godo NE step", &S::godoNeStep, true},
    {"W(S)", "Type", &S::wsType, true},
    {"Fuzzy Window", "Grid", &S::fuzzyGrid, true},
    {"Optimization", "Critery", &S::optCriterion, true},
    {"Optimization", "Method", &S::optMethod, true},
    {"Optimization", "ZondIterCount", &S::zondIterCount, true},
    {"Optimization", "ZondCount", &S::zondCount, true},
    {"Optimization", "SpeedDown", &S::speedDown, true},
    {"Optimization", "SpeedDownIters", &S::speedDownIters, true},
    {"Optimization", "SpeedDownSingleIters", &S::speedDownSingleIters, true},
    {"Optimization", "SpeedDownEps", &S::speedDownEps, true},
    {"Optimization", "GradDownVolum", &S::gradDownVolume, true},
    {"Optimization", "GradDownIters", &S::gradDownIters, true},
    {"Optimization", "GradDownEps", &S::gradDownEps, true},
    {"OptIntegralSqr1D", "WeightY", &S::weight1Y, true},
    {"OptIntegralSqr1D", "WeightDY", &S::weight1DY, true},
    {"OptIntegralSqr2D", "WeightY", &S::weight2Y, true},
    {"OptIntegralSqr2D", "WeightDY", &S::weight2DY, true},
    {"OptIntegralSqr2D", "WeightD2Y", &S::weight2D2Y, true},
    {"OptNet", "MinWeight", &S::netMinWeight, true},
    {"OptNet", "MaxWeight", &S::netMaxWeight, true},
    {"Options", "Color Printer", &S::colourPrinter, true},
    {"Options", "BlackWhiteClipboard", &S::blackWhiteClipboard, true},
    {"Options", "WidthPlot", &S::boldCurves, true},
    {"Options", "Flat Buttons", &S::flatButtons, true},
};

constexpr std::string_view kRecentSection = "Last Files";

// Keys count from 1: index 0 is "File1" and index 3 is "File4".
std::string RecentKey(std::size_t index) { return "File" + std::to_string(index + 1); }

void ShowNumberFormatFault() { CurrentUserInterface().ShowMessage("Неверный числовой формат!", MessageKind::Error); }

// The whole text must be one decimal integer that fits an int. "12" and "-3" are read, while
// "12a", " 12", "+12" and an empty text give nothing.
std::optional<int> ReadInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The visitor for reading, with one overload per alternative of SettingKey's variant. A new field
// type needs an overload here and in FieldWriter, or std::visit does not compile. It holds
// references, so it must not outlive the text it was given.
struct FieldReader {
    WorkbenchSettings& settings;
    const std::string& text;

    // Strings are taken as they stand, an empty one included, so this overload has no fault to
    // show.
    void operator()(std::string S::*field) const { settings.*field = text; }
    void operator()(double S::*field) const {
        if (const auto value = ReadNumber(text)) settings.*field = *value;
        else ShowNumberFormatFault();
    }
    void operator()(int S::*field) const {
        if (const auto value = ReadInteger(text)) settings.*field = *value;
        else ShowNumberFormatFault();
    }
    // Anything but "0" switches on, as the switches have always been read.
    void operator()(bool S::*field) const {
        // "2" and "-1" switch on as "1" does, but a word such as "true" is not an integer and
        // shows the fault.
        if (const auto value = ReadInteger(text)) settings.*field = *value != 0;
        else ShowNumberFormatFault();
    }
};

// The counterpart of FieldReader: what an overload returns here is read back there by the overload
// for the same type.
struct FieldWriter {
    const WorkbenchSettings& settings;

    std::string operator()(std::string S::*field) const { return settings.*field; }
    std::string operator()(double S::*field) const { return FormatNumber(settings.*field); }
    std::string operator()(int S::*field) const { return std::to_string(settings.*field); }
    std::string operator()(bool S::*field) const { return settings.*field ? "1" : "0"; }
};

}  // namespace

std::span<const SettingKey> SettingKeys() { return kKeys; }

// A key absent from the file leaves its field alone, so the values already in `settings` serve as
// defaults. Unreadable values are reported one by one, and reading goes on with the next key.
void ReadSettings(const IniFile& file, WorkbenchSettings& settings) {
    for (const SettingKey& key : kKeys)
        if (const auto text = file.Get(key.section, key.key)) std::visit(FieldReader{settings, *text}, key.field);
    // Set keeps the saved positions. Add would drop repeats and fill the first empty entry, so a
    // list with a gap would come back in other places.
    for (std::size_t i = 0; i < RecentFiles::kCount; ++i)
        if (const auto path = file.Get(kRecentSection, RecentKey(i))) settings.recentFiles.Set(i, *path);
}

void WriteSettings(const WorkbenchSettings& settings, IniFile& file) {
    // Empty entries are passed on too, so the four keys are set on each write.
    for (std::size_t i = 0; i < RecentFiles::kCount; ++i)
        file.Set(kRecentSection, RecentKey(i), settings.recentFiles.At(i));
    for (const SettingKey& key : kKeys)
        if (key.written) file.Set(key.section, key.key, std::visit(FieldWriter{settings}, key.field));
}

std::string SettingsFilePath() { return ConfigFilePath("Mivo.ini"); }

}  // namespace mivo
