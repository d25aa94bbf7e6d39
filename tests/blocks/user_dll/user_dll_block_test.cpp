// The user block with test plug-ins: load order, the calls a run makes, sides, payload and failures.
#include "plugin_test_support.h"

#include "blocks/plugin_policy.h"
#include "blocks/user_dll_details.h"
#include "model/error_state.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "platform/code_page.h"

#include <filesystem>
#include <fstream>

namespace mivo::plugintest {
namespace {

// Drives user blocks with the test plug-ins and compares the calls the plug-in logged, the state
// the block kept and the messages shown. Tests that read the log hold a PluginProbe on the same
// library and clear the log before the calls they compare, because it only grows. ConstantSource
// stands in for a connected neighbour, while Payload and NamePayload supply the saved bytes and
// the bytes expected for a name. Model time, time step and error code are shared globals. The
// program orders sides top, left, bottom, right and the plug-in up, right, down, left, so expected
// values are reordered.
class ConstantSource : public Block {
public:
    explicit ConstantSource(double value) { output = value; }
    void Draw(const Rect&, Canvas&) const override {}
};

std::vector<std::uint8_t> Payload(const Part& part) {
    // Saves twice, once with a writer that only measures and once with one that keeps the bytes;
    // both must come to the same size.
    ByteWriter measure(false);
    part.Save(measure);
    ByteWriter copy(true);
    part.Save(copy);
    EXPECT_EQ(measure.size(), copy.size());
    return copy.TakeBytes();
}

// A payload naming `name` (cp1251 bytes), with the length byte `length`.
std::vector<std::uint8_t> NamePayload(const std::string& name, std::size_t length) {
    // One length byte, then the name, then zeros to the fixed size. The length is passed
    // separately so that a test can state one that disagrees with the name. The name must fit
    // behind the first byte, as the copy does not check it.
    std::vector<std::uint8_t> bytes(UserDllBlock::kPayloadBytes, 0);
    bytes[0] = static_cast<std::uint8_t>(length);
    std::copy(name.begin(), name.end(), bytes.begin() + 1);
    return bytes;
}

using UserDllBlockTest = UserDllTest;

TEST_F(UserDllBlockTest, LoadRunAndUnloadCallTheEntriesInOrder) {
    PluginProbe probe(MIVO_FULL_PLUGIN);
    probe.ClearLog();
    CaptionUserInterface ui;
    {
        auto block = NewUserBlock();
        ASSERT_TRUE(block->ChooseLibrary(MIVO_FULL_PLUGIN));
        // The plug-in logs the table's size field, 16, and its version, 1. The step is not asked
        // for during loading.
        EXPECT_EQ(probe.Log(), "SetHost 16 1; OnInit");  // the table before OnInit

        // Distinct inputs on the program's sides: top 1, left 2, bottom 3, right 4.
        ConstantSource top(1), left(2), bottom(3), right(4);
        block->inputs = {&top, &left, &bottom, &right};
        probe.ClearLog();
        block->Check();
        EXPECT_EQ(errorCode, kNoError);
        // Reset hands this value to OnRun, so it has to be set first; modelTime likewise has to be
        // set before Tick.
        timeStep = 0.25;
        block->Reset();
        modelTime = 0.5;
        block->Tick();
        // Gives 1 + 40 + 300 + 2000 = 2341. The digits all differ, so swapping two sides would
        // change the number.
        EXPECT_EQ(block->output, 1 + 10 * 4 + 100 * 3 + 1000 * 2);  // up, right, down, left
        probe.SetStep(0.125);
        EXPECT_EQ(block->MaxStep(), 0.125);
        block->Stop();
        block->CallAbout();
        block->CallParam();
        // Each of the seven block calls above reaches the plug-in exactly once and in the same
        // order.
        EXPECT_EQ(probe.Log(),
                  "OnCompile 1 1 1 1; OnRun 0.25; OnTick 0.5 0.25 1 4 3 2; GetTickStep; OnStop; About; OnParam");
        probe.ClearLog();
    }
    // Destroying the block at the end of the scope sends OnDone and nothing else, no second OnStop
    // for example.
    EXPECT_EQ(probe.Log(), "OnDone");
    ASSERT_EQ(ui.captioned.size(), 1u);
    EXPECT_EQ(ui.captioned[0].caption, "О тестовой DLL");
    EXPECT_EQ(ui.captioned[0].text, "Все девять функций");
    EXPECT_EQ(ui.captioned[0].kind, MessageKind::Warning);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(UserDllBlockTest, SideFlagsFollowTheContractOrder) {
    PluginProbe probe(MIVO_FULL_PLUGIN);
    auto block = NewUserBlock();
    ASSERT_TRUE(block->ChooseLibrary(MIVO_FULL_PLUGIN));
    ConstantSource source(0);
    struct Case {
        std::array<bool, 4> inputs;  // program sides: top, left, bottom, right
        std::uint8_t outputSide;
        const char* flags;  // up, right, down, left
    };
    // A flag is 0 for an unused side, 1 for an input and 2 for the output. In the first row top
    // and bottom are fed and the output is on the right, which gives up 1, right 2, down 1, left
    // 0. An unknown output side yields no 2 at all.
    const Case cases[] = {
        {{true, false, true, false}, kRight, "1 2 1 0"},
        {{true, false, true, false}, kLeft, "1 0 1 2"},
        {{false, true, false, false}, kTop, "2 0 0 1"},
        {{false, false, false, true}, kBottom, "0 1 2 0"},
        {{false, false, false, false}, kOutputSideUnknown, "0 0 0 0"},
    };
    for (const Case& c : cases) {
        // All four inputs are assigned, null included, so nothing stays connected from the row
        // before.
        for (int side = 0; side < kSideCount; ++side)
            block->inputs[static_cast<std::size_t>(side)] =
                c.inputs[static_cast<std::size_t>(side)] ? &source : nullptr;
        block->outputSide = c.outputSide;
        probe.ClearLog();
        block->Check();
        EXPECT_EQ(probe.Log(), std::string("OnCompile ") + c.flags);
    }
}

TEST_F(UserDllBlockTest, ARejectedWiringRaisesError37) {
    PluginProbe probe(MIVO_FULL_PLUGIN);
    auto block = NewUserBlock();
    ASSERT_TRUE(block->ChooseLibrary(MIVO_FULL_PLUGIN));
    probe.SetAccept(false);
    block->Check();
    // The switch is static data in the library, not part of the block, so it is put back as soon
    // as Check has used it.
    probe.SetAccept(true);
    // OnCompile returned 0, which Check turns into this code; TearDown clears it again.
    EXPECT_EQ(errorCode, 37);
    EXPECT_EQ(ErrorMessage(errorCode), "Ошибка в блоке пользователя.");
}

TEST_F(UserDllBlockTest, EveryCopyLoadsAgainAndEveryReleaseUnloads) {
    PluginProbe probe(MIVO_FULL_PLUGIN);
    auto block = NewUserBlock();
    ASSERT_TRUE(block->ChooseLibrary(MIVO_FULL_PLUGIN));
    probe.ClearLog();
    // The clone goes through SetHost and OnInit itself, yet both blocks share the library's static
    // data and so write into one log.
    std::unique_ptr<Part> copy = ClonePart(*block);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(dynamic_cast<UserDllBlock&>(*copy).IsLoaded());
    EXPECT_EQ(probe.Log(), "SetHost 16 1; OnInit");
    probe.ClearLog();
    copy.reset();
    EXPECT_EQ(probe.Log(), "OnDone");
    EXPECT_TRUE(block->IsLoaded());  // the original keeps its own hold on the library
    probe.ClearLog();
    modelTime = 0.5;
    timeStep = 0.25;
    block->Tick();
    EXPECT_EQ(probe.Log(), "OnTick 0.5 0.25 0 0 0 0");  // nothing connected: zeros
}

TEST_F(UserDllBlockTest, OptionalEntriesMayBeMissing) {
    CaptionUserInterface ui;
    auto block = NewUserBlock();
    ASSERT_TRUE(block->ChooseLibrary(MIVO_REQUIRED_ONLY_PLUGIN));
    for (PluginEntry entry : {kEntryOnInit, kEntryOnDone, kEntryOnParam, kEntryOnCompile, kEntryOnRun, kEntryOnStop})
        EXPECT_FALSE(block->HasEntry(entry)) << kPluginEntries[entry].name;
    // This plug-in's OnTick returns the model time, so the 1.5 expected below cannot come from the
    // inputs of 7.
    ConstantSource source(7);
    block->inputs = {&source, &source, &source, &source};  // no OnCompile: any wiring passes
    block->Check();
    EXPECT_EQ(errorCode, kNoError);
    block->output = 3.0;
    block->Reset();
    EXPECT_EQ(block->output, 3.0);  // Reset leaves the output until the first step
    modelTime = 1.5;
    block->Tick();
    EXPECT_EQ(block->output, 1.5);
    block->Stop();
    block->CallParam();
    EXPECT_EQ(block->MaxStep(), 0.5);
    EXPECT_TRUE(ui.messages.empty());
    // Opened late, but the block still holds the library, so the probe sees the log from the
    // start. In this build only About writes to it, and nothing here calls About.
    PluginProbe probe(MIVO_REQUIRED_ONLY_PLUGIN);
    EXPECT_EQ(probe.Log(), "");
}

TEST_F(UserDllBlockTest, AMissingRequiredEntryRefusesTheLibrary) {
    const struct {
        const char* path;
        const char* missing;
    } cases[] = {
        {MIVO_NO_ABOUT_PLUGIN, "About"},
        {MIVO_NO_STEP_PLUGIN, "GetTickStep"},
        {MIVO_NO_TICK_PLUGIN, "OnTick"},
    };
    for (const auto& c : cases) {
        // Opened before the attempt, so the log can still be read after the block has let go of
        // the refused library.
        PluginProbe probe(c.path);
        CaptionUserInterface ui;
        auto block = NewUserBlock();
        EXPECT_FALSE(block->ChooseLibrary(c.path));
        EXPECT_FALSE(block->IsLoaded());
        EXPECT_EQ(ui.messages,
                  std::vector<std::string>{std::string("В заданной DLL не найдена процедура \"") + c.missing + "\"!"});
        // Destroyed before the log is read, so that an OnDone sent by the destructor would show up
        // too.
        block.reset();
        EXPECT_EQ(probe.Log(), "") << "neither SetHost, OnInit nor OnDone for a refused library";
    }
}

TEST_F(UserDllBlockTest, WithoutALibraryTheBlockPassesAndDoesNotLimitTheStep) {
    auto block = NewUserBlock();
    ConstantSource source(5);
    block->inputs[kTop] = &source;
    block->Check();
    EXPECT_EQ(errorCode, kNoError);
    // A value other than 0 shows that Tick without a library writes 0 rather than leaving the
    // output alone.
    block->output = 2.0;
    block->Tick();
    EXPECT_EQ(block->output, 0.0);
    // The block's own answer when there is no library to ask; a failed load gives the same.
    EXPECT_EQ(block->MaxStep(), 100.0);
    EXPECT_EQ(block->blockClass, kClassSpecial);
    EXPECT_EQ(block->stepped, 0);
    EXPECT_EQ(block->EditorKind(), EditorKind::kUserDll);
    EXPECT_EQ(block->GetName(), "Блок пользователя");
    EXPECT_EQ(Payload(*block), std::vector<std::uint8_t>(UserDllBlock::kPayloadBytes, 0));
}

TEST_F(UserDllBlockTest, APayloadNamesTheLibraryAndLoadsIt) {
    PluginProbe probe(MIVO_FULL_PLUGIN);
    auto block = NewUserBlock();
    ASSERT_TRUE(block->ChooseLibrary(MIVO_FULL_PLUGIN));
    const std::string name = MIVO_FULL_PLUGIN;
    EXPECT_EQ(Payload(*block), NamePayload(name, name.size()));

    auto other = NewUserBlock();
    const auto bytes = NamePayload(name, name.size());
    ByteReader in(bytes);
    // The first block's load is already in the log, so clearing it leaves only the calls made for
    // the second block.
    probe.ClearLog();
    other->Load(in);
    // AtEnd shows that the whole fixed-size payload is consumed, not just the bytes of the name.
    EXPECT_TRUE(in.ok() && in.AtEnd());
    EXPECT_TRUE(other->IsLoaded());
    EXPECT_EQ(other->LibraryName(), name);
    // Loading again into a loaded block first lets go of what it holds.
    ByteReader again(bytes);
    other->Load(again);
    EXPECT_EQ(probe.Log(), "SetHost 16 1; OnInit; OnDone; SetHost 16 1; OnInit");
}

TEST_F(UserDllBlockTest, ALibraryThatFailsToLoadKeepsItsName) {
    TemporaryFolder folder;
    // The temporary stream is destroyed at the end of this statement, so the file is closed before
    // the block tries to load it.
    std::ofstream(folder / "not-elf.so") << "not a shared object";
    for (const std::string& path : {folder / "absent.so", folder / "not-elf.so"}) {
        CaptionUserInterface ui;
        auto block = NewUserBlock();
        EXPECT_FALSE(block->ChooseLibrary(path));
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Ошибка в DLL!"});
        EXPECT_EQ(block->MaxStep(), 100.0);
        // Saved and read back, the project still names the library.
        const auto bytes = Payload(*block);
        EXPECT_EQ(bytes, NamePayload(path, path.size()));
        auto reopened = NewUserBlock();
        ByteReader in(bytes);
        reopened->Load(in);
        // The payload was read whole, so the reader stays ok even though the library did not load.
        EXPECT_TRUE(in.ok());
        EXPECT_EQ(reopened->LibraryName(), path);
        EXPECT_FALSE(reopened->IsLoaded());
    }
}

TEST_F(UserDllBlockTest, NamesThePayloadCannotHoldAreRefusedNotCut) {
    PluginProbe probe(MIVO_FULL_PLUGIN);
    auto block = NewUserBlock();
    ASSERT_TRUE(block->ChooseLibrary(MIVO_FULL_PLUGIN));
    // With the slash this is 127 characters, the most the field holds; the added b makes 128. The
    // second name is short enough, but its Japanese characters do not exist in code page 1251.
    const std::string longest = "/" + std::string(126, 'a');
    for (const std::string& name : {longest + "b", std::string("/tmp/日本.so")}) {
        CaptionUserInterface ui;
        EXPECT_FALSE(block->ChooseLibrary(name)) << name;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(block->IsLoaded()) << "a refused name leaves the block as it was";
        EXPECT_EQ(block->LibraryName(), MIVO_FULL_PLUGIN);
    }
    // An empty answer means no objection. The check concerns the name alone: neither of these two
    // files is created here.
    EXPECT_EQ(LibraryNameProblem(longest), "");
    EXPECT_EQ(LibraryNameProblem("/tmp/Библиотека.so"), "");  // Cyrillic fits code page 1251

    // A length byte beyond the field keeps the name the field holds, cut to 127 characters.
    auto reader = NewUserBlock();
    // 128 is the first length past the field and 255 the largest a byte can state. A chosen name
    // is refused when too long, while a stored length is cut down.
    for (const std::size_t length : {128u, 255u}) {
        const auto bytes = NamePayload(std::string(127, 'x'), length);
        ByteReader in(bytes);
        reader->Load(in);
        EXPECT_TRUE(in.ok() && in.AtEnd()) << length;
        EXPECT_EQ(reader->LibraryName(), std::string(127, 'x')) << length;
    }
    // Created after the loop, so messages from loading the x names are not counted here.
    CaptionUserInterface ui;
    const std::vector<std::uint8_t> shortPayload(20, 0);
    ByteReader shortIn(shortPayload);
    reader->Load(shortIn);
    EXPECT_FALSE(shortIn.ok());
    // The short payload also drops the name left by the loop, and no load is attempted that could
    // show a message.
    EXPECT_EQ(reader->LibraryName(), "");
    EXPECT_TRUE(ui.messages.empty());
}

// The loader would open the file named up to the NUL: the load fails as any other does.
TEST_F(UserDllBlockTest, ANameHoldingANulFailsToLoad) {
    const std::string name = std::string(MIVO_FULL_PLUGIN) + '\0' + "x";
    // The length counts the NUL and the x, so the block receives the whole name and not just the
    // valid path in front.
    const auto bytes = NamePayload(name, name.size());
    CaptionUserInterface ui;
    auto block = NewUserBlock();
    ByteReader in(bytes);
    block->Load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_FALSE(block->IsLoaded());
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Ошибка в DLL!"});
    // The failed load is recorded in FailedPlugins as well as shown as a message.
    EXPECT_EQ(FailedPlugins().size(), 1u);
}

TEST_F(UserDllBlockTest, TheDetailsListTheFileAndTheEntriesFound) {
    auto block = NewUserBlock();
    ASSERT_TRUE(block->ChooseLibrary(MIVO_REQUIRED_ONLY_PLUGIN));
    const std::string name = MIVO_REQUIRED_ONLY_PLUGIN;
    // Taken from the built file, since its size depends on the compiler and its options.
    const auto size = std::filesystem::file_size(name);
    // The entries are listed as C declarations, found or not; only the three required ones are
    // marked as present for this plug-in.
    EXPECT_EQ(UserDllDetails(*block),
              "Файл:   " + name + "\n" + "Размер: " + std::to_string(size) + " байт\n" + std::string(34, '-') +
                  "\n"
                  "Функции:\n"
                  "void About(void)   Есть\n"
                  "void OnInit(void)   Нет\n"
                  "void OnDone(void)   Нет\n"
                  "void OnParam(void)   Нет\n"
                  "uint8_t OnCompile(uint8_t side_up, uint8_t side_right, uint8_t side_down, uint8_t side_left)   Нет\n"
                  "double GetTickStep(void)   Есть\n"
                  "void OnRun(double dTime)   Нет\n"
                  "double OnTick(double Time, double dTime, double x_up, double x_right, double x_down, double "
                  "x_left)   Есть\n"
                  "void OnStop(void)   Нет\n");
    CaptionUserInterface ui;
    auto absent = NewUserBlock();
    // The result is not needed: a failed load keeps the name, and the details are built from that.
    absent->ChooseLibrary("/no/such/libx.so");
    EXPECT_EQ(UserDllDetails(*absent), "Файл:   /no/such/libx.so\nФайл не найден!\n");
}

}  // namespace
}  // namespace mivo::plugintest
