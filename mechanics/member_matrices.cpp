#include "mechanics/member_matrices.h"

namespace kaldex::mechanics {}  // namespace kaldex::mechanics
