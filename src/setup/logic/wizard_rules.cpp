// Page order and the folder rules of the wizard.
#include "setup/logic/wizard_rules.h"

#include <algorithm>
#include <cctype>

namespace mivo::setup {

// Holds the wizard's decisions as functions of their arguments, with no state kept between calls.
// Page moves repeat the same step over skipped pages, so going back passes over the same pages as
// going forward. The folder functions work on text alone; whether a folder exists is asked through
// the caller's function.
int NextPage(int page, int step, bool skipFolder, bool skipGroup) {
    int next = page + step;
    while ((next == kFolderPage && skipFolder) || (next == kGroupPage && skipGroup)) next += step;
    return std::clamp(next, kWelcomePage, kFinishPage);
}

// With both pages skipped this goes from 4 past 3 and 2 to the components page, 1.
int PageAfterFailure(bool skipFolder, bool skipGroup) { return NextPage(kWorkPage, -1, skipFolder, skipGroup); }

std::string FolderForChoice(const std::string& folder) {
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // These are the last four characters, not the last folder name: "/opt/oldmivo" stays as it is,
    // while "/opt" becomes "/opt/Mivo".
    std::string tail = base.substr(base.size() < 4 ? 0 : base.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    if (tail == "mivo") return base;
    return base + (base == "/" ? "" : "/") + "Mivo";
}

std::string LongestExistingFolder(const std::string& path, const std::function<bool(const std::string&)>& isFolder) {
    std::string folder = path;
    while (folder.size() > 1) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (isFolder(folder)) return folder;
        const std::size_t slash = folder.rfind('/');
        if (slash == std::string::npos) return "/";
        // A slash at position 0 is kept, so "/opt" shortens to "/" and not to an empty text.
        folder.resize(slash == 0 ? 1 : slash);
    }
    return "/";
}

std::string RequiredSpaceText(std::uint64_t bytes) {
    return "Необходимое дисковое пространство:: " + FormatMegabytes(bytes);
}

std::string FinishText(bool programsChecked) {
    return programsChecked ? "Программный комплекс \"Mivo 3.1\" был успешно установлен на Ваш компьютер. "
                             "Нажмите \"Готово!\"."
                           : "Программный комплекс \"Mivo 3.1\" был успешно удален с Вашего компьютера. "
                             "Нажмите \"Готово!\".";
}

}  // namespace mivo::setup
