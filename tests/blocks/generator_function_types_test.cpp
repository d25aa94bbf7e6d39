// What the registry makes of the generator, pulse, function, switch and parameter-control codes: their
// kinds, classes, stepped flags, parameters with names and defaults, and payloads.
#include "block_test_support.h"

#include "blocks/math_functions.h"
#include "blocks/one_shot.h"
#include "blocks/parameter_control.h"
#include "blocks/signal_generators.h"
#include "blocks/speed_sensor.h"
#include "blocks/structure_switches.h"
#include "blocks/unit_pulse.h"
#include "model/byte_cursor.h"
#include "model/part_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace mivo::blocktest {
namespace {

using GeneratorFunctionTypes = BlockLibraryTest;

// Wraps the type test in a plain function, so that a table row can carry its expected class as a
// pointer. A class derived from T passes too.
template <typename T>
bool Is(const Part& part) {
    return dynamic_cast<const T*>(&part) != nullptr;
}

struct Param {
    const char* name;
    double value;
};

// One row of expectations for a type code, read by both the defaults test and the payload test.
struct TypeCase {
    TypeCode code;
    bool (*isType)(const Part&);
    int blockClass;
    std::uint8_t stepped;
    // In index order. The length is also the expected paramCount, and an empty list means a block
    // without parameters.
    std::vector<Param> params;
};

// Every row must name a ParamBlock, because the tests cast to it. The parameter control is not one
// and has a test of its own below.
const TypeCase kTypes[] = {
    {29, Is<SawtoothGenerator>, 0, 0, {{"Амплитуда выхода", 1}, {"Полупериод", 0.5}, {"Начальное время", 0}}},
    {30, Is<MeanderGenerator>, 0, 1, {{"Амплитуда выхода", 1}, {"Полупериод", 0.5}}},
    {115, Is<HarmonicGenerator>, 0, 0, {{"Амплитуда выхода", 1}, {"Частота [Гц]", 1}, {"Фаза [ ° ]", 0}}},
    {32, Is<UniformRandom>, 0, 1, {{"Начало отрезка a", 0}, {"Конец отрезка b", 1}}},
    {33, Is<UnitPulse>, 0, 1, {{"Время начала t1", 1}, {"Время конца t2", 2}, {"Амплитуда A", 1}}},
    {81,
     Is<OneShot>,
     5,
     1,
     {{"Время импульса", 1}, {"Уровень нуля", 0}, {"Уровень единицы", 1}, {"Порог срабатывания", 0}}},
    {39, Is<SpeedSensor>, 5, 1, {{"Метки/сек при 1 на входе", 1}}},
    {35, Is<StructureSwitchOn>, 2, 1, {{"Порог срабатывания", 0}}},
    {36, Is<StructureSwitchOff>, 2, 1, {{"Порог срабатывания", 0}}},
    {41, Is<Divider>, 1, 1, {}},
    {42, Is<Reciprocal>, 2, 0, {}},
    {43, Is<SinFunction>, 2, 0, {}},
    {44, Is<CosFunction>, 2, 0, {}},
    {45, Is<TanFunction>, 2, 0, {}},
    {46, Is<ArcSinFunction>, 2, 0, {}},
    {47, Is<ArcCosFunction>, 2, 0, {}},
    {48, Is<ArcTanFunction>, 2, 0, {}},
    {49, Is<LnFunction>, 2, 0, {}},
    {50, Is<ExpFunction>, 2, 0, {}},
    {52, Is<Max>, 3, 0, {}},
    {53, Is<Min>, 3, 0, {}},
    {55, Is<ArcTan2>, 5, 0, {}},
    {56, Is<SqrtFunction>, 2, 0, {}},
    {80, Is<AbsFunction>, 2, 0, {}},
};

TEST_F(GeneratorFunctionTypes, RegistryMakesEachTypeWithItsDefaults) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.code);
        const auto part = CreatePart(c.code);
        ASSERT_TRUE(c.isType(*part));
        // A reference cast throws std::bad_cast when the part is not a ParamBlock, so the test
        // fails instead of reading through a null pointer.
        const auto& block = dynamic_cast<const ParamBlock&>(*part);
        EXPECT_EQ(block.blockClass, c.blockClass);
        EXPECT_EQ(block.stepped, c.stepped);
        EXPECT_EQ(block.EditorKind(), EditorKind::kParameters);
        // Stops here on a mismatch, since the loop below indexes both lists by the expected
        // length.
        ASSERT_EQ(block.paramCount, c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(block.GetParamName(static_cast<int>(i)), c.params[i].name);
            EXPECT_EQ(block.params[i], c.params[i].value);
        }
        // One past the last index and -1 must both give an empty name, so a caller may probe
        // outside the range.
        EXPECT_EQ(block.GetParamName(static_cast<int>(c.params.size())), "");
        EXPECT_EQ(block.GetParamName(-1), "");
    }
}

// The payload is 8 bytes for each parameter with no count in front, so the number has to come from
// the type itself. Code 81 with four parameters takes 32 bytes, and code 41 with none takes 0.
TEST_F(GeneratorFunctionTypes, PayloadIsTheParametersInOrder) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.code);
        auto original = CreatePart(c.code);
        auto& block = dynamic_cast<ParamBlock&>(*original);
        // Fills all four slots even where the type uses fewer, so a Save that wrote unused slots
        // would give too large a size. The values 0.5, 1.5, 2.5 and 3.5 all differ, which exposes
        // swapped parameters, and none equals the default in its position, so a clone left at its
        // defaults fails.
        for (std::size_t i = 0; i < 4; ++i) block.params[i] = 0.5 + static_cast<double>(i);
        ByteWriter sizing(false), writing(true);
        block.Save(sizing);
        block.Save(writing);
        EXPECT_EQ(sizing.size(), 8 * c.params.size());
        EXPECT_EQ(writing.bytes().size(), 8 * c.params.size());

        const std::unique_ptr<Part> clone = ClonePart(*original);
        ASSERT_TRUE(clone);
        const auto& copy = dynamic_cast<const ParamBlock&>(*clone);
        // Only the slots the type uses are compared, as the others are not in the payload.
        for (std::size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(copy.params[i], 0.5 + static_cast<double>(i));
    }
}

TEST_F(GeneratorFunctionTypes, ParameterControlIsASourceWithItsOwnEditorAndNoPayload) {
    const auto part = CreatePart(kParameterControlCode);
    const auto* control = dynamic_cast<const ParameterControl*>(part.get());
    ASSERT_TRUE(control);
    EXPECT_EQ(control->blockClass, 0);
    EXPECT_EQ(control->stepped, 1);
    EXPECT_EQ(control->EditorKind(), EditorKind::kParameterControl);
    // A new control starts with -1 for both column and row, not with 0, which would be the index
    // of a real cell.
    EXPECT_EQ(control->targetCol, -1);
    EXPECT_EQ(control->targetRow, -1);
    // It has no parameter list, so code that handles parameters through ParamBlock must cope with
    // a failed cast here.
    EXPECT_EQ(dynamic_cast<const ParamBlock*>(part.get()), nullptr);
    ByteWriter sizing(false);
    control->Save(sizing);
    // Nothing is written for a new control, so its target column and row are not part of these
    // bytes.
    EXPECT_EQ(sizing.size(), 0u);
}

}  // namespace
}  // namespace mivo::blocktest
