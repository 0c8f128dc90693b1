// Where the tests find data that is not built by the tests themselves.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testsupport {

// The shared folder beside the repository (it holds zip-corpus/).
std::filesystem::path SharedDir();
std::filesystem::path ZipCorpusFile(std::string_view name);

// A clone without the shared folder still runs every other test: the corpus
// tests skip themselves, naming the folder they looked for.
bool HaveZipCorpus();
std::string MissingZipCorpusText();

}  // namespace testsupport

// Skips the current test (in its body or its fixture's SetUp) when the shared ZIP corpus is missing.
#define SKIP_WITHOUT_ZIP_CORPUS()                                                   \
    if (!testsupport::HaveZipCorpus()) GTEST_SKIP() << testsupport::MissingZipCorpusText()
