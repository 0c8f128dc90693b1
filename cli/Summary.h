// The counts that extract and restore print for people: one plural rule and
// one end line on standard error.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace cli {

// "1 file", "2 files".
std::string Counted(std::uint64_t n, const char* one, const char* many);

// "extractor-cli: VERB N files, B bytes to WHERE; F items failed", followed by
// "; removed R temporary files left by an interrupted run" when R is not 0.
void WriteSummary(std::ostream& err, const char* verb, std::uint64_t files, std::uint64_t bytes,
                  const std::string& where, std::uint64_t failed, std::uint64_t leftoversRemoved = 0);

}  // namespace cli
