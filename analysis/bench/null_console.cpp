/*
 * Ends a request for a key by throwing EndOfInput instead of blocking.
 */
#include "analysis/bench/null_console.h"

#include "common/errors.h"

namespace kaldex {

int NullConsole::read_key() {
    throw EndOfInput();
}

}  // namespace kaldex
