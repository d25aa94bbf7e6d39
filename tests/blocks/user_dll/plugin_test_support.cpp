// The user-block test helpers.
#include "plugin_test_support.h"

#include "blocks/block_library.h"
#include "blocks/plugin_policy.h"
#include "model/error_state.h"
#include "model/part_registry.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace mivo::plugintest {

// Opens test plug-ins beside the block under test, makes user blocks through the registry and runs
// compilers as child processes. A probe and a block that open the same path share one loaded
// library, so the probe's hooks read and change the very data the block's calls use. Permission,
// folder and error code outlive a test, so the fixture's TearDown resets them. RunTool does not
// search PATH, so args[0] has to be a full path such as FindTool returns.
PluginProbe::PluginProbe(const std::string& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error("test plug-in " + path + " cannot be opened");
}

PluginProbe::~PluginProbe() { ::dlclose(handle_); }

void* PluginProbe::Hook(const char* name) const {
    void* hook = ::dlsym(handle_, name);
    // The partial plug-in exports TestLog alone, so ClearLog, SetAccept and SetStep throw on it.
    if (!hook) throw std::runtime_error(std::string("the test plug-in has no ") + name);
    return hook;
}

std::string PluginProbe::Log() const { return reinterpret_cast<const char* (*)()>(Hook("TestLog"))(); }

void PluginProbe::ClearLog() const { reinterpret_cast<void (*)()>(Hook("TestClearLog"))(); }

void PluginProbe::SetAccept(bool accept) const {
    reinterpret_cast<void (*)(std::uint8_t)>(Hook("TestSetAccept"))(accept ? 1 : 0);
}

void PluginProbe::SetStep(double step) const { reinterpret_cast<void (*)(double)>(Hook("TestSetStep"))(step); }

void UserDllTest::SetUpTestSuite() { InstallBlockLibrary(); }

void UserDllTest::SetUp() {
    SetPluginPermission(PluginPermission::Allow);
    SetPluginFolder("");
}

void UserDllTest::TearDown() {
    SetPluginPermission(PluginPermission::Ask);
    SetPluginFolder("");
    ClearError();
}

std::unique_ptr<UserDllBlock> NewUserBlock() {
    std::unique_ptr<Part> part = CreatePart(kUserDllBlockCode);
    auto* block = dynamic_cast<UserDllBlock*>(part.get());
    if (!block) throw std::logic_error("code 54 is not a user block");
    // Released only after the cast has succeeded; on the throw above, part still owns the object
    // and frees it.
    part.release();
    return std::unique_ptr<UserDllBlock>(block);
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mivo-plugin-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string FindTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // Without another colon npos becomes the string's end, and start then passes it:
        // "/usr/bin:/bin" is cut at 0 to 8 and 9 to 13, then start is 14.
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, colon - start) + "/" + name;
        if (colon > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = colon + 1;
    }
    return {};
}

::testing::AssertionResult RunTool(const std::vector<std::string>& args, const std::string& folder) {
    int out[2];
    if (::pipe(out) != 0) return ::testing::AssertionFailure() << "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv returns only on failure, so exit code 127 means the folder or the program could
        // not be used.
        if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string output;
    char buffer[4096];
    // Read to the end before waitpid: a child that filled the pipe would block while the parent
    // waited for it.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
    std::string command;
    for (const std::string& a : args) command += a + " ";
    return ::testing::AssertionFailure() << command << "failed:\n" << output;
}

}  // namespace mivo::plugintest
