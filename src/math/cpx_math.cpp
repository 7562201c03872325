#include "math/cpx_math.h"

namespace corvane {

// Out of line so the inline division stays small on its hot path.
void throwCpxDivError() { throw CpxDivError(); }

}  // namespace corvane
