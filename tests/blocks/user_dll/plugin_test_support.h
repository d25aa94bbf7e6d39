// Helpers for the user-block tests: a view into a test plug-in's log, a user interface that keeps
// captions, and running the compilers the skeleton tests need.
#pragma once

#include "blocks/user_dll_block.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mivo::plugintest {

// Holds its own handle on a test plug-in, so its log outlives the blocks that load and unload it.
class PluginProbe {
public:
    explicit PluginProbe(const std::string& path);
    ~PluginProbe();
    PluginProbe(const PluginProbe&) = delete;
    PluginProbe& operator=(const PluginProbe&) = delete;

    std::string Log() const;
    void ClearLog() const;
    // Only the full test plug-in has these.
    void SetAccept(bool accept) const;
    void SetStep(double step) const;

private:
    void* Hook(const char* name) const;
    void* handle_;
};

struct ShownMessage {
    std::string caption;
    std::string text;
    MessageKind kind;
};

// Keeps captioned messages apart from the plain ones, which the base class keeps.
class CaptionUserInterface : public testing::ScriptedUserInterface {
public:
    std::vector<ShownMessage> captioned;

    void ShowCaptionedMessage(std::string_view caption, std::string_view text, MessageKind kind) override {
        captioned.push_back({std::string(caption), std::string(text), kind});
    }
};

// Every library loads without a question; the folder is cleared.
class UserDllTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
};

// A user block made by the registry, without a library.
std::unique_ptr<UserDllBlock> NewUserBlock();

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The full path of `name` on PATH, or empty.
std::string FindTool(const std::string& name);

// Runs `args` (no shell) in `folder`; passes when it exits with 0, else reports its output.
::testing::AssertionResult RunTool(const std::vector<std::string>& args, const std::string& folder);

}  // namespace mivo::plugintest
