// Running extractor-cli in the test process, with the output captured.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Cli.h"
#include "Json.h"

namespace clitest {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome RunCli(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    cli::Console console{out, err};
    const int status = cli::Run(arguments, console);
    return {status, out.str(), err.str()};
}

// The JSON string literal (with its quotes) that the command line writes for a byte string.
inline std::string JsonString(std::string_view bytes) { return cli::JsonDocumentText(cli::JsonText(bytes)); }

}  // namespace clitest
