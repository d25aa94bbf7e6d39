// The user nonlinearity: its table as payload (refused when corrupt), its output and its picture.
#include "link_ticking.h"

#include "blocks/user_nonlinearity.h"
#include "model/project_file.h"
#include "model/schema.h"
#include "support/recording_canvas.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace mivo::blocktest {
namespace {

using UserNonlinearityBlock = BlockLibraryTest;

UserNonlinearity& Table(FedBlock& fed) { return dynamic_cast<UserNonlinearity&>(fed.block()); }

TEST_F(UserNonlinearityBlock, OutputsTheTableInterpolatedAtItsInput) {
    auto fed = Feed(37);
    Table(*fed).table.points = {{-1, -2}, {1, 2}};
    EXPECT_EQ(TickSeries(*fed, 0.01, {-1.5, -1, 0.25, 1, 1.01}), (std::vector<double>{0, -2, 0.5, 2, 0}));

    Table(*fed).table.points = {{0.5, 3}};
    EXPECT_EQ(TickSeries(*fed, 0.01, {0.5, 0}), (std::vector<double>{0, 0}));

    auto unfed = Feed(37, false);
    Table(*unfed).table.points = {{-1, 5}, {1, 5}};
    EXPECT_EQ(TickSeries(*unfed, 0.01, {0}), std::vector<double>{0});
}

TEST_F(UserNonlinearityBlock, PayloadIsTheTableAndACorruptOneFailsTheReader) {
    auto source = Feed(37);
    Table(*source).table.points = {{-1, -2}, {0, 0.5}, {1, 2}};
    ByteWriter sizing(false);
    source->part->Save(sizing);
    ByteWriter out(true);
    source->part->Save(out);
    ASSERT_EQ(sizing.size(), 4u + 3 * 16u);
    ASSERT_EQ(out.bytes().size(), sizing.size());

    auto copy = Feed(37);
    ByteReader in(out.bytes());
    copy->part->Load(in);
    EXPECT_TRUE(in.ok() && in.AtEnd());
    ASSERT_EQ(Table(*copy).table.points.size(), 3u);
    EXPECT_EQ(Table(*copy).table.points[1].y, 0.5);

    // A count of a thousand million points over 52 bytes: refused before anything is allocated.
    std::vector<std::uint8_t> lying = out.bytes();
    lying[0] = 0x00;
    lying[1] = 0xCA;
    lying[2] = 0x9A;
    lying[3] = 0x3B;
    ByteReader bad(lying);
    copy->part->Load(bad);
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(Table(*copy).table.points.empty());
}

TEST_F(UserNonlinearityBlock, ProjectWithALyingTableCountFailsToReadInsteadOfAllocating) {
    auto schema = NewSchema();
    auto part = CreatePart(37);
    dynamic_cast<UserNonlinearity&>(*part).table.points = {{-1, -2}, {1, 2}};
    schema->Put(0, 0, std::move(part));
    std::vector<std::uint8_t> bytes = ProjectBytes(*schema);

    auto readBack = NewSchema();
    ASSERT_EQ(ReadProjectBytes(*readBack, bytes), ProjectRead::Ok);
    EXPECT_EQ(dynamic_cast<UserNonlinearity&>(*readBack->At(0, 0)).table.points.size(), 2u);

    // The first cell's record follows the 30-byte signature: its type code, then the table's count.
    ASSERT_EQ(bytes[30], 37);
    ASSERT_EQ(bytes[32], 2);
    bytes[32] = 0xFF;
    bytes[33] = 0xFF;
    bytes[34] = 0xFF;
    bytes[35] = 0x7F;  // 2^31 - 1 points
    testing::ScriptedUserInterface ui;
    auto corrupt = NewSchema();
    EXPECT_EQ(ReadProjectBytes(*corrupt, bytes), ProjectRead::Failed);
    EXPECT_EQ(corrupt->At(0, 0), nullptr);
}

constexpr Rect kCell{80, 40, 120, 80};  // centre (100, 60)

std::vector<std::string> Polylines(const UserNonlinearity& block) {
    testing::RecordingCanvas canvas;
    block.Draw(kCell, canvas);
    std::vector<std::string> lines;
    std::string pen;
    for (const std::string& call : canvas.calls) {
        if (call.starts_with("pen")) pen = call;
        if (call.starts_with("polyline")) lines.push_back(pen + " | " + call);
    }
    return lines;
}

TEST_F(UserNonlinearityBlock, DrawsItsTableScaledIntoTheCellInBlack) {
    UserNonlinearity block;
    EXPECT_EQ(Polylines(block), std::vector<std::string>{"pen 000000 1 | polyline 110,50 105,53 103,59 100,60 97,61 "
                                                         "95,67 90,70"});
    // Half the cell less 2 pixels, 18, over the largest x (1) and the largest y (2).
    block.table.points = {{-1, -2}, {0.5, 1}, {1, 2}};
    EXPECT_EQ(Polylines(block), std::vector<std::string>{"pen 000000 1 | polyline 82,78 109,51 118,42"});
    // Tiny tables are scaled from 0.05, so a flat one stays near the axis; points that are not finite are
    // left out.
    block.table.points = {{-0.01, 0}, {std::numeric_limits<double>::infinity(), 1}, {0.025, 0.001}};
    EXPECT_EQ(Polylines(block), std::vector<std::string>{"pen 000000 1 | polyline 96,60 109,60"});
}

}  // namespace
}  // namespace mivo::blocktest
