// Writing W(s) as text: polynomials term by term, or a product of factors a*s^2+b*s+1 and tau*s+1.
#include "analysis/transfer_function_text.h"

#include <cmath>
#include <vector>

#include "model/number_text.h"

namespace mivo {

namespace {

// Turns a rational function or its zeros and poles into one line of W(s) text. The polynomial form
// prints coefficients directly, while the factored form sends zeros and poles separately through
// the same root-to-factor routine. That routine hands back a constant next to its text, and the
// caller folds both constants into the printed gain. Terms and factors are appended with their
// joining signs, so the helpers depend on what is already in the string. Values near zero or one
// are matched by absolute tolerances, so the text is a rounded rendering.
std::string Number(Real x) { return FormatNumber(static_cast<double>(x)); }

bool Near(Real x, Real target, Real tolerance) { return std::fabs(x - target) < tolerance; }

bool IsAtOrigin(const Root& r) { return std::fabs(r.real()) < 1e-12L && std::fabs(r.imag()) < 1e-12L; }

bool IsRealRoot(const Root& r) { return std::fabs(r.imag()) < 1e-12L; }

bool AreConjugate(const Root& a, const Root& b) {
    return std::fabs(a.real() - b.real()) < 1e-12L && std::fabs(a.imag() + b.imag()) < 1e-12L;
}

std::string Heading(char startPoint, char endPoint) { return std::string("W") + startPoint + endPoint + "(s)="; }

// Highest power first; negligible terms are left out, and a polynomial without terms is "0".
std::string PolynomialText(const Polynomial& p) {
    std::string text;
    for (int i = p.Degree(); i >= 0; --i) {
        const Real c = p.coefficients[static_cast<std::size_t>(i)];
        if (std::fabs(c) < 1e-12L) continue;
        const bool first = text.empty();
        // The constant term is kept out of the two short forms: a coefficient 1 at power 0 has to
        // print as a number, since there is no s to carry it.
        if (i >= 1 && Near(c, 1.0L, 1e-4L)) {
            text += first ? "s" : "+s";
        } else if (i >= 1 && Near(c, -1.0L, 1e-4L)) {
            text += "-s";
        } else {
            // A negative coefficient brings its own minus sign, so only a positive one after the
            // first term needs a joining "+".
            if (c > 0.0L && !first) text += '+';
            text += Number(c);
            if (i >= 1) text += "*s";
        }
        if (i >= 2) text += "^" + std::to_string(i);
    }
    return text.empty() ? "0" : text;
}

// (a*s^2+b*s+1) for a conjugate pair; `constant` collects |z|^2. An undamped pair has no s term.
std::string PairFactor(const Root& r, const Root& conjugate, Real& constant) {
    // The product of the pair, equal to |z|^2. Dividing s^2 - 2 Re(z) s + |z|^2 by it leaves the
    // constant term 1: roots -1+2j and -1-2j give e = 5, a = 0.2, b = 0.4 and the text
    // "(0.2*s^2+0.4*s+1)*".
    const Real e = r.real() * conjugate.real() - r.imag() * conjugate.imag();
    constant *= e;
    const Real a = 1.0L / e;
    const Real b = -(r.real() + conjugate.real()) / e;
    std::string text = Near(a, 1.0L, 1e-5L) ? "(s^2" : Near(a, -1.0L, 1e-5L) ? "(-s^2" : "(" + Number(a) + "*s^2";
    if (Near(b, 1.0L, 1e-5L)) {
        text += "+s";
    } else if (Near(b, -1.0L, 1e-5L)) {
        text += "-s";
    } else if (std::fabs(b) >= 1e-12L) {
        text += (b > 0.0L ? "+" : "") + Number(b) + "*s";
    }
    return text + "+1)*";
}

// (tau*s+1) for a real root; `constant` collects 1/tau.
std::string RealFactor(const Root& r, Real& constant) {
    // s - r equals (tau*s + 1)/tau, so r = -2 gives tau = 0.5, the factor "(0.5*s+1)*" and a
    // constant multiplied by 2.
    const Real tau = -1.0L / r.real();
    constant /= tau;
    if (Near(tau, 1.0L, 1e-4L)) return "(s+1)*";
    if (Near(tau, -1.0L, 1e-4L)) return "(-s+1)*";
    return "(" + Number(tau) + "*s+1)*";
}

// (s-z) for a complex root without its conjugate; a zero real part is left out.
std::string LoneComplexFactor(const Root& r) {
    std::string text = "(s";
    // The factor subtracts the root, so both signs flip: -2+3j is written "(s+2-j*3)*".
    if (std::fabs(r.real()) >= 1e-12L) text += (r.real() < 0.0L ? "+" : "") + Number(-r.real());
    text += r.imag() >= 0.0L ? "-" : "+";
    text += Near(r.imag(), 1.0L, 1e-4L) ? "j" : "j*" + Number(std::fabs(r.imag()));
    return text + ")*";
}

// Roots at the origin, conjugate pairs, real roots, lone complex roots; `constant` starts at 1 and
// collects what the normalisation of the factors took out.
std::string FactorsText(const std::vector<Root>& roots, Real& constant) {
    constant = 1.0L;
    if (roots.empty()) return "1";
    // Marks the roots already turned into a factor, so that each root is used once across the four
    // passes, repeated values included.
    std::vector<bool> written(roots.size(), false);
    std::string text;

    int atOrigin = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (!IsAtOrigin(roots[i])) continue;
        written[i] = true;
        ++atOrigin;
    }
    if (atOrigin == 1) text += "s*";
    if (atOrigin > 1) text += "s^" + std::to_string(atOrigin) + "*";

    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Real roots must wait for the next pass: two equal ones would satisfy AreConjugate, whose
        // imaginary parts only have to cancel, and be merged into one quadratic.
        if (written[i] || std::fabs(roots[i].imag()) <= 1e-12L) continue;
        for (std::size_t j = i + 1; j < roots.size(); ++j) {
            if (written[j] || !AreConjugate(roots[i], roots[j])) continue;
            written[i] = written[j] = true;
            text += PairFactor(roots[i], roots[j], constant);
            break;
        }
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Roots at the origin are already marked, so the real part RealFactor divides by is at
        // least 1e-12 in size.
        if (written[i] || !IsRealRoot(roots[i])) continue;
        written[i] = true;
        text += RealFactor(roots[i], constant);
    }
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (!written[i]) text += LoneComplexFactor(roots[i]);

    // There was at least one root, and every factor ends in "*", so the text cannot be empty here.
    text.pop_back();  // the last "*"
    return text;
}

}  // namespace

std::string FormatPolynomialForm(char startPoint, char endPoint, const RationalFunction& w, Real delay) {
    std::string text = Heading(startPoint, endPoint);
    if (std::fabs(delay) > 1e-12L) text += "exp(" + Number(-delay) + "*s)*";
    return text + "(" + PolynomialText(w.numerator) + ")/(" + PolynomialText(w.denominator) + ")";
}

std::string FormatFactoredForm(char startPoint, char endPoint, const ZeroPoleForm& zpf, Real delay) {
    Real zeroConstant = 1.0L;
    Real poleConstant = 1.0L;
    const std::string zeros = FactorsText(zpf.zeros, zeroConstant);
    const std::string poles = FactorsText(zpf.poles, poleConstant);
    // Zero constants multiply the gain and pole constants divide it. With gain 2, no zeros and
    // poles -2 and -1, poleConstant is 2, the gain becomes 1 and the fraction reads
    // "1/((0.5*s+1)*(s+1))".
    const Real gain = zpf.gain * zeroConstant / poleConstant;

    std::string text = Heading(startPoint, endPoint);
    // A gain of 1 or -1 can drop its digit because the zeros' text is never empty: without zeros
    // it is "1", which gives "-1/(...)" for -1.
    if (Near(gain, -1.0L, 1e-4L)) {
        text += "-";
    } else if (!Near(gain, 1.0L, 1e-4L)) {
        text += Number(gain) + "*";
    }
    text += zeros;
    if (delay > 1e-12L) text += "*exp(" + Number(-delay) + "*s)";
    return text + "/(" + poles + ")";
}

}  // namespace mivo
