// Which libraries a session loads: the question asked once per path, batch-style refusal, names found
// only where the project is, and the text plug-ins hand over.
#include "plugin_test_support.h"

#include "blocks/plugin_host.h"
#include "blocks/plugin_policy.h"
#include "model/part_registry.h"
#include "platform/code_page.h"

#include <filesystem>

namespace mivo::plugintest {
namespace {

namespace fs = std::filesystem;

using PluginPolicyTest = UserDllTest;

// Loads `name` through a payload, as opening a project or pasting does.
std::unique_ptr<UserDllBlock> Opened(const std::string& name) {
    std::vector<std::uint8_t> bytes(UserDllBlock::kPayloadBytes, 0);
    bytes[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), bytes.begin() + 1);
    ByteReader in(bytes);
    std::unique_ptr<Part> part = CreatePart(kUserDllBlockCode);
    part->Load(in);
    EXPECT_TRUE(in.ok());
    return std::unique_ptr<UserDllBlock>(dynamic_cast<UserDllBlock*>(part.release()));
}

TEST_F(PluginPolicyTest, TheWorkbenchAsksOncePerPathAndKeepsTheAnswer) {
    SetPluginPermission(PluginPermission::Ask);
    CaptionUserInterface ui;
    ui.answers = {true, false};
    auto first = Opened(MIVO_FULL_PLUGIN);
    auto second = Opened(MIVO_FULL_PLUGIN);
    auto refused = Opened(MIVO_REQUIRED_ONLY_PLUGIN);
    auto refusedAgain = Opened(MIVO_REQUIRED_ONLY_PLUGIN);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_NE(ui.questions[0].find(std::string("\"") + MIVO_FULL_PLUGIN + "\""), std::string::npos);
    EXPECT_NE(ui.questions[1].find(MIVO_REQUIRED_ONLY_PLUGIN), std::string::npos);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_FALSE(refused->IsLoaded());
    EXPECT_FALSE(refusedAgain->IsLoaded());
    EXPECT_EQ(refused->LibraryName(), MIVO_REQUIRED_ONLY_PLUGIN);  // kept, so saving does not erase it
    EXPECT_TRUE(ui.messages.empty()) << "a refusal is not a load error";
    EXPECT_EQ(RefusedPlugins(), std::vector<std::string>{MIVO_REQUIRED_ONLY_PLUGIN});

    // Choosing a file in the setup dialog is the user's own decision: no question.
    auto chosen = NewUserBlock();
    EXPECT_TRUE(chosen->ChooseLibrary(MIVO_REQUIRED_ONLY_PLUGIN));
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(PluginPolicyTest, RefusingLoadsNothingAndListsEachPathOnce) {
    SetPluginPermission(PluginPermission::Refuse);
    CaptionUserInterface ui;
    auto a = Opened(MIVO_FULL_PLUGIN);
    auto b = Opened(MIVO_FULL_PLUGIN);
    EXPECT_FALSE(a->IsLoaded() || b->IsLoaded());
    EXPECT_TRUE(ui.questions.empty() && ui.messages.empty());
    EXPECT_EQ(RefusedPlugins(), std::vector<std::string>{MIVO_FULL_PLUGIN});
    SetPluginPermission(PluginPermission::Allow);
    EXPECT_TRUE(RefusedPlugins().empty());
}

TEST_F(PluginPolicyTest, RelativeNamesAreFoundInTheProjectFolderOnly) {
    const fs::path plugin(MIVO_FULL_PLUGIN);
    {
        PluginFolderScope scope(plugin.parent_path().string());
        auto block = Opened(plugin.filename().string());
        EXPECT_TRUE(block->IsLoaded());
        EXPECT_EQ(block->LibraryName(), plugin.filename().string());  // the name as given
        EXPECT_EQ(block->LibraryPath(), plugin.string());
        const std::string up = "../" + plugin.parent_path().filename().string() + "/" + plugin.filename().string();
        EXPECT_EQ(Opened(up)->LibraryPath(), plugin.string());
    }
    EXPECT_EQ(PluginFolder(), "");
    EXPECT_EQ(ResolvePluginPath("lib.so"), (fs::current_path() / "lib.so").string());
    EXPECT_EQ(ResolvePluginPath("/abs/./lib.so"), "/abs/lib.so");

    // The C library is on the loader's search path, but not in the project's folder.
    TemporaryFolder folder;
    PluginFolderScope scope(folder.path());
    CaptionUserInterface ui;
    auto block = Opened("libc.so.6");
    EXPECT_FALSE(block->IsLoaded());
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Ошибка в DLL!"});
}

TEST(PluginText, Utf8PassesAndOtherBytesAreCodePage1251) {
    EXPECT_EQ(PluginText("Функция atan2!"), "Функция atan2!");
    EXPECT_EQ(PluginText("\xCC\xEE\xE9 \xE1\xEB\xEE\xEA"), "Мой блок");
    EXPECT_EQ(PluginText("\xC0\x80"), ToUtf8(CodePage::Cp1251, "\xC0\x80"));          // an overlong NUL is not UTF-8
    EXPECT_EQ(PluginText("\xED\xA0\x80"), ToUtf8(CodePage::Cp1251, "\xED\xA0\x80"));  // nor is a surrogate
    EXPECT_EQ(PluginText(nullptr), "");
    EXPECT_EQ(PluginText("abcdef", 3), "abc");
    EXPECT_EQ(PluginHostTable().size, sizeof(MivoHost));
    EXPECT_EQ(PluginHostTable().version, MIVO_HOST_VERSION);
}

}  // namespace
}  // namespace mivo::plugintest
