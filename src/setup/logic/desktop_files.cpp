// Desktop entry and shared-mime-info texts.
#include "setup/logic/desktop_files.h"

#include <algorithm>
#include <cctype>

namespace mivo::setup {
namespace {

// Builds the desktop entry and the MIME description as plain text, and reads an entry back.
// DesktopEntryText stores the install folder under a key of its own, and InstallDirOfEntry undoes
// the escaping, so a folder that was written reads back unchanged. Nothing here touches the disk
// or keeps state; a value that cannot be expressed gives nothing instead of a damaged entry.
constexpr std::string_view kInstallDirKey = "X-Mivo-InstallDir=";

// A desktop entry string value: backslash and line breaks escaped.
std::optional<std::string> StringValue(std::string_view text) {
    std::string value;
    for (const char c : text) {
        // Control characters, line breaks and tabs included, refuse the whole value. Without the
        // cast, bytes of UTF-8 letters would be negative where char is signed and be refused too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        if (c == '\\') value += '\\';
        value += c;
    }
    return value;
}

}  // namespace

// Works in two passes: the quoting here, then StringValue doubles every backslash, those just
// added included. The path /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b".
std::optional<std::string> QuoteExecArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        // A field code begins with "%"; a literal one is doubled.
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return StringValue(quoted);
}

std::optional<std::string> DesktopEntryText(const std::string& installDir, const std::string& menuGroup) {
    const bool plain = !menuGroup.empty() && std::all_of(menuGroup.begin(), menuGroup.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
    // A ";" or a line break in the group would add categories or lines to the entry, so such a
    // group is replaced by "Science".
    const std::string group = plain ? menuGroup : std::string(kMenuGroups[0]);
    const auto exec = QuoteExecArgument(installDir + "/bin/mivo");
    const auto icon = StringValue(installDir + "/share/mivo/icons/mivodoc.svg");
    const auto dir = StringValue(installDir);
    if (!exec || !icon || !dir) return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Mivo 3.1\n"
           "Comment=Моделирование и исследование систем автоматического управления\n"
           "Exec=" +
           *exec + " %f\nIcon=" + *icon + "\nMimeType=" + std::string(kMimeType) + ";\nCategories=" + group +
           ";\nTerminal=false\n" + std::string(kInstallDirKey) + *dir + "\n";
}

std::optional<std::string> InstallDirOfEntry(std::string_view desktopEntry) {
    if (!desktopEntry.starts_with("[Desktop Entry]\n")) return std::nullopt;
    // The leading line break lets the key match only at the start of a line; key + 1 below steps
    // over it.
    const std::size_t key = desktopEntry.find("\n" + std::string(kInstallDirKey));
    if (key == std::string_view::npos) return std::nullopt;
    const std::size_t start = key + 1 + kInstallDirKey.size();
    const std::string_view raw = desktopEntry.substr(start, desktopEntry.find('\n', start) - start);
    std::string dir;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
        dir += raw[i];
    }
    if (dir.empty() || dir.front() != '/') return std::nullopt;
    return dir;
}

std::optional<std::string> MenuGroupOfEntry(std::string_view desktopEntry) {
    constexpr std::string_view kKey = "\nCategories=";
    const std::size_t key = desktopEntry.find(kKey);
    if (key == std::string_view::npos) return std::nullopt;
    const std::size_t start = key + kKey.size();
    // Only the first category is taken: "Categories=Science;Education;" gives "Science". An empty
    // value, or one with nothing ending it, gives nothing.
    const std::size_t end = desktopEntry.find_first_of(";\n", start);
    if (end == std::string_view::npos || end == start) return std::nullopt;
    return std::string(desktopEntry.substr(start, end - start));
}

std::string MimeXmlText() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kMimeType) +
           "\">\n"
           "    <comment>Mivo project</comment>\n"
           "    <comment xml:lang=\"ru\">Проект Mivo</comment>\n"
           "    <magic priority=\"50\">\n"
           "      <match type=\"string\" offset=\"0\" value=\"Mivo Workbench\"/>\n"
           "    </magic>\n"
           "    <glob pattern=\"*.mv\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

}  // namespace mivo::setup
