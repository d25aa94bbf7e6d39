// The code page tables against Python's codecs, over all 256 bytes, and the UTF-8 conversions.
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace mivo {
namespace {

TEST(CodePage, EveryByteMatchesReferenceCodec) {
    std::ifstream fixture("code_pages.txt");
    ASSERT_TRUE(fixture) << "code_pages.txt missing";
    std::string name;
    int byte = 0;
    long point = 0;
    int checked = 0;
    while (fixture >> name >> byte >> point) {
        const CodePage page = name == "1251" ? CodePage::Cp1251 : CodePage::Cp866;
        const auto b = static_cast<unsigned char>(byte);
        if (point < 0) {
            // Undefined byte: kept as its C1 control so that it round-trips.
            EXPECT_EQ(ByteToUnicode(page, b), static_cast<char32_t>(byte));
        } else {
            EXPECT_EQ(ByteToUnicode(page, b), static_cast<char32_t>(point)) << name << " byte " << byte;
        }
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(FromUtf8(page, ToUtf8(page, one)), one) << name << " byte " << byte;
        ++checked;
    }
    EXPECT_EQ(checked, 512);
}

TEST(CodePage, RussianTextBothWays) {
    const std::string utf8 = "Ошибка в чтении файла!";
    const std::string cp1251 = FromUtf8(CodePage::Cp1251, utf8);
    EXPECT_EQ(cp1251.size(), 22u);
    EXPECT_EQ(static_cast<unsigned char>(cp1251[0]), 0xCE);  // О
    EXPECT_EQ(ToUtf8(CodePage::Cp1251, cp1251), utf8);
    const std::string cp866 = FromUtf8(CodePage::Cp866, "Ёж");
    EXPECT_EQ(cp866, "\xF0\xA6");
}

TEST(CodePage, UnrepresentableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(FromUtf8(CodePage::Cp1251, "a\u00e9b"), "a?b");              // é is not in 1251
    EXPECT_EQ(FromUtf8(CodePage::Cp866, "\u2122"), "?");                   // ™ is not in 866
    EXPECT_EQ(FromUtf8(CodePage::Cp1251, std::string("x\xC3", 2)), "x?");  // cut sequence
    EXPECT_EQ(FromUtf8(CodePage::Cp1251, "\xFF\xFE"), "??");
}

}  // namespace
}  // namespace mivo
