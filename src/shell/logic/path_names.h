// Window captions and file names: untitled windows, and the file a caption stands for.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// "<без имени N>".
std::string UntitledCaption(int number);
// Captions of windows that have no file yet begin with "<".
bool IsUntitledCaption(std::string_view caption);

// The file a caption stands for: the caption itself when it holds a folder, else in the base folder.
std::string CaptionFile(std::string_view caption, std::string_view baseFolder);

// `folder` with a trailing "/".
std::string WithTrailingSlash(std::string folder);

}  // namespace mivo
