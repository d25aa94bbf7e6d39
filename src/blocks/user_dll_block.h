// The user block (code 54): a block whose behaviour lives in a plug-in library it loads by name.
#pragma once

#include "blocks/plugin_contract.h"
#include "model/part_registry.h"
#include "platform/plugin_library.h"

#include <array>
#include <string>
#include <string_view>

namespace mivo {

class UserDllBlock : public Block {
public:
    // The payload is a 128-byte short string: a length byte and up to 127 characters of code page 1251.
    static constexpr std::size_t kNameCapacity = 127;
    static constexpr std::size_t kPayloadBytes = kNameCapacity + 1;

    UserDllBlock();
    // Unloads the library, calling its OnDone.
    ~UserDllBlock() override;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    // The library's name, whether it is loaded or not: a project keeps names it could not load.
    void Save(ByteWriter& out) const override;
    // Unloads, reads the name and loads that library; a length byte above 127 keeps the field's 127
    // characters.
    void Load(ByteReader& in) override;

    // The library's OnCompile judges the wiring; a false answer raises error 37.
    void Check() override;
    // OnRun with the run's step; the output keeps its value until the first step.
    void Reset() override;
    // OnTick's result; 0 without a library.
    void Tick() override;
    void Stop() override;
    // GetTickStep; 100 without a library.
    double MaxStep() const override;

    // UTF-8.
    std::string LibraryName() const;
    // The file the name stands for now (see ResolvePluginPath); empty for no name.
    std::string LibraryPath() const;
    bool IsLoaded() const { return library_.IsOpen(); }
    bool HasEntry(PluginEntry entry) const { return entries_[static_cast<std::size_t>(entry)] != nullptr; }

    // The setup dialog's choice of a library file: a name the payload cannot hold is refused with a
    // message and changes nothing. Otherwise the current library is unloaded and the chosen one loaded
    // without asking (the user picked it). True when it is loaded.
    bool ChooseLibrary(std::string_view name);
    // Calls OnDone (when exported) and unloads; the name stays.
    void UnloadLibrary();
    void CallAbout() const;
    // Nothing when the library does not export OnParam.
    void CallParam() const;

private:
    // Loads the library the name stands for, if the session allows it; messages tell what failed.
    void LoadLibrary();
    template <typename Function>
    Function EntryAs(PluginEntry entry) const {
        return reinterpret_cast<Function>(entries_[static_cast<std::size_t>(entry)]);
    }

    std::string nameBytes_;  // code page 1251, at most kNameCapacity bytes
    PluginLibrary library_;
    std::array<void*, kEntryCount> entries_{};
};

// Empty when `name` (UTF-8) fits the block's payload; otherwise the message that refuses it.
std::string LibraryNameProblem(std::string_view name);

void InstallUserDllBlock();

}  // namespace mivo
