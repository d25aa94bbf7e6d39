// The two one-line texts of a contour's W(s): the polynomial form and the factored form.
#pragma once

#include <string>

#include "analysis/rational_function.h"
#include "analysis/zero_pole_form.h"

namespace mivo {

// "W" + start + end + "(s)=" [+ "exp(-T*s)*"] + "(" numerator ")/(" denominator ")", the polynomials
// written from the highest power down, e.g. "WAB(s)=(1)/(0.5*s^2+1.5*s+1)".
std::string FormatPolynomialForm(char startPoint, char endPoint, const RationalFunction& w, Real delay);

// "W" + start + end + "(s)=" gain + zero factors [+ "*exp(-T*s)"] + "/(" pole factors ")", every factor
// normalised to a constant term 1, e.g. "WAB(s)=1/((s+1)*(0.5*s+1))".
std::string FormatFactoredForm(char startPoint, char endPoint, const ZeroPoleForm& zpf, Real delay);

}  // namespace mivo
