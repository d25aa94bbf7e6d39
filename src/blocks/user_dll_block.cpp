// The user block: loading its library, forwarding the block operations to it, its payload and look.
#include "blocks/user_dll_block.h"

#include "blocks/block_look.h"
#include "blocks/plugin_host.h"
#include "blocks/plugin_policy.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run_state.h"
#include "model/user_interface.h"
#include "platform/code_page.h"

#include <algorithm>
#include <memory>

namespace mivo {
namespace {

// Forwards a block's operations to entry points found in a plug-in library. Load and ChooseLibrary
// both close the old library, set nameBytes_ and call LoadLibrary, which fills entries_. Check,
// Reset, Tick, Stop and MaxStep then call through those pointers and do without the plug-in where
// a pointer is null. The pointers hold only while library_ is open, so they are cleared before it
// closes. The name outlives the library, so Save does not depend on a successful load.
constexpr double kStepWithoutLibrary = 100.0;
constexpr std::uint8_t kErrorUserBlock = 37;
constexpr int kLabelPixels7pt = 9;

void ShowError(std::string_view text) { CurrentUserInterface().ShowMessage(text, MessageKind::Error); }

// The cp1251 bytes of `name`, or nothing when a character has no byte there.
std::optional<std::string> NameBytes(std::string_view name) {
    std::string bytes;
    for (char32_t c : DecodeUtf8(name)) {
        const auto byte = UnicodeToByte(CodePage::Cp1251, c);
        // Zero is refused as a character too, because LoadLibrary opens nothing for a name that
        // holds one.
        if (!byte || c == 0) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

}  // namespace

std::string LibraryNameProblem(std::string_view name) {
    const auto bytes = NameBytes(name);
    if (!bytes) return "Имя DLL-файла содержит символы, которые нельзя сохранить в схеме!";
    // The limit counts encoded bytes, not UTF-8 ones: 100 Cyrillic letters take 200 bytes in UTF-8
    // but 100 in code page 1251, so they fit into 127.
    if (bytes->size() > UserDllBlock::kNameCapacity)
        return "Имя DLL-файла длиннее " + std::to_string(UserDllBlock::kNameCapacity) + " символов!";
    return {};
}

UserDllBlock::UserDllBlock() {
    blockClass = kClassSpecial;
    stepped = 0;
}

// The body runs before the members are destroyed, so OnDone can still be called through entries_
// while library_ is open.
UserDllBlock::~UserDllBlock() { UnloadLibrary(); }

void UserDllBlock::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockGreen));
    canvas.Rectangle(cell);
    canvas.SetPen(LabelColour(kWhite, kBlockGreen), 1);
    DrawCentredLabel(canvas, cell.Centre(), "DLL", kLabelPixels7pt);
}

void UserDllBlock::Save(ByteWriter& out) const {
    out.U8(static_cast<std::uint8_t>(nameBytes_.size()));
    out.Bytes(nameBytes_.data(), nameBytes_.size());
    // Padding keeps the payload at 128 bytes: a 10-byte name gives 1 + 10 + 117. The subtraction
    // relies on nameBytes_ never exceeding the capacity, which Load and ChooseLibrary both
    // enforce.
    out.Zeros(kNameCapacity - nameBytes_.size());
}

void UserDllBlock::Load(ByteReader& in) {
    UnloadLibrary();
    const std::uint8_t length = in.U8();
    char bytes[kNameCapacity];
    // The whole field is read whatever the length byte says, so that the reader ends up just past
    // the payload.
    in.Bytes(bytes, sizeof bytes);
    nameBytes_.clear();
    // After a failed read the name stays empty and no library is open.
    if (!in.ok()) return;
    // A length beyond the field keeps what the field holds.
    nameBytes_.assign(bytes, std::min<std::size_t>(length, kNameCapacity));
    LoadLibrary();
}

std::string UserDllBlock::LibraryName() const { return ToUtf8(CodePage::Cp1251, nameBytes_); }

std::string UserDllBlock::LibraryPath() const {
    return nameBytes_.empty() ? std::string() : ResolvePluginPath(LibraryName());
}

bool UserDllBlock::ChooseLibrary(std::string_view name) {
    if (const std::string problem = LibraryNameProblem(name); !problem.empty()) {
        ShowError(problem);
        return false;
    }
    UnloadLibrary();
    // The optional holds a value here, since LibraryNameProblem has already refused a name that
    // does not convert.
    nameBytes_ = *NameBytes(name);
    // Approval comes after the name is set, because LibraryPath reads nameBytes_, and before
    // LoadLibrary, which asks MayLoadPlugin about the same path.
    if (!nameBytes_.empty()) ApprovePlugin(LibraryPath());
    LoadLibrary();
    return IsLoaded();
}

// Expects no library to be open: both callers unload first.
void UserDllBlock::LoadLibrary() {
    if (nameBytes_.empty()) return;
    const std::string path = LibraryPath();
    if (!MayLoadPlugin(path)) return;
    // A NUL would have the loader open a file other than the one named: such a name loads nothing.
    if (nameBytes_.find('\0') != std::string::npos || !library_.Open(path)) {
        NotePluginFailure(path);
        ShowError("Ошибка в DLL!");
        return;
    }
    // entries_ runs parallel to kPluginEntries and is indexed by PluginEntry. A missing optional
    // entry stays null, which the callers test before each call.
    for (std::size_t i = 0; i < kPluginEntries.size(); ++i) {
        const PluginEntryInfo& info = kPluginEntries[i];
        entries_[i] = library_.Symbol(std::string(info.name).c_str());
        if (!entries_[i] && info.required) {
            // Unloaded at once: OnDone is not called for a library that never got OnInit.
            entries_.fill(nullptr);
            library_.Close();
            NotePluginFailure(path);
            ShowError("В заданной DLL не найдена процедура \"" + std::string(info.name) + "\"!");
            return;
        }
    }
    // The host table is handed over before OnInit, so the plug-in can already use it there.
    if (auto setHost = reinterpret_cast<MivoSetHostEntry>(library_.Symbol(std::string(kSetHostEntry).c_str())))
        setHost(&PluginHostTable());
    if (auto onInit = EntryAs<MivoProcedure>(kEntryOnInit)) onInit();
}

void UserDllBlock::UnloadLibrary() {
    // Makes a second call harmless: the destructor does not repeat OnDone after an explicit
    // unload.
    if (!IsLoaded()) return;
    if (auto onDone = EntryAs<MivoProcedure>(kEntryOnDone)) onDone();
    entries_.fill(nullptr);
    library_.Close();
}

void UserDllBlock::CallAbout() const {
    if (auto about = EntryAs<MivoProcedure>(kEntryAbout)) about();
}

void UserDllBlock::CallParam() const {
    if (auto onParam = EntryAs<MivoProcedure>(kEntryOnParam)) onParam();
}

void UserDllBlock::Check() {
    auto onCompile = EntryAs<MivoOnCompileEntry>(kEntryOnCompile);
    if (!onCompile) return;  // no library, or one that accepts any wiring
    std::array<std::uint8_t, kSideCount> flags{};
    for (int side = 0; side < kSideCount; ++side)
        flags[static_cast<std::size_t>(side)] =
            inputs[static_cast<std::size_t>(side)] ? MIVO_SIDE_INPUT : MIVO_SIDE_NONE;
    // Written after the inputs, so the output wins on its side. A value of kSideCount or more
    // marks no side.
    if (outputSide < kSideCount) flags[outputSide] = MIVO_SIDE_OUTPUT;
    // The contract lists the sides top, right, bottom, left.
    if (onCompile(flags[kTop], flags[kRight], flags[kBottom], flags[kLeft]) == 0) errorCode = kErrorUserBlock;
}

void UserDllBlock::Reset() {
    if (auto onRun = EntryAs<MivoOnRunEntry>(kEntryOnRun)) onRun(timeStep);
}

void UserDllBlock::Tick() {
    auto onTick = EntryAs<MivoOnTickEntry>(kEntryOnTick);
    if (!onTick) {
        output = 0.0;
        return;
    }
    // An unwired side reads as 0, just like a wired input whose output is 0; the wiring itself is
    // passed to OnCompile.
    const auto x = [this](int side) {
        const Block* input = inputs[static_cast<std::size_t>(side)];
        return input ? input->output : 0.0;
    };
    output = onTick(modelTime, timeStep, x(kTop), x(kRight), x(kBottom), x(kLeft));
}

void UserDllBlock::Stop() {
    if (auto onStop = EntryAs<MivoProcedure>(kEntryOnStop)) onStop();
}

double UserDllBlock::MaxStep() const {
    auto getTickStep = EntryAs<MivoGetTickStepEntry>(kEntryGetTickStep);
    return getTickStep ? getTickStep() : kStepWithoutLibrary;
}

void InstallUserDllBlock() {
    InstallPartFactory(kUserDllBlockCode, []() -> std::unique_ptr<Part> { return std::make_unique<UserDllBlock>(); });
}

}  // namespace mivo
