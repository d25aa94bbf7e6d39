// Small distribution archives for the installer's tests, made by gcab from texts.
#pragma once

#include <map>
#include <string>

namespace mivo::setup {

// One file of every component, at the folders the install rules use.
extern const std::map<std::string, std::string> kSmallPackage;

// "mivo.cab" in `folder` holding `files` (relative path -> contents); its path.
std::string MakeArchive(const std::string& folder, const std::map<std::string, std::string>& files);

}  // namespace mivo::setup
