// The cells of a synthesised chain, element by element, with the group tables and the wrap.
#include "synthesis/synthesis_layout.h"

#include <cstddef>
#include <utility>

#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/schema.h"

namespace mivo {
namespace {

constexpr std::uint8_t kErrorCannotSynthesise = 32;

// Side bits of a connection cell.
constexpr std::uint8_t kT = 1 << kTop;
constexpr std::uint8_t kL = 1 << kLeft;
constexpr std::uint8_t kB = 1 << kBottom;
constexpr std::uint8_t kR = 1 << kRight;
constexpr std::uint8_t kDot = ConnectionCell::kJunctionDot;

class ChainLayout {
public:
    explicit ChainLayout(const ChainOptions& options)
        : schema_(NewSchema()), regulator_(options.regulator), regulatorTime_(options.regulatorTime) {}

    std::unique_ptr<Schema> Build(const ElementList& elements, int startPoint, int endPoint) {
        if (elements.empty()) return std::move(schema_);
        std::size_t first = 0;  // the first element placed
        while (regulator_ && first < elements.size() && IsSkippedInRegulator(elements[first].type)) ++first;
        if (elements.front().type != kConstantGeneratorCode) {
            PlaceInput();
            Mark(startPoint, 1, kChainRow);
        }
        if (regulator_ && first + 1 == elements.size() && elements[first].type == kPddGroupCode) {
            PlaceRegulatorPdd(elements[first]);
        } else {
            for (std::size_t i = first; i < elements.size() && ok_; ++i)
                if (!(regulator_ && IsSkippedInRegulator(elements[i].type))) Place(elements[i]);
        }
        if (!ok_) {
            RaiseError(kErrorCannotSynthesise);
            return nullptr;
        }
        if (col_ > 1) Mark(endPoint, col_ - 1, row_);
        return std::move(schema_);
    }

private:
    void Line(int col, int row, std::uint8_t segments, std::uint8_t arrows) {
        if (!InField(col, row)) {
            ok_ = false;
            return;
        }
        auto part = CreatePart(kConnectionCellCode);
        auto& cell = dynamic_cast<ConnectionCell&>(*part);
        cell.segments = segments;
        cell.arrows = arrows;
        schema_->Put(col, row, std::move(part));
    }
    void Through(int col, int row) { Line(col, row, kL | kR, kR); }  // entered on the left, left on the right

    void PutBlock(int col, int row, TypeCode type, std::array<double, 4> params,
                  const std::vector<std::uint8_t>& payload = {}) {
        auto part = InField(col, row) ? CreatePart(type) : nullptr;
        if (!part) {
            ok_ = false;
            return;
        }
        if (!payload.empty()) {
            ByteReader in(payload);
            part->Load(in);
            if (!in.ok()) ok_ = false;
        } else if (auto* block = dynamic_cast<ParamBlock*>(part.get())) {
            for (std::size_t i = 0; i < block->paramCount && i < params.size(); ++i) block->params[i] = params[i];
        }
        schema_->Put(col, row, std::move(part));
    }

    void Mark(int point, int col, int row) {
        if (point < 0 || point >= kViewPointCount) return;
        ViewPoint& view = schema_->viewPoints[static_cast<std::size_t>(point)];
        view.col = static_cast<std::uint16_t>(col);
        view.row = static_cast<std::uint16_t>(row);
        view.marked = 1;
    }

    void PlaceInput() {
        Through(1, kChainRow);
        col_ = 2;
        if (!regulator_) return;
        PutBlock(2, kChainRow, kNegativeSummatorBottomCode, {});
        Line(2, kChainRow + 1, kT | kB, kT);  // the feedback input, to be connected from below
        Through(3, kChainRow);
        col_ = 4;
    }

    void Place(const SynthesisElement& element) {
        if (col_ > kLastChainColumn) Wrap();
        if (!InField(col_, row_ + 1) || row_ < 1) ok_ = false;
        if (!ok_) return;
        if (!IsGroupCode(element.type)) {
            PutBlock(col_, row_, element.type, element.params, element.payload);
            Through(col_ + 1, row_);
            col_ += 2;
            return;
        }
        switch (element.type) {
        case kPidGroupCode: PlacePid(element.params); break;
        case kPiGroupCode: PlacePi(element.params); break;
        default: PlacePdd(element.params); break;
        }
        Through(col_ + 4, row_);
        col_ += 5;
    }

    // Down from the end of the row, back to column 1 and down to the start of the next row, r + 4. The way
    // back runs along row r + 1 unless a group of this row holds cells there; then along row r + 2, which
    // no group uses.
    void Wrap() {
        const int c = col_, r = row_;
        int back = r + 1;
        for (int col = 1; col <= c && back == r + 1; ++col)
            if (schema_->At(col, r + 1)) back = r + 2;
        Line(c, r, kL | kB, kB);
        for (int row = r + 1; row < back; ++row) Line(c, row, kT | kB, kB);
        Line(c, back, kT | kL, kL);
        for (int col = c - 1; col >= 2; --col) Line(col, back, kL | kR, kL);
        Line(1, back, kB | kR, kB);
        for (int row = back + 1; row < r + 4; ++row) Line(1, row, kT | kB, kB);
        Line(1, r + 4, kT | kR, kR);
        row_ = r + 4;
        col_ = 2;
    }

    // The three branches of a parallel sum, from the split at (c, r) to the summator at (c + 3, r).
    void PlaceSumEnds(bool threeBranches) {
        const int c = col_, r = row_;
        Line(c, r - 1, kB | kR, kR);
        for (int row = r - 1; row <= r + (threeBranches ? 1 : 0); ++row) Through(c + 2, row);
        Line(c + 3, r - 1, kL | kB, kB);
        PutBlock(c + 3, r, kPositiveSummatorCode, {});
        if (threeBranches) {
            Line(c, r + 1, kT | kR, kR);
            Line(c + 3, r + 1, kL | kT, kT);
        }
    }

    // Kp + Ki/s + Kd s.
    void PlacePid(const std::array<double, 4>& p) {
        const int c = col_, r = row_;
        Line(c, r, kT | kL | kB | kR, kT | kB | kR | kDot);
        PlaceSumEnds(true);
        PutBlock(c + 1, r - 1, kProportionalCode, {p[0]});
        PutBlock(c + 1, r, kIntegratorCode, {p[1]});
        PutBlock(c + 1, r + 1, kDifferentiatorCode, {p[2]});
    }

    // Kp + Ki/s.
    void PlacePi(const std::array<double, 4>& p) {
        const int c = col_, r = row_;
        Line(c, r, kT | kL | kR, kT | kR | kDot);
        PlaceSumEnds(false);
        PutBlock(c + 1, r - 1, kProportionalCode, {p[0]});
        PutBlock(c + 1, r, kIntegratorCode, {p[1]});
    }

    // P x + D1 s x + D2 s (D1 s x).
    void PlacePdd(const std::array<double, 4>& p) {
        const int c = col_, r = row_;
        Line(c, r, kT | kL | kB, kT | kB | kDot);
        PutBlock(c, r - 1, kDifferentiatorCode, {p[1]});
        PutBlock(c, r + 1, kProportionalCode, {p[0]});
        Line(c + 1, r - 1, kL | kB | kR, kB | kR | kDot);
        Line(c + 1, r, kT | kR, kR);
        Through(c + 1, r + 1);
        PutBlock(c + 2, r - 1, kDifferentiatorCode, {p[2]});
        Through(c + 2, r);
        Through(c + 2, r + 1);
        Line(c + 3, r - 1, kL | kB, kB);
        PutBlock(c + 3, r, kPositiveSummatorCode, {});
        Line(c + 3, r + 1, kL | kT, kT);
    }

    // A regulator that is one P + D + DD group R(s) = P + D1 s + D1 D2 s^2 behind the comparison element:
    // the feedback also passes a differentiator into a second comparison after a forcing link, and the
    // group becomes 10 (P/s + D1 + D1 D2 s), which closes the loop to 1/(t s + 1) as well.
    void PlaceRegulatorPdd(const SynthesisElement& group) {
        const std::array<double, 4>& p = group.params;
        Line(2, 2, kT | kB | kR, kT | kR | kDot);
        for (const auto& [col, row] : {std::pair{3, 2}, {5, 1}, {5, 2}, {9, 0}, {9, 1}, {9, 2}}) Through(col, row);
        PutBlock(4, 1, kForcingLinkCode, {0.1 * regulatorTime_, 1 / regulatorTime_});
        PutBlock(4, 2, kDifferentiatorCode, {1});
        PutBlock(6, 1, kNegativeSummatorBottomCode, {});
        Line(6, 2, kL | kT, kT);
        Line(7, 0, kB | kR, kR);
        Line(7, 1, kT | kL | kB | kR, kT | kB | kR | kDot);
        Line(7, 2, kT | kR, kR);
        PutBlock(8, 0, kProportionalCode, {10 * p[1]});
        PutBlock(8, 1, kIntegratorCode, {10 * p[0]});
        PutBlock(8, 2, kDifferentiatorCode, {10 * p[1] * p[2]});
        Line(10, 0, kL | kB, kB);
        PutBlock(10, 1, kPositiveSummatorCode, {});
        Line(10, 2, kL | kT, kT);
        Through(11, 1);
        col_ = 12;
    }

    std::unique_ptr<Schema> schema_;
    bool regulator_;
    double regulatorTime_;
    int col_ = 1;
    int row_ = kChainRow;
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<Schema> LayOutChain(const ElementList& elements, const ChainOptions& options) {
    return ChainLayout(options).Build(elements, options.startPoint, options.endPoint);
}

}  // namespace mivo
