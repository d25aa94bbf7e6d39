// What the registry makes of the basic block codes: their classes, defaults, names and payloads.
#include "block_test_support.h"

#include "blocks/constant_generator.h"
#include "blocks/multiplier.h"
#include "blocks/proportional.h"
#include "blocks/summators.h"
#include "model/byte_cursor.h"
#include "model/part_registry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mivo::blocktest {
namespace {

using BasicBlockType = BlockLibraryTest;

// Each instantiation is a plain function, so kTypes can hold the class check as a pointer. The
// pointer form of dynamic_cast yields null on a mismatch instead of throwing, and a class derived
// from T also matches.
template <typename T>
bool Is(const Part& part) {
    return dynamic_cast<const T*>(&part) != nullptr;
}

// Creates a part and hands it over as a ParamBlock. A code that makes something else, or no part,
// throws and so fails the test.
std::unique_ptr<ParamBlock> Make(TypeCode code) {
    std::unique_ptr<Part> part = CreatePart(code);
    auto* block = dynamic_cast<ParamBlock*>(part.get());
    if (!block) throw std::logic_error("not a parameter block");
    // Ownership is given up only after the cast has succeeded; on the throw above, `part` still
    // deletes the object.
    part.release();
    return std::unique_ptr<ParamBlock>(block);
}

struct TypeCase {
    TypeCode code;
    bool (*isType)(const Part&);
    const char* name;
    int blockClass;
    int paramCount;
    // The default and the name are compared even for types with no parameters, so those rows state
    // what is expected there: "" and 0.0.
    const char* paramName;  // of parameter 0
    double defaultParam;
};

const TypeCase kTypes[] = {
    {0, Is<ConstantGenerator>, "Генератор постоянного сигнала", 0, 1, "Величина воздействия K", 1.0},
    {1, Is<PositiveSummator>, "Положительный сумматор", 3, 0, "", 0.0},
    {2, Is<NegativeSummatorBottom>, "Отрицательный сумматор", 3, 0, "", 0.0},
    {3, Is<NegativeSummatorTop>, "Отрицательный сумматор", 3, 0, "", 0.0},
    {4, Is<NegativeSummatorTopBottom>, "Отрицательный сумматор", 3, 0, "", 0.0},
    {5, Is<NegativeSummatorLeftRight>, "Отрицательный сумматор", 3, 0, "", 0.0},
    {6, Is<Proportional>, "Пропорциональное звено", 1, 1, "Коэф.усиления K", 1.0},
    {34, Is<Multiplier>, "Перемножитель", 3, 0, "", 0.0},
};

TEST_F(BasicBlockType, RegistryMakesEachTypeWithItsDefaults) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.code);
        const auto block = Make(c.code);
        EXPECT_TRUE(c.isType(*block));
        EXPECT_EQ(block->typeCode, c.code);
        EXPECT_EQ(block->GetName(), c.name);
        EXPECT_EQ(block->blockClass, c.blockClass);
        EXPECT_EQ(block->EditorKind(), EditorKind::kParameters);
        EXPECT_EQ(block->stepped, 1);
        EXPECT_EQ(block->optMask, 0);
        EXPECT_EQ(block->paramCount, c.paramCount);
        EXPECT_EQ(block->params[0], c.defaultParam);
        EXPECT_EQ(block->GetParamName(0), c.paramName);
        // No type in the table has more than one parameter, so index 1 is past the end for all of
        // them and must give an empty name.
        EXPECT_EQ(block->GetParamName(1), "");
        EXPECT_EQ(block->MaxStep(), 0.1);
    }
}

// The compiler takes a part of a block code for a Block without asking the object: every installed
// factory has to keep that promise.
TEST_F(BasicBlockType, EveryBlockCodeMakesABlock) {
    for (const PartType& type : PartTypes()) {
        const auto part = CreatePart(type.code);
        ASSERT_TRUE(part) << type.code;
        // Comparing the two truth values checks both directions: a block code must make a Block,
        // and any other code must not.
        EXPECT_EQ(dynamic_cast<Block*>(part.get()) != nullptr, IsBlockCode(type.code)) << type.code;
    }
}

TEST_F(BasicBlockType, PayloadIsTheParametersOnly) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.code);
        const auto block = Make(c.code);
        // Every slot gets a value that differs from its default, so whatever leaks into the
        // payload shows up in the size or after loading.
        block->params = {-2.5, 7.0, 8.0, 9.0};  // beyond paramCount nothing is stored
        block->optMask = 1;
        // Save runs once with each kind of writer, and both must report the same size; only the
        // second one's bytes are examined.
        ByteWriter sizing(false);
        block->Save(sizing);
        ByteWriter writing(true);
        block->Save(writing);
        // Eight bytes for each parameter: 8 for codes 0 and 6, nothing for the summators and the
        // multiplier.
        const std::size_t expected = c.paramCount * 8u;
        EXPECT_EQ(sizing.size(), expected);
        EXPECT_EQ(writing.size(), expected);
        ASSERT_EQ(writing.bytes().size(), expected);
        if (c.paramCount) {
            // -2.5 as a little-endian IEEE double
            const std::uint8_t minusTwoAndAHalf[8] = {0, 0, 0, 0, 0, 0, 0x04, 0xC0};
            EXPECT_EQ(std::memcmp(writing.bytes().data(), minusTwoAndAHalf, 8), 0);
        }

        // A fresh block starts from its defaults, 1.0 for codes 0 and 6, so reading -2.5
        // afterwards proves that the value came from the payload.
        const auto loaded = Make(c.code);
        ByteReader reader(writing.bytes());
        loaded->Load(reader);
        EXPECT_TRUE(reader.ok());
        // Load must consume exactly what Save wrote; leftover bytes would shift whatever is read
        // next from the same stream.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(loaded->params[0], c.paramCount ? -2.5 : 0.0);
        // The 7.0 in the second slot and the optMask of 1 were not stored, so the loaded block
        // still has its own zeros.
        EXPECT_EQ(loaded->params[1], 0.0);
        EXPECT_EQ(loaded->optMask, 0);
    }
}

}  // namespace
}  // namespace mivo::blocktest
