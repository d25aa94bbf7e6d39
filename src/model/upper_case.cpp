// Upper-casing on UTF-8 bytes: а-п is D0 B0..BF, р-я is D1 80..8F; both map into D0 90..AF.
#include "model/upper_case.h"

namespace mivo {

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if ((c == 0xD0 || c == 0xD1) && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (c == 0xD0 && next >= 0xB0 && next <= 0xBF) {
                out[i + 1] = static_cast<char>(next - 0x20);
            } else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) {
                out[i] = static_cast<char>(0xD0);
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return out;
}

}  // namespace mivo
