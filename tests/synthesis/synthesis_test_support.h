// Shared by the synthesis tests: W(jw) of a contour derived again from a schema's structure, compared
// with a reference at 20 frequencies.
#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "analysis/analysis_context.h"
#include "analysis/contour_transfer.h"
#include "analysis/rational_function.h"
#include "model/part_registry.h"
#include "model/schema.h"

namespace mivo::testing {

using Response = std::function<std::complex<Real>(Real omega)>;

// The frequencies of every comparison: 20 from 0.01 to 100, evenly spaced in lg w.
inline Real ComparisonFrequency(int i) { return std::pow(10.0L, -2.0L + 4.0L * i / 19.0L); }

inline Response ResponseOf(const RationalFunction& w, Real delay = 0.0L) {
    return [w, delay](Real omega) {
        return EvaluateFraction(w, {0.0L, omega}) * std::exp(std::complex<Real>(0.0L, -omega * delay));
    };
}

// Every value within `tolerance` of the reference, relative to the larger of 1 and its magnitude.
inline ::testing::AssertionResult SameResponse(const Response& actual, const Response& expected,
                                               Real tolerance = 1e-9L) {
    for (int i = 0; i < 20; ++i) {
        const Real omega = ComparisonFrequency(i);
        const auto a = actual(omega);
        const auto e = expected(omega);
        if (!(std::abs(a - e) <= tolerance * std::max(1.0L, std::abs(e))))
            return ::testing::AssertionFailure()
                   << "at w = " << static_cast<double>(omega) << ": " << static_cast<double>(a.real()) << "+"
                   << static_cast<double>(a.imag()) << "j, expected " << static_cast<double>(e.real()) << "+"
                   << static_cast<double>(e.imag()) << "j";
    }
    return ::testing::AssertionSuccess();
}

// W(s) and delay from point A to point B, derived from the structure of `schema`; a fault fails.
inline ::testing::AssertionResult DeriveResponse(Schema& schema, Response& response, int start = 0, int end = 1) {
    AnalysisContext context;
    ContourTransfer derived;
    if (const ModelFault fault = DeriveContourTransfer(schema, start, end, context, derived))
        return ::testing::AssertionFailure() << "deriving W(s): " << fault.Describe();
    response = ResponseOf(derived.transfer, derived.delay);
    return ::testing::AssertionSuccess();
}

// A constant generator in the free cell before the chain's input line, so that point A, marked on that
// line, resolves to a block of its own.
inline void FeedChain(Schema& schema) { schema.Put(0, 1, CreatePart(kConstantGeneratorCode)); }

}  // namespace mivo::testing
