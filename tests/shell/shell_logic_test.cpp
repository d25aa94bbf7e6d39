// The rules behind the workbench's windows: captions of untitled windows and their files, enabling,
// the places of the windows in the frame.
#include "shell/logic/command_states.h"
#include "shell/logic/path_names.h"
#include "shell/logic/window_layout.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Checks the workbench's rules as plain functions, with no window created: names and numbers go
// in, and captions, paths, rectangles or enabled flags come out. The layout cases share one 1600
// by 830 area, so their figures can be compared, and the command cases fill a WorkbenchState by
// hand.
TEST(PathNames, CaptionsAndTheirFiles) {
    EXPECT_EQ(UntitledCaption(3), "<без имени 3>");
    EXPECT_TRUE(IsUntitledCaption("<без имени 1>"));
    EXPECT_FALSE(IsUntitledCaption("loop.mv"));
    // A bare name is joined to the folder, while an absolute path ignores it.
    EXPECT_EQ(CaptionFile("loop.mv", "/work/"), "/work/loop.mv");
    EXPECT_EQ(CaptionFile("/tmp/loop.mv", "/work/"), "/tmp/loop.mv");
    EXPECT_EQ(WithTrailingSlash("/work"), "/work/");
    EXPECT_EQ(WithTrailingSlash("/work/"), "/work/");
}

TEST(WindowLayout, FittedWindowsTakeMostOfTheAreaInsideIt) {
    // Four fifths of each side: 1600 gives 1280 and 830 gives 664.
    EXPECT_EQ(FittedWindow(0, 0, 1600, 830), (WindowRect{0, 0, 1280, 664}));
    // The room left is 320 by 166, so a corner at 500, 300 is pulled back to those limits; a
    // negative one becomes 0.
    EXPECT_EQ(FittedWindow(500, 300, 1600, 830), (WindowRect{320, 166, 1280, 664}));
    EXPECT_EQ(FittedWindow(-20, 40, 1600, 830), (WindowRect{0, 40, 1280, 664}));
    // A small frame: the least size, at the corner.
    EXPECT_EQ(FittedWindow(30, 30, 300, 200), (WindowRect{0, 0, 480, 360}));
}

TEST(WindowLayout, CascadeKeepsTheFittedSizeAndWrapsInsideTheArea) {
    const auto windows = CascadedWindows(9, 1600, 830, 24);
    ASSERT_EQ(windows.size(), std::size_t{9});
    // 166 pixels of room below the fitted height: places at 0, 24, ..., 144, then the corner again.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // A seventh step would reach 168, past the 166 available, so window 7 returns to 0 and
        // window 8 to 24.
        const int offset = static_cast<int>(i % 7) * 24;
        EXPECT_EQ(windows[i], (WindowRect{offset, offset, 1280, 664})) << i;
    }
    EXPECT_EQ(CascadedWindows(2, 300, 200, 24)[1], (WindowRect{0, 0, 480, 360}));
}

TEST(CommandStates, WithoutAnEditor) {
    WorkbenchState state;
    // Data in the buffer is not enough for paste; an editor must be active too.
    state.bufferHasData = true;
    const CommandStates c = ComputeCommandStates(state);
    EXPECT_FALSE(c.save || c.analyses || c.paste || c.cutCopyDelete || c.windowArrangement || c.undo || c.redo);
    EXPECT_EQ(c.undoCaption, "Отменить");
    EXPECT_EQ(c.redoCaption, "Повторить");
}

TEST(CommandStates, WithAnEditor) {
    WorkbenchState state;
    state.editorActive = true;
    state.childWindows = 1;
    // With a history but no step names, undo and redo stay off and their captions say there is
    // nothing to do.
    state.hasHistory = true;
    CommandStates c = ComputeCommandStates(state);
    EXPECT_TRUE(c.save && c.analyses && c.windowArrangement);
    EXPECT_FALSE(c.paste || c.cutCopyDelete || c.undo || c.redo);
    EXPECT_EQ(c.undoCaption, "Нечего отменить");
    EXPECT_EQ(c.redoCaption, "Нечего повторить");

    state.bufferHasData = true;
    state.multiCellSelection = true;
    state.undoName = "Поставить деталь";
    state.redoName = "Удалить деталь";
    c = ComputeCommandStates(state);
    EXPECT_TRUE(c.paste && c.cutCopyDelete && c.undo && c.redo);
    EXPECT_EQ(c.undoCaption, "Отменить Поставить деталь");
    EXPECT_EQ(c.redoCaption, "Повторить Удалить деталь");
}

}  // namespace
}  // namespace mivo
