/*
 * Swaps descriptors 0 and 1 for /dev/null, and puts the saved copies back on destruction.
 */
#include "kaldex/quiet_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

namespace kaldex::cli {

QuietTerminal::QuietTerminal() {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return;
    // Text still buffered here would otherwise be flushed into /dev/null later.
    std::fflush(stdout);
    for (int fd : {0, 1}) {
        saved_[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        ::dup2(null, fd);
    }
    ::close(null);
}

QuietTerminal::~QuietTerminal() {
    for (int fd : {0, 1}) {
        if (saved_[fd] < 0) continue;
        ::dup2(saved_[fd], fd);
        ::close(saved_[fd]);
    }
}

}  // namespace kaldex::cli
