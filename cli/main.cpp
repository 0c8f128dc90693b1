// extractor-cli: restores backups from the command line.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"
#include "platform/Console.h"

int main(int argc, char** argv) {
    std::setlocale(LC_TIME, "");  // dates in index files follow the user's locale
    // Listings of millions of lines into a file or a pipe: written in large
    // blocks, not a system call (under Wine, a server round trip) a line.
    if (!platform::StandardOutputIsTerminal()) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    cli::Console console{std::cout, std::cerr};
    const int status = cli::Run(arguments, console);
    std::cout.flush();
    return std::cout ? status : cli::kExitError;
}
