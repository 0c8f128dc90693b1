/*
 * Resolves the shared data folder, from EXTRACTOR_SHARED_DIR when set and otherwise from the
 * build-time path, and builds the ZIP corpus paths and the missing-corpus message from it.
 */
#include "TestData.h"

#include <cstdlib>
#include <system_error>

namespace testsupport {

std::filesystem::path SharedDir() {
    if (const char* overridden = std::getenv("EXTRACTOR_SHARED_DIR")) return overridden;
    return EXTRACTOR_SHARED_DIR;
}

std::filesystem::path ZipCorpusFile(std::string_view name) { return SharedDir() / "zip-corpus" / name; }

bool HaveZipCorpus() {
    std::error_code error;
    // The error_code overload returns false for an unreadable path instead of throwing.
    return std::filesystem::is_directory(SharedDir() / "zip-corpus", error);
}

std::string MissingZipCorpusText() {
    return "the shared ZIP corpus is missing: no folder " + (SharedDir() / "zip-corpus").string() +
           " (put the shared folder beside the repository or set EXTRACTOR_SHARED_DIR)";
}

}  // namespace testsupport
