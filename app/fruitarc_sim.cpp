// fruitarc-sim: the game without a window, for tests, replays and content
// checks. Each subcommand lives in its own file.
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "SimCareer.h"
#include "SimPlay.h"
#include "SimRun.h"
#include "SimSoak.h"
#include "SimUsage.h"
#include "SimValidate.h"

namespace {
struct Subcommand {
    const char* name;
    int (*run)(const CommandLine&);
};
const Subcommand kSubcommands[] = {
    {"run", SimRun},
    {"play", SimPlay},
    {"validate", SimValidate},
    {"career", SimCareer},
    {"soak", SimSoak},
};
}  // namespace

int main(int argc, char** argv) {
    if (CommandLine::AsksForHelp(argc, argv)) {
        PrintSimUsage(stdout);
        return 0;
    }
    CommandLine args;
    std::string error;
    if (!args.Parse(argc, argv, error, {"json", "trace", "from-splash", "spend", "hold-only"})) return SimUsageError(error);
    for (const Subcommand& sub : kSubcommands)
        if (args.command == sub.name) return sub.run(args);
    return SimUsageError(args.command.empty() ? "no subcommand given" : "unknown subcommand '" + args.command + "'");
}
