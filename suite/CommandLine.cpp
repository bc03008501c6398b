/*
 * Splits a command line into arguments. Each run of characters at or below space separates two
 * arguments, and each double quote switches a quoted state in which such characters are kept.
 */
#include "suite/CommandLine.h"

namespace suite {

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    size_t i = 0;
    while (true) {
        // Every control character counts as a blank, as in the programs' original runtime.
        while (i < commandLine.size() && static_cast<unsigned char>(commandLine[i]) <= ' ') ++i;
        if (i >= commandLine.size()) break;
        std::string argument;
        bool quoted = false;
        for (; i < commandLine.size(); ++i) {
            const char c = commandLine[i];
            if (c == '"') {
                // A quote inside an argument only toggles the state, so a"b c"d becomes the single
                // argument ab cd.
                quoted = !quoted;
            } else if (!quoted && static_cast<unsigned char>(c) <= ' ') {
                break;
            } else {
                argument += c;
            }
        }
        // An argument made only of quotes, such as "", is kept as an empty string.
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace suite
