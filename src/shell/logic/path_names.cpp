// Captions and the base folder.
#include "shell/logic/path_names.h"

namespace mivo {

// Builds and reads window captions as plain strings: a leading "<" marks a window without a file,
// and a "/" anywhere makes the caption a path of its own.
std::string UntitledCaption(int number) { return "<без имени " + std::to_string(number) + ">"; }

bool IsUntitledCaption(std::string_view caption) { return !caption.empty() && caption.front() == '<'; }

std::string CaptionFile(std::string_view caption, std::string_view baseFolder) {
    if (caption.find('/') != std::string_view::npos) return std::string(caption);
    // Joined as they stand, so the base folder must already end in "/".
    return std::string(baseFolder) + std::string(caption);
}

std::string WithTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace mivo
