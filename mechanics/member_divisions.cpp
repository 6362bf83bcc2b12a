#include "mechanics/member_divisions.h"

namespace kaldex::mechanics {}  // namespace kaldex::mechanics
