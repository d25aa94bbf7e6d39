// The fuzzy controller block (code 38): variable i of its rule base reads side i, and the output variable
// names the side through which the output must leave.
#pragma once

#include "fuzzy/fuzzy_model.h"
#include "model/part.h"

namespace mivo {

inline constexpr std::uint8_t kErrorFuzzyWiring = 36;

class FuzzyController : public Block {
public:
    FuzzyController();

    FuzzyModel model;
    std::uint8_t outputVariable = kRight;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Save(ByteWriter& out) const override;
    // A payload that does not read fails `in` and keeps the model the block had.
    void Load(ByteReader& in) override;
    // Error 36 when the output leaves through another side than the output variable's.
    void Check() override;
    // The named variables among the first four take the inputs of their sides (0 when unconnected), the
    // rule base is inferred and the output variable's value is the output.
    void Tick() override;
};

void InstallFuzzyController();

}  // namespace mivo
