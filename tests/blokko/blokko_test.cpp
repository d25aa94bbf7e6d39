// libblokko.so held by a user block: what it exports, the wiring it accepts, its angles and its step.
#include "blocks/block_library.h"
#include "blocks/plugin_policy.h"
#include "blocks/user_dll_block.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/schema.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace mivo {
namespace {

// Loads the built library into a user block and drives it through the block's own calls, without
// running a simulation. The fixture creates a new part for each test and chooses the library; the
// tests then set the block's input pointers and output side by hand. Results come back by three
// ways: the block's output, the global errorCode, and the messages that a ShownUserInterface
// collects while it is alive.
constexpr double kPi = std::numbers::pi;

// Each message becomes one string, so a test can compare the whole list and notice an extra or
// missing message as well as a wrong text. The object is never passed to the block; it has to
// exist before the call that shows something.
class ShownUserInterface : public testing::ScriptedUserInterface {
public:
    std::vector<std::string> shown;  // "caption|text|kind"
    void ShowCaptionedMessage(std::string_view caption, std::string_view text, MessageKind kind) override {
        shown.push_back(std::string(caption) + "|" + std::string(text) + "|" + std::to_string(static_cast<int>(kind)));
    }
};

// A neighbour to connect to an input: it draws nothing, and a test sets its output directly.
class Held : public Block {
public:
    void Draw(const Rect&, Canvas&) const override {}
};

class BlokkoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override {
        // The permission comes before ChooseLibrary, because the assertion below needs the library
        // to be loaded.
        SetPluginPermission(PluginPermission::Allow);
        part = CreatePart(kUserDllBlockCode);
        block = dynamic_cast<UserDllBlock*>(part.get());
        ASSERT_TRUE(block && block->ChooseLibrary(MIVO_BLOKKO));
    }
    void TearDown() override {
        SetPluginPermission(PluginPermission::Ask);
        ClearError();
    }

    std::unique_ptr<Part> part;
    // Points into the object that part owns, so it is valid only as long as that object lives.
    UserDllBlock* block = nullptr;
};

TEST_F(BlokkoTest, ExportsTheRequiredEntriesAndTheCompileCheckOnly) {
    // The loop covers the whole entry table, so an export that is not expected fails just as a
    // missing one does.
    for (std::size_t i = 0; i < kPluginEntries.size(); ++i) {
        const auto entry = static_cast<PluginEntry>(i);
        const bool expected =
            entry == kEntryAbout || entry == kEntryOnCompile || entry == kEntryGetTickStep || entry == kEntryOnTick;
        EXPECT_EQ(block->HasEntry(entry), expected) << kPluginEntries[i].name;
    }
    ShownUserInterface ui;
    block->CallAbout();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"О DLL|Функция atan2!|0"});
}

// Every wiring a block can have: each side an input or not, the output through one free side or none.
TEST_F(BlokkoTest, AcceptsInputsAtTopAndBottomOnly) {
    Held source;
    int accepted = 0;
    for (int mask = 0; mask < 16; ++mask)
        for (int out = -1; out < kSideCount; ++out) {
            // A side cannot be input and output at once. With inputs at top and bottom this leaves
            // left, right and none of the five choices, hence the 3 accepted wirings counted at
            // the end.
            if (out >= 0 && (mask >> out & 1)) continue;
            for (int side = 0; side < kSideCount; ++side)
                block->inputs[static_cast<std::size_t>(side)] = mask >> side & 1 ? &source : nullptr;
            block->outputSide = out < 0 ? kOutputSideUnknown : static_cast<std::uint8_t>(out);
            ShownUserInterface ui;
            // errorCode is global and would still hold 37 from a refused wiring when the next one
            // is checked; the interface is new in each round for the same reason.
            ClearError();
            block->Check();
            const bool wanted = mask == (1 << kTop | 1 << kBottom);
            const std::string wiring = "inputs " + std::to_string(mask) + ", output " + std::to_string(out);
            if (wanted) {
                ++accepted;
                EXPECT_EQ(errorCode, kNoError) << wiring;
                EXPECT_TRUE(ui.shown.empty()) << wiring;
            } else {
                EXPECT_EQ(errorCode, 37) << wiring;
                EXPECT_EQ(ui.shown, std::vector<std::string>{"Ошибка|Входы у блока только сверху и снизу!|2"})
                    << wiring;
            }
        }
    EXPECT_EQ(accepted, 3);  // output on the left, on the right, or nowhere
}

TEST_F(BlokkoTest, TickGivesTheAngleOfBottomAndTopInputsInMinusPiToPi) {
    // The angles are those of atan2(top, bottom), with top as the y argument, except around
    // negative zero. std::atan2(-0.0, -1) is -pi and std::atan2(0, -0.0) is pi, while the table
    // wants pi and 0.
    const struct {
        double top, bottom, angle;
    } cases[] = {
        {1, 1, kPi / 4},
        {1, -1, 3 * kPi / 4},
        {-1, -1, -3 * kPi / 4},
        {-1, 1, -kPi / 4},
        {0, -1, kPi},
        {-0.0, -1, kPi},
        {1, 0, kPi / 2},
        {-1, 0, -kPi / 2},
        {1, -0.0, kPi / 2},
        {0, 0, 0},
        {-0.0, -0.0, 0},
        {0, -0.0, 0},
        {0, 2, 0},
        {3, 4, std::atan(0.75)},
    };
    Held top, left, bottom, right;
    block->inputs = {&top, &left, &bottom, &right};
    left.output = 100;  // the side inputs are ignored
    right.output = -7;
    for (const auto& c : cases) {
        top.output = c.top;
        bottom.output = c.bottom;
        block->Tick();
        EXPECT_DOUBLE_EQ(block->output, c.angle) << "top " << c.top << ", bottom " << c.bottom;
        // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so a negative zero has to be ruled out
        // separately.
        EXPECT_FALSE(std::signbit(block->output) && block->output == 0) << "top " << c.top << ", bottom " << c.bottom;
    }
}

TEST_F(BlokkoTest, TheAutomaticStepIsAtMostOne) {
    EXPECT_EQ(block->MaxStep(), 1.0);
    Schema schema;
    // The schema takes ownership here and destroys the block when the test ends. MaxStep is
    // therefore read first, and TearDown must not use the block pointer.
    schema.Put(5, 5, std::move(part));
    EXPECT_EQ(SmallestMaxStep(schema), 1.0);  // 100 without the library
}

}  // namespace
}  // namespace mivo
