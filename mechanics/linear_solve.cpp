#include "mechanics/linear_solve.h"

namespace kaldex::mechanics {}  // namespace kaldex::mechanics
