// The wizard's rules without windows: moving between pages over skipped ones, the folder a choice in the
// tree proposes, the texts that depend on the choice.
#pragma once

#include "setup/logic/components.h"

#include <functional>
#include <string>

namespace mivo::setup {

inline constexpr int kWelcomePage = 0;
inline constexpr int kComponentsPage = 1;
inline constexpr int kFolderPage = 2;
inline constexpr int kGroupPage = 3;
inline constexpr int kWorkPage = 4;
inline constexpr int kFirstSlidePage = 5;
inline constexpr int kLastSlidePage = 7;
inline constexpr int kFinishPage = 8;

// The page after `page` moving by `step` (+1 or -1); the folder page is passed over when an
// installation was found, the group page when its group is known.
int NextPage(int page, int step, bool skipFolder, bool skipGroup);

// Where the wizard goes back to after the work failed or was cancelled: the group page or the nearest
// earlier page that is not skipped.
int PageAfterFailure(bool skipFolder, bool skipGroup);

// A folder chosen in the tree becomes the install folder with "/Mivo" added, unless its last four
// characters already read "mivo" in any case.
std::string FolderForChoice(const std::string& folder);

// The longest existing folder that `path` begins with, cut back at a "/"; "/" at least.
std::string LongestExistingFolder(const std::string& path, const std::function<bool(const std::string&)>& isFolder);

// The total of the checked components' sizes as the components page shows it.
std::string RequiredSpaceText(std::uint64_t bytes);

// The finish page's second line: installed, or removed.
std::string FinishText(bool programsChecked);

}  // namespace mivo::setup
