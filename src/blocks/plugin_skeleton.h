// Skeleton sources of a new plug-in library, in Object Pascal (Free Pascal) and in C.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// The library's name in a skeleton: the file name without its folder and from its first '.' on.
std::string SkeletonBaseName(std::string_view path);
// The export list beside a C skeleton: in the same folder, the file name cut at its first '.' with
// ".def" appended ("/work/my.block.c" gives "/work/my.def").
std::string DefinitionFilePath(std::string_view cSourcePath);

// The texts as the program holds them (UTF-8, '\n' line ends); the file names go into the build lines.
std::string PascalSkeleton(std::string_view baseName, std::string_view sourceFileName);
std::string CSkeleton(std::string_view baseName, std::string_view sourceFileName, std::string_view definitionFileName);
// A linker version script listing the exported names; the other lines are comments.
std::string DefinitionFile(std::string_view baseName, std::string_view definitionFileName);

// Write the skeletons in code page 1251 with CR LF line ends, the C one together with its export list.
// A failure shows "Ошибка в записи файла!" and returns false; a file already there is replaced only by
// a complete new one.
bool WritePascalSkeleton(const std::string& path);
bool WriteCSkeleton(const std::string& path);

}  // namespace mivo
