// What the registry makes of the linear links, nonlinearities and relays: classes, stepped flags,
// parameter names and defaults, payloads, step bounds and W(s).
#include "block_test_support.h"

#include "analysis/transfer_source.h"
#include "blocks/step_bound.h"
#include "blocks/user_nonlinearity.h"
#include "model/byte_cursor.h"
#include "model/part_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace mivo::blocktest {
namespace {

using LinkType = BlockLibraryTest;

// The type check comes before release(), so when it throws, `part` still owns the object and
// deletes it. After release() the pointer goes straight into the new owner, with nothing between
// that could throw.
std::unique_ptr<ParamBlock> MakeParamBlock(TypeCode code) {
    std::unique_ptr<Part> part = CreatePart(code);
    auto* block = dynamic_cast<ParamBlock*>(part.get());
    if (!block) throw std::logic_error("not a parameter block");
    part.release();
    return std::unique_ptr<ParamBlock>(block);
}

// `paramNames` and `defaults` run in parallel and must have the same length: the name count drives
// the loop that reads both.
struct TypeCase {
    TypeCode code;
    const char* name;
    int blockClass;
    int stepped;
    std::vector<const char*> paramNames;
    std::vector<double> defaults;
};

// Defaults are compared exactly, which works because the registry value and the literal here round
// to the same double. A default computed in another way could differ in its last bit and fail.
const TypeCase kTypes[] = {
    {7, "Интегральное звено", 4, 0, {"Коэф.усиления K", "Начал.усл."}, {1.0, 0.0}},
    {8, "Дифференциальное звено", 4, 0, {"Коэф.усиления K"}, {1.0}},
    {9, "Форсирующее звено", 1, 0, {"Постоян.времени T", "Коэф.усиления K"}, {1.0, 1.0}},
    {10, "Апериодическое звено", 4, 0, {"Постоян.времени T", "Коэф.усиления K", "Начал.усл."}, {1.0, 1.0, 0.0}},
    {11, "Колебательное звено", 4, 0, {"Постоян.времени T", "Коэф.демпфирования", "Коэф.усиления K"}, {0.1, 0.05, 1.0}},
    {12, "Звено задержки", 4, 1, {"Временя задержки T", "Коэф.усиления"}, {1.0, 1.0}},
    {95, "Реальное дифф. звено", 4, 0, {"Постоян.времени T", "Коэф.усиления K"}, {1.0, 1.0}},
    {20, "Зона нечувствительности", 2, 0, {"Величина зоны нечувствительности d"}, {0.1}},
    {21, "Нелинейность типа \"ограничение\"", 2, 0, {"Ограничение сверху Hв>0", "Ограничение снизу Hн<0"}, {1.0, -1.0}},
    {22,
     "Зона нечувствительности и ограничение",
     2,
     0,
     {"Величина зоны невувствительности d", "Ограничение сверху Hв>0", "Ограничение снизу Hн<0"},
     {0.1, 1.0, -1.0}},
    {23,
     "Двухпозиционное реле",
     2,
     1,
     {"Вых.сигнал при X > Xпор", "Вых.сигнал при X < Xпор", "Порог срабатывания Xпор"},
     {1.0, -1.0, 0.0}},
    {24,
     "Двухпозиционное реле с гистерезисом",
     2,
     1,
     {"Вых.сигнал при X > Xсраб", "Вых.сигнал при X < Xотпуск", "Порог срабатывания Xсраб", "Порог отпускания Xотпуск"},
     {1.0, -1.0, 0.1, -0.1}},
    {25,
     "Трехпозиционное реле",
     2,
     1,
     {"Вых.сигнал при X > Xсраб1", "Вых.сигнал при X < Xсраб2", "Правый порог срабатывания Xсраб1",
      "Левый порог срабатывания Xсраб2"},
     {1.0, -1.0, 1.0, -1.0}},
    {26,
     "Трехпозиционное реле с гистерезисом",
     2,
     1,
     {"Амплитуда выхода", "Ширина гистерезиса", "Правый порог срабатывания Xсраб1", "Левый порог срабатывания Xсраб2"},
     {1.0, 0.1, 0.4, -0.4}},
    {27, "Квантователь", 2, 1, {"Шаг квантования"}, {0.00390625}},
    {28, "Люфт", 2, 0, {"Половина ширины люфта"}, {0.1}},
};

TEST_F(LinkType, RegistryMakesEachTypeWithItsDefaultsAndAParameterPayload) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.code);
        const auto block = MakeParamBlock(c.code);
        EXPECT_EQ(block->GetName(), c.name);
        EXPECT_EQ(block->blockClass, c.blockClass);
        EXPECT_EQ(block->stepped, c.stepped);
        EXPECT_EQ(block->EditorKind(), EditorKind::kParameters);
        // An assertion, since the loop below indexes the block's parameters by the length of this
        // table. A failure leaves the whole test, so the types after it are not examined.
        ASSERT_EQ(block->paramCount, c.paramNames.size());
        for (std::size_t i = 0; i < c.paramNames.size(); ++i) {
            EXPECT_EQ(block->GetParamName(static_cast<int>(i)), c.paramNames[i]);
            EXPECT_EQ(block->params[i], c.defaults[i]);
        }
        // The index one past the last parameter must give an empty name, not an error.
        EXPECT_EQ(block->GetParamName(static_cast<int>(c.paramNames.size())), "");

        // Only the number of bytes matters here: eight for each parameter and nothing else, so
        // type 24 with its four parameters must come to 32.
        ByteWriter sizing(false);
        block->Save(sizing);
        EXPECT_EQ(sizing.size(), 8 * c.paramNames.size());
    }
}

TEST_F(LinkType, UserNonlinearityIsASpecialBlockWithTheGraphEditor) {
    // `block` merely points into the object that `part` owns, so `part` has to live to the end of
    // the test.
    auto part = CreatePart(37);
    auto* block = dynamic_cast<UserNonlinearity*>(part.get());
    ASSERT_NE(block, nullptr);
    // Its data is a table of points and not a parameter list, so MakeParamBlock would throw for
    // this code.
    EXPECT_EQ(dynamic_cast<ParamBlock*>(part.get()), nullptr);
    EXPECT_EQ(block->GetName(), "Нелинейность пользователя");
    EXPECT_EQ(block->blockClass, 2);
    EXPECT_EQ(block->stepped, 0);
    EXPECT_EQ(block->EditorKind(), EditorKind::kUserNonlinearity);
    EXPECT_TRUE(block->table.points.empty());
    EXPECT_EQ(block->MaxStep(), 0.1);
}

// MaxStep with the listed parameters; a zero, negative or NaN suggestion puts no bound on the step.
TEST_F(LinkType, StepBoundsFollowTheTimeConstantsAndNeverReachZero) {
    // Types 95, 9 and 10 allow a tenth of T, type 12 a quarter: T = 2 gives 0.5. Type 11 takes the
    // smaller of T / 20 and a tenth of the damping, so T = 2 with damping 0.5 gives min(0.1, 0.05)
    // = 0.05. A negative T counts by its size in type 9, where -2 gives 0.2, but lifts the bound
    // in type 12. Types 7, 8, 20 and 27 answer 0.1; for 27 the parameter is 0.5, which shows the
    // bound does not come from it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        TypeCode code;
        std::vector<double> params;
        double expected;
    } cases[] = {
        {7, {1, 0}, 0.1},
        {8, {1}, 0.1},
        {95, {0.5, 1}, 0.05},
        {9, {-2, 1}, 0.2},
        {9, {0, 1}, kNoStepBound},
        {10, {0.3, 1, 0}, 0.1 * 0.3},
        {10, {0, 1, 0}, kNoStepBound},
        {10, {nan, 1, 0}, kNoStepBound},
        {11, {0.1, 0.05, 1}, 0.1 * 0.05},  // the damping bound, equal to T / 20 here
        {11, {2, 0.5, 1}, 0.05},           // the damping bound below T / 20
        {11, {0.01, 0.7, 1}, 0.01 / 20},   // T / 20 below the damping bound 0.07
        {11, {0.1, 0, 1}, 0.1 / 20},       // no damping bound at all
        {11, {0, 0, 1}, kNoStepBound},
        {12, {2, 1}, 0.5},
        {12, {-1, 1}, kNoStepBound},
        {20, {0.1}, 0.1},
        {27, {0.5}, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " T " << c.params[0]);
        const auto block = MakeParamBlock(c.code);
        for (std::size_t i = 0; i < c.params.size(); ++i) block->params[i] = c.params[i];
        // Allows a few units in the last place, because 0.1 * 0.3 and 0.3 / 10 need not round to
        // the same double.
        EXPECT_DOUBLE_EQ(block->MaxStep(), c.expected);
    }
}

// W(s) after normalisation: compared by value at two points and by degree, which normalising keeps.
TEST_F(LinkType, TransferFunctionsOfTheLinearLinks) {
    struct Case {
        TypeCode code;
        std::vector<double> params;
        std::vector<Real> numerator;  // ascending powers of s
        std::vector<Real> denominator;
    };
    // In type 11, T = 0.1 and damping 0.3 give the denominator 1 + 2 * 0.3 * 0.1 s + 0.1² s²,
    // hence {1, 0.06, 0.01}. Type 9 gives 2 (1 + 0.5 s), hence {2, 1}. Initial conditions do not
    // enter: the 5 of type 7 and the last 1 of type 10 leave no trace. A delay has no rational
    // W(s), so type 12 contributes only its gain of 3.
    const Case cases[] = {
        {7, {2, 5}, {2}, {0, 1}},         {8, {3}, {0, 3}, {1}},
        {95, {0.5, 2}, {0, 2}, {1, 0.5}}, {9, {0.5, 2}, {2, 1}, {1}},
        {10, {0.5, 2, 1}, {2}, {1, 0.5}}, {11, {0.1, 0.3, 1.5}, {1.5}, {1, 0.06, 0.01}},
        {12, {1, 3}, {3}, {1}},           {20, {0.1}, {1}, {1}},  // nonlinear blocks keep W = 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto block = MakeParamBlock(c.code);
        for (std::size_t i = 0; i < c.params.size(); ++i) block->params[i] = c.params[i];
        const RationalFunction w = BlockTransfer(*block, kLeft);
        const RationalFunction expected{{c.numerator}, {c.denominator}};
        // The difference of the degrees equals the difference of the coefficient counts, as the
        // extra one in each count cancels; type 11 gives 1 - 3 = -2. This needs a nonzero last
        // coefficient in each list of the table.
        EXPECT_EQ(w.numerator.Degree() - w.denominator.Degree(),
                  static_cast<int>(c.numerator.size()) - static_cast<int>(c.denominator.size()));
        // Values are compared because the same W(s) can be scaled in many ways: 2 / (1 + 0.5 s)
        // equals 4 / (2 + s). Neither point is a pole of a listed function; those lie at 0, at -2
        // and, for type 11, near -3 ± 9.5i. A new row must keep clear of the two points as well.
        for (const std::complex<Real> s : {std::complex<Real>(0.3L, 0.7L), std::complex<Real>(-2.0L, 5.0L)}) {
            const std::complex<Real> got = EvaluateFraction(w, s);
            const std::complex<Real> want = EvaluateFraction(expected, s);
            EXPECT_NEAR(static_cast<double>(got.real()), static_cast<double>(want.real()), 1e-12);
            EXPECT_NEAR(static_cast<double>(got.imag()), static_cast<double>(want.imag()), 1e-12);
        }
    }
}

TEST_F(LinkType, TransferWithAnInfiniteParameterStaysUnnormalisedForTheAnalysisToRefuse) {
    // An infinite T puts an infinite coefficient in the denominator. BlockTransfer still has to
    // return the fraction, and the refusal shows up as an empty result when that fraction is
    // normalised again.
    auto block = MakeParamBlock(10);
    block->params[0] = std::numeric_limits<double>::infinity();
    const RationalFunction w = BlockTransfer(*block, kLeft);
    EXPECT_FALSE(NormaliseFraction(w).has_value());
}

}  // namespace
}  // namespace mivo::blocktest
