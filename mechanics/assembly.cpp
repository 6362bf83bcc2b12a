#include "mechanics/assembly.h"

namespace kaldex::mechanics {}  // namespace kaldex::mechanics
