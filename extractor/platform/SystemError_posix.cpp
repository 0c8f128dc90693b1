/*
 * Reads, tests and clears errno as the last error.
 */
#include "platform/SystemError.h"

#include <cerrno>
#include <system_error>

namespace platform {

std::string LastSystemErrorText() {
    // Taken once, so that the test and the text see one value.
    const int error = errno;
    return error == 0 ? std::string() : std::generic_category().message(error);
}

bool LastSystemErrorIsFullDisk() { return errno == ENOSPC || errno == EDQUOT; }

void ClearLastSystemError() { errno = 0; }

}  // namespace platform
