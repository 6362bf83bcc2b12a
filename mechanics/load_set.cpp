#include "mechanics/load_set.h"

namespace kaldex::mechanics {}  // namespace kaldex::mechanics
