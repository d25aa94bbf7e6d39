// The point table: payload bytes, refused payloads and the interpolation's segment rules.
#include "blocks/point_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace mivo {
namespace {

// Checks how a point table is written, read back and interpolated. Bytes and CountOnly build
// payloads through a storing ByteWriter, the first from a real table, the second from a bare count
// with no points behind it. The load tests hand such bytes to a ByteReader and judge the result by
// the reader's state together with the table's points. The interpolation tests build small tables
// in place and compare single values.
std::vector<std::uint8_t> Bytes(const PointTable& table) {
    ByteWriter out(true);
    table.Save(out);
    return out.TakeBytes();
}

std::vector<std::uint8_t> CountOnly(std::int32_t count) {
    ByteWriter out(true);
    out.I32(count);
    return out.TakeBytes();
}

TEST(PointTable, PayloadIsTheCountThenTheLittleEndianPairs) {
    const PointTable table{{{1.0, -2.0}, {0.5, 3.0}}};
    const std::vector<std::uint8_t> bytes = Bytes(table);
    ASSERT_EQ(bytes.size(), 4u + 16u * 2u);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<std::uint8_t>{2, 0, 0, 0}));
    // 1.0 is 0x3FF0000000000000, least significant byte first.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 12)),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

    // A writer constructed with false must report the same 36 bytes (4 + 2 x 16) that the storing
    // writer produced, so a size taken beforehand matches what is written later.
    ByteWriter sizing(false);
    table.Save(sizing);
    EXPECT_EQ(sizing.size(), bytes.size());

    PointTable read;
    ByteReader in(bytes);
    read.Load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(read.points.size(), 2u);
    EXPECT_EQ(read.points[1].x, 0.5);
    EXPECT_EQ(read.points[1].y, 3.0);
}

TEST(PointTable, EmptyTableIsFourZeroBytes) { EXPECT_EQ(Bytes(PointTable{}), (std::vector<std::uint8_t>{0, 0, 0, 0})); }

TEST(PointTable, LoadRefusesCountsThePayloadCannotHold) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The count still says 2, but only 35 of the 36 bytes remain, so the y of the second point
    // lacks its last byte.
    std::vector<std::uint8_t> oneShort = Bytes(PointTable{{{1, 2}, {3, 4}}});
    oneShort.pop_back();
    const Case cases[] = {
        {"no count", {}},
        {"half a count", {1, 0}},
        {"negative count", CountOnly(-1)},
        {"largest count without points", CountOnly(std::numeric_limits<std::int32_t>::max())},
        {"a point too few", CountOnly(1)},
        {"last point cut short", oneShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table starts with three points so that the emptiness check below proves a refused
        // load discards the old contents.
        PointTable table{{{9, 9}, {8, 8}, {7, 7}}};
        ByteReader in(c.bytes);
        table.Load(in);
        EXPECT_FALSE(in.ok());
        EXPECT_TRUE(table.points.empty());
    }
}

TEST(PointTable, InterpolationFollowsTheSegmentRules) {
    struct Case {
        const char* what;
        PointTable table;
        double u;
        double expected;
    };
    const PointTable line{{{-1, -2}, {1, 2}}};
    const PointTable jump{{{0, 0}, {1, 1}, {1, 5}, {2, 5}}};
    const PointTable backwards{{{2, 4}, {0, 0}}};
    // At u = 0.5 both spans hold u: the first gives 0.5, the second, running back from (2, 2) to
    // (0, 4), gives 4 - 0.5 = 3.5, and the later one is expected.
    const PointTable fold{{{0, 0}, {2, 2}, {0, 4}}};
    const Case cases[] = {
        {"no points", PointTable{}, 0.0, 0.0},
        {"one point", PointTable{{{0.5, 3}}}, 0.5, 0.0},
        {"inside the span", line, 0.25, 0.5},
        {"left end", line, -1.0, -2.0},
        {"right end", line, 1.0, 2.0},
        {"beyond the right end: no extrapolation", line, 1.5, 0.0},
        {"beyond the left end: no clamping", line, -3.0, 0.0},
        {"at a vertical jump the later point holds", jump, 1.0, 5.0},
        {"before the jump", jump, 0.5, 0.5},
        {"after the jump", jump, 1.5, 5.0},
        {"x decreasing in stored order", backwards, 0.5, 1.0},
        {"the last span holding u wins", fold, 0.5, 3.5},
        {"nearly vertical pair counts as vertical", PointTable{{{1, 0}, {1 + 5e-9, 7}}}, 1.0, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.table.Interpolate(c.u), c.expected);
    }
}

TEST(PointTable, NanArgumentLiesInNoSpan) {
    const PointTable line{{{-1, -2}, {1, 2}}};
    // Comparisons with NaN are false, so the result must be the same 0 as for an argument outside
    // the table.
    EXPECT_EQ(line.Interpolate(std::nan("")), 0.0);
}

}  // namespace
}  // namespace mivo
