// The user nonlinearity (code 37): the characteristic is a point table drawn in the graph editor.
#pragma once

#include "blocks/point_table.h"
#include "model/part.h"

namespace mivo {

class UserNonlinearity : public Block {
public:
    UserNonlinearity();

    // The table scaled into the cell in black; an S-curve while the table is empty.
    void Draw(const Rect& cell, Canvas& canvas) const override;
    // The payload is the point table byte for byte.
    void Save(ByteWriter& out) const override;
    void Load(ByteReader& in) override;
    void Check() override;
    // The table interpolated at the input; 0 without an input.
    void Tick() override;

    PointTable table;
};

void InstallUserNonlinearity();

}  // namespace mivo
