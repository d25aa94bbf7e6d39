// The floating-point library of the DEC kit on the PDP-11 emulator: FADD/FSUB/FMUL/FDIV trap on a CPU
// without FIS, and the library's handler computes them in the assembler's packed format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "memory_sources.h"
#include "packed_real.h"
#include "simh_runner.h"

namespace tandor {
namespace {

using testing::PackedReal;

// Checks a floating-point library by running it on an emulated CPU and comparing its results with
// arithmetic done in double. Each case is packed into a five-word record and deposited in memory
// beside an assembled driver, which applies one operation per record and overwrites y in place.
// After the halt the records are examined and unpacked again. One test allows a rounding
// tolerance, another compares exact bits at the edges of the range. The packing helpers are
// checked first, since the other tests rely on them.
TEST(PackedReal, WordsAgreeWithTheAssemblersLiterals) {
    const struct {
        double value;
        uint16_t first, second;
    } kKnown[] = {{1.5, 0037600, 0}, {0.1, 0035631, 0114632}, {-2.0, 0140000, 0}, {100.0, 0042620, 0}};
    for (const auto& known : kKnown) {
        SCOPED_TRACE(known.value);
        const auto packed = testing::packReal(known.value);
        ASSERT_TRUE(packed);
        EXPECT_EQ(packed->first, known.first);
        EXPECT_EQ(packed->second, known.second);
        EXPECT_EQ(testing::unpackReal(*packed), static_cast<float>(known.value));
    }
    EXPECT_EQ(testing::unpackReal({0, 0}), 0.0);
}

// The numbers are part of the driver's protocol: it branches on 0, 1 and 2 and treats anything
// else as a division. Reordering the enumerators would run the wrong instruction.
enum Operation : uint16_t { kAdd, kSubtract, kMultiply, kDivide };

// Mind the order for subtraction and division: {kDivide, 3.0, 1.0} computes 1/3, not 3.
struct Case {
    Operation operation;
    double x;  // the scratch operand at (R4)
    double y;  // the destination at 4(R4): y := y op x
};

// This address and the count's address are repeated as literals in the driver (#100000o and
// @#77000o) and must change together with it. The driver's stack starts at 40000 octal and grows
// down, away from both.
constexpr uint16_t kCases = 0100000;
constexpr uint16_t kCaseCount = 077000;
constexpr PackedReal kLargest{0077777, 0177777};
constexpr PackedReal kLargestNegative{0177777, 0177777};

// Each record: the operation, x and y; the program applies FADD..FDIV R4 to each in turn.
const char* const kDriver = R"(
	.dsm
	.srcdst
Start:	MOV	#40000o,R6
	JSR	R7,FPInit
	MOV	#100000o,R3
	MOV	@#77000o,R5
Next:	MOV	(R3)+,R0
	MOV	R3,R4
	ADD	#8,R3
	TST	R0
	BEQ	DoAdd
	CMP	R0,#1
	BEQ	DoSub
	CMP	R0,#2
	BEQ	DoMul
	FDIV	R4
	BR	Done
DoAdd:	FADD	R4
	BR	Done
DoSub:	FSUB	R4
	BR	Done
DoMul:	FMUL	R4
Done:	DEC	R5
	BNE	Next
	HALT
	.include	MathLib.tdr
	END
)";

// A file that cannot be opened yields an empty string; no error is raised here.
std::string ReadKitFile(const std::string& name) {
    std::ifstream file(std::string(MIVO_KIT_DEC_DIR) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Takes only the operation from the case. The operands come separately, because the caller passes
// them as rounded by the packed format, so that packing error is not charged to the library.
double Exact(const Case& c, double x, double y) {
    switch (c.operation) {
    case kAdd: return y + x;
    case kSubtract: return y - x;
    case kMultiply: return y * x;
    case kDivide: return y / x;
    }
    return 0;
}

// Runs the cases on the emulator and returns each case's y afterwards.
std::vector<PackedReal> RunCases(const std::vector<Case>& cases) {
    const testing::Assembly program = testing::assemble(kDriver, {{"MathLib.tdr", ReadKitFile("MathLib.tdr")}});
    EXPECT_TRUE(program.ok) << "code " << program.failure.error << " at line " << program.failure.line;
    // ASSERT macros cannot be used in a function that returns a value. The empty result makes the
    // callers' size check fail instead.
    if (!program.ok) return {};
    std::vector<uint16_t> records;
    for (const Case& c : cases) {
        const auto x = testing::packReal(c.x);
        const auto y = testing::packReal(c.y);
        EXPECT_TRUE(x && y) << c.x << " " << c.y;
        // Ten bytes per record: the operation at offset 0, x at 2 and y at 6. The driver steps R3
        // by 2 and then by 8 to cover the same distance.
        records.insert(records.end(), {c.operation, x->first, x->second, y->first, y->second});
    }
    // Without the FIS option the four instructions trap, which is what brings the library's
    // handler into play.
    std::string script = "set cpu 11/40\nset cpu nofis\n";
    script += testing::depositCommands(program.image, program.loadAddress);
    script += testing::depositWords(records, kCases);
    script += testing::depositWords({static_cast<uint16_t>(cases.size())}, kCaseCount);
    // R1 and R2 carry marks that the handler must give back untouched.
    script += "deposit R1 12345\ndeposit R2 54321\ndeposit PC 400\nstep 20000000\n";
    script += "echo ==registers==\nexamine R1\nexamine R2\nexamine R3\nexamine R4\nexamine R5\n";
    script += "echo ==results==\nexamine " + testing::simhOctal(kCases) + "-" +
              testing::simhOctal(kCases + 10 * cases.size() - 2) + "\n";
    const testing::SimhRun run = testing::runSimh(script);
    EXPECT_TRUE(run.started) << run.output;
    EXPECT_NE(run.output.find("HALT instruction"), std::string::npos) << run.output;
    const std::string registers = testing::sectionOf(run.output, "registers");
    // Where the loop must leave its registers: R3 just past the last record, R4 still on that
    // record's x, R5 counted down to 0. A handler that disturbed any of them would be caught here.
    const uint32_t lastRecord = kCases + 10 * (cases.size() - 1);
    const struct {
        const char* name;
        uint32_t value;
    } kRegisters[] = {{"R1", 012345}, {"R2", 054321}, {"R3", lastRecord + 10}, {"R4", lastRecord + 2}, {"R5", 0}};
    for (const auto& expected : kRegisters) {
        char shown[32];
        // Matches the emulator's register lines, with a tab and six octal digits, as in R1, a
        // colon, a tab and 012345.
        std::snprintf(shown, sizeof shown, "%s:\t%06o", expected.name, expected.value);
        EXPECT_NE(registers.find(shown), std::string::npos) << shown << " in\n" << registers;
    }
    const auto words = testing::examinedWords(testing::sectionOf(run.output, "results"));
    std::vector<PackedReal> results;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        // Offset 6 skips the operation and x. A word missing from the output counts as 0, so there
        // is one result per case.
        const uint32_t y = kCases + 10 * k + 6;
        results.push_back(
            {words.count(y) ? words.at(y) : uint16_t{0}, words.count(y + 2) ? words.at(y + 2) : uint16_t{0}});
    }
    return results;
}

TEST(KitMathLib, ArithmeticFollowsTheExactResultWithinTheFormatsPrecision) {
    std::vector<Case> cases = {
        {kAdd, 1.5, 2.25},      {kSubtract, 0.1, 0.3},   {kMultiply, -2.0, 0.1},  {kDivide, 3.0, 1.0},
        {kDivide, -7.0, 22.0},  {kAdd, -1.0, 1.0000001}, {kSubtract, 1.0, 1e-7},  {kAdd, 1e-9, 1.0},
        {kMultiply, 1e-5, 1e5}, {kDivide, 1e-5, 1e5},    {kSubtract, -2.5, -2.5}, {kAdd, 0.0, -3.75},
        {kSubtract, 0.0, 4.0},  {kSubtract, 4.0, 0.0},   {kMultiply, 0.0, 5.0},   {kDivide, 5.0, 0.0},
    };
    // The constant seed repeats the same engine sequence on every run, so a failing case number
    // can be looked up again.
    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0), decade(-6, 6);
    // Magnitudes run from 1e-6 to 1e6, so products and quotients stay within about 1e-12 to 1e12,
    // well inside the format's range. Saturation and underflow are left to the edge test.
    auto draw = [&] { return (random() & 1 ? -1 : 1) * mantissa(random) * std::pow(10.0, std::floor(decade(random))); };
    for (int k = 0; k < 400; ++k) cases.push_back({static_cast<Operation>(k % 4), draw(), draw()});
    const std::vector<PackedReal> results = RunCases(cases);
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        // The expected value starts from what the program really received: 0.1, for instance, has
        // already been rounded to a single.
        const double x = testing::unpackReal(*testing::packReal(c.x));
        const double y = testing::unpackReal(*testing::packReal(c.y));
        const double exact = Exact(c, x, y);
        const double got = testing::unpackReal(results[k]);
        // 25 significant bits, rounded: half a unit of the last bit, and a little for the guard bits.
        EXPECT_NEAR(got, exact, std::ldexp(std::fabs(exact), -24))
            << "case " << k << ": " << y << " op" << c.operation << " " << x;
    }
}

TEST(KitMathLib, ZerosAndTheEdgesOfTheExponentRange) {
    // The operands themselves all fit the format; only the results leave it. 1e18 times 1e18 is
    // 1e36, above the limit near 1.8e19, and 1e-18 squared lies below the smallest exponent.
    const struct {
        Case operation;
        PackedReal expected;
    } kEdges[] = {
        {{kSubtract, -2.5, -2.5}, {0, 0}},  // an exact difference of zero is all zero bits
        {{kAdd, 0.0, 0.0}, {0, 0}},
        {{kMultiply, 0.0, -5.0}, {0, 0}},
        {{kDivide, 5.0, 0.0}, {0, 0}},
        {{kMultiply, 1e18, 1e18}, kLargest},  // overflow saturates with the sign
        {{kMultiply, -1e18, 1e18}, kLargestNegative},
        {{kDivide, 1e-18, 1e18}, kLargest},
        {{kDivide, 0.0, 1.0}, kLargest},  // division by zero: the largest value
        {{kDivide, 0.0, -3.0}, kLargestNegative},
        {{kMultiply, 1e-18, 1e-18}, {0, 0}},  // underflow flushes to zero
        {{kAdd, 1.5, 0.0}, {0037600, 0}},     // 0 + x is x
    };
    std::vector<Case> cases;
    for (const auto& edge : kEdges) cases.push_back(edge.operation);
    const std::vector<PackedReal> results = RunCases(cases);
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        // Raw words are compared because unpackReal reads every pattern with exponent 0 as zero
        // and would hide a stray sign or fraction bit.
        EXPECT_EQ(results[k].first, kEdges[k].expected.first) << "case " << k;
        EXPECT_EQ(results[k].second, kEdges[k].expected.second) << "case " << k;
    }
}

}  // namespace
}  // namespace tandor
