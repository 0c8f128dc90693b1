/*
 * Formats the plural-aware counts and the single end line that extract and restore print on
 * standard error.
 */
#include "Summary.h"

namespace cli {

std::string Counted(std::uint64_t n, const char* one, const char* many) {
    // Only exactly 1 takes the singular, so 0 reads "0 files".
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

void WriteSummary(std::ostream& err, const char* verb, std::uint64_t files, std::uint64_t bytes,
                  const std::string& where, std::uint64_t failed, std::uint64_t leftoversRemoved) {
    err << "extractor-cli: " << verb << ' ' << Counted(files, "file", "files") << ", " << Counted(bytes, "byte", "bytes")
        << " to " << where << "; " << Counted(failed, "item", "items") << " failed";
    // The leftover clause appears only when at least one temporary file was removed.
    if (leftoversRemoved != 0) {
        err << "; removed " << Counted(leftoversRemoved, "temporary file", "temporary files")
            << " left by an interrupted run";
    }
    err << '\n';
}

}  // namespace cli
