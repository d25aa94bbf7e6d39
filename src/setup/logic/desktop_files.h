// The texts of the desktop entry and the MIME type that let a file manager open ".mv" files with Mivo.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mivo::setup {

inline constexpr std::string_view kMimeType = "application/x-mivo-project";
inline constexpr std::string_view kDesktopFileName = "mivo.desktop";
inline constexpr std::string_view kMimeFileName = "mivo.xml";

// An argument of an Exec line: in double quotes with the characters the desktop entry format reserves
// escaped, then escaped once more as a string value. Nothing for a path with control characters, which
// no Exec line can hold.
std::optional<std::string> QuoteExecArgument(std::string_view argument);

// The applications menu's categories the wizard offers for the entry, the first one by default.
inline constexpr std::string_view kMenuGroups[] = {"Science", "Education", "Engineering", "Development", "Utility"};

// The desktop entry of the workbench installed in `installDir` (an absolute path), shown in the menu
// category `menuGroup` (the first of kMenuGroups when it is not a plain word).
std::optional<std::string> DesktopEntryText(const std::string& installDir, const std::string& menuGroup);

// The menu category of a desktop entry, or nothing when it names none.
std::optional<std::string> MenuGroupOfEntry(std::string_view desktopEntry);

// The install folder a desktop entry of ours names, or nothing when the text is not one of ours.
std::optional<std::string> InstallDirOfEntry(std::string_view desktopEntry);

// The shared-mime-info description of the project files: glob "*.mv", magic "Mivo Workbench".
std::string MimeXmlText();

}  // namespace mivo::setup
