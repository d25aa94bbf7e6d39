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
inline constexpr int BlockHelpContext(int typeCode) { return 7000 + typeCode; }
inline constexpr int ErrorHelpContext(int errorCode) { return 10000 + errorCode; }

// "<folder>/<context>.html" in the first folder that has it, else "<folder>/index.html" in the first
// folder that has that; empty when neither exists anywhere.
std::string HelpTopicFile(int context, const std::vector<std::string>& folders);

}  // namespace mivo
