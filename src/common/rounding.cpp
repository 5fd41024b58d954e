#include "common/rounding.h"

#include <cmath>

namespace tc {

long long RoundHalfEven(double x) {
    double whole = std::floor(x);
    const double rest = x - whole; // exact, or (for small negatives) rounded without crossing the half
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<long long>(whole);
}

} // namespace tc
