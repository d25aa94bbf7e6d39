// The user nonlinearity: its table as payload, its interpolation and its picture.
#include "blocks/user_nonlinearity.h"

#include "blocks/block_conventions.h"
#include "blocks/nonlinear_look.h"
#include "model/part_registry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace mivo {
namespace {

// The smallest extent a table is scaled from, so that a flat table stays flat instead of filling the cell.
constexpr double kSmallestExtent = 0.05;

bool IsFinitePoint(const TablePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

UserNonlinearity::UserNonlinearity() {
    blockClass = kClassNonlinear;
    stepped = 0;
}

void UserNonlinearity::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    canvas.SetPen(kBlack, 1);
    const Point c = cell.Centre();
    if (table.points.empty()) {
        const Point curve[] = {{c.x + 10, c.y - 10}, {c.x + 5, c.y - 7}, {c.x + 3, c.y - 1},  {c.x, c.y},
                               {c.x - 3, c.y + 1},   {c.x - 5, c.y + 7}, {c.x - 10, c.y + 10}};
        canvas.Polyline(curve);
        return;
    }
    // Points that are not finite cannot be placed and are left out.
    double extentX = kSmallestExtent, extentY = kSmallestExtent;
    for (const TablePoint& p : table.points) {
        if (!IsFinitePoint(p)) continue;
        extentX = std::max(extentX, std::fabs(p.x));
        extentY = std::max(extentY, std::fabs(p.y));
    }
    const double scaleX = ((cell.right - cell.left - 4) / 2) / extentX;
    const double scaleY = ((cell.bottom - cell.top - 4) / 2) / extentY;
    std::vector<Point> line;
    for (const TablePoint& p : table.points) {
        if (!IsFinitePoint(p)) continue;
        // Within half the cell of its centre, so the conversions stay in range.
        line.push_back({static_cast<int>(std::nearbyint(c.x + p.x * scaleX)),
                        static_cast<int>(std::nearbyint(c.y - p.y * scaleY))});
    }
    canvas.Polyline(line);
}

void UserNonlinearity::Save(ByteWriter& out) const { table.Save(out); }

void UserNonlinearity::Load(ByteReader& in) { table.Load(in); }

void UserNonlinearity::Check() { CheckSingleInputRule(*this); }

void UserNonlinearity::Tick() {
    const Block* input = FirstInput(*this);
    output = input ? table.Interpolate(input->output) : 0.0;
}

void InstallUserNonlinearity() {
    InstallPartFactory(kUserNonlinearityCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<UserNonlinearity>(); });
}

}  // namespace mivo
