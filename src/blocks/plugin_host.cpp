// The host table of plug-ins: their message boxes go to the program's user interface.
#include "blocks/plugin_host.h"

#include "model/user_interface.h"
#include "platform/code_page.h"

#include <cstring>

namespace mivo {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead bytes C0 and C1 are left out because they could only begin overlong forms.
        if (c >= 0xC2 && c <= 0xDF) n = 1, code = c & 0x1F, least = 0x80;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, code = c & 0x0F, least = 0x800;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, code = c & 0x07, least = 0x10000;
        else return false;
        // The lead byte counts in the remaining size, so a sequence with n continuation bytes
        // needs at least n + 1 bytes.
        if (text.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) return false;
            code = code << 6 | (cont & 0x3F);
        }
        // The smallest code for each length exposes overlong forms: E0 80 AF decodes to 0x2F,
        // below 0x800, and is refused.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

MessageKind KindOf(std::uint32_t type) {
    // Only bits 4 to 7 choose the icon, so other flags in the type have no effect on it.
    switch (type & 0xF0u) {
    case MIVO_MB_ICONERROR: return MessageKind::Error;
    case MIVO_MB_ICONWARNING: return MessageKind::Warning;
    default: return MessageKind::Information;
    }
}

extern "C" void HostMessageBox(const char* text, const char* caption, std::uint32_t type) {
    CurrentUserInterface().ShowCaptionedMessage(PluginText(caption), PluginText(text), KindOf(type));
}

constexpr MivoHost kHost = {sizeof(MivoHost), MIVO_HOST_VERSION, HostMessageBox};

}  // namespace

// The table is a constant of static lifetime, so the reference stays valid while plug-ins run.
const MivoHost& PluginHostTable() { return kHost; }

std::string PluginText(const char* text, std::size_t limit) {
    if (!text) return {};
    // The length search stops at the limit, so text without a terminator is not read beyond it.
    const std::string_view bytes(text, ::strnlen(text, limit));
    // ASCII passes unchanged as valid UTF-8. The Cp1251 bytes C4 E0 fail the test, since E0 cannot
    // continue a sequence, and are converted.
    return IsUtf8(bytes) ? std::string(bytes) : ToUtf8(CodePage::Cp1251, bytes);
}

}  // namespace mivo
