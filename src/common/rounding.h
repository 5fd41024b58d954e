// Rounding to the nearest integer with a half going to the even neighbour, the way the device's figures
// round.
#pragma once

namespace tc {

// 0.5 gives 0, 1.5 and 2.5 give 2, -2.5 gives -2; independent of the floating-point rounding mode.
long long RoundHalfEven(double x);

} // namespace tc
