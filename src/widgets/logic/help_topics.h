// Help topics: one HTML file per context number under the help folder; an unknown number opens the contents.
#pragma once

#include <string>
#include <vector>

namespace mivo {

// Context numbers of the workbench's windows; blocks and faults have their own ranges.
inline constexpr int kHelpContents = 0;
inline constexpr int kHelpPropertiesDialog = 50;
inline constexpr int kHelpParameterControl = 7640;
inline constexpr int kHelpMacroDialog = 12800;
// The windows of the analyses, syntheses, network editor and installer take these numbers.
inline constexpr int kHelpTransferFunction = 800;
inline constexpr int kHelpFrequencyCharacteristics = 810;
inline constexpr int kHelpHodograph = 820;
inline constexpr int kHelpPopov = 821;
inline constexpr int kHelpClosedSystem = 822;
inline constexpr int kHelpInOutCharacteristic = 830;
inline constexpr int kHelpStructureSimplification = 840;
inline constexpr int kHelpRegulatorSynthesis = 841;
inline constexpr int kHelpStructureFromTransfer = 842;
inline constexpr int kHelpNeuralNetworkEditor = 850;
inline constexpr int kHelpInstaller = 900;
inline constexpr int BlockHelpContext(int typeCode) { return 7000 + typeCode; }
inline constexpr int ErrorHelpContext(int errorCode) { return 10000 + errorCode; }

// "<folder>/<context>.html" in the first folder that has it, else "<folder>/index.html" in the first
// folder that has that; empty when neither exists anywhere.
std::string HelpTopicFile(int context, const std::vector<std::string>& folders);

}  // namespace mivo
