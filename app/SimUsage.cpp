/*
 * Holds the help text for all the simulator's commands and the shared way to turn down a bad
 * command line. A command that finds a wrong option returns the result of the error function
 * directly, so the message, the help and the exit code come from one place. The text is written by
 * hand and is not built from the option lists the commands check, so a new option or a changed
 * default has to be entered in both.
 */
#include "SimUsage.h"

#include <cstdio>

// The caller picks the stream, so the same text can go to stdout when help was asked for and to
// stderr after an error.
void PrintSimUsage(std::FILE* to) {
    // The adjacent literals join into one string that is used as the format with no arguments: a
    // percent sign in the text must be doubled, and each line needs its own newline. The defaults
    // named here repeat values set in the commands, such as 600 frames for run, 20 runs for
    // validate, and 100 levels with a report every 1000 for soak. Options explained once at the
    // bottom are shared by several commands, and where their defaults differ, as with --data-dir,
    // the text says so per command.
    std::fprintf(to,
                 "usage: fruitarc-sim run [--frames N] [--seed S] [--data-dir DIR] [--assets DIR] [--from-splash]\n"
                 "                        [--analytics FILE]\n"
                 "       fruitarc-sim play --template N [--seed S] [--policy hold|tap|pulse|smart] [--fps 60]\n"
                 "                         [--trace] [--data-dir DIR] [--assets DIR] [--analytics FILE]\n"
                 "                         [--record FILE] [--start-delay FRAMES]\n"
                 "       fruitarc-sim play --replay FILE [--trace] [--assets DIR]\n"
                 "       fruitarc-sim validate [--template N] [--runs K] [--jobs N] [--json] [--hold-only]\n"
                 "       fruitarc-sim career --levels N [--seed S] [--policy hold|tap|pulse] [--data-dir DIR]\n"
                 "                           [--quit-at end|claim|blend] [--spend] [--assets DIR]\n"
                 "                           [--analytics FILE]\n"
                 "       fruitarc-sim soak [--levels N] [--seed S] [--report-every K] [--data-dir DIR] [--assets DIR]\n"
                 "  run       load the game scene, run N fixed-step frames (default 600), print a JSON summary\n"
                 "  play      play level template N to its end with a scripted finger, print a JSON summary\n"
                 "            (--trace: one JSON line per game event first; --max-frames gives up earlier;\n"
                 "            --record FILE writes a replay: the seed, the content's hash and every input by frame)\n"
                 "            --replay FILE plays a replay from any front end again and prints its summary; exit 1\n"
                 "            when it differs from the recorded one or the replay was made with other content\n"
                 "            (smart: looks ahead, shoots only balls that will come through; needs a fresh save;\n"
                 "            --start-delay: frames from the level showing to the first touch, default frame 30)\n"
                 "  validate  play every template K times (default 20) with the hold policy and K times with the\n"
                 "            smart one, each run starting 0 to 2 s after the level shows (from its seed); print\n"
                 "            wins, mean survival and mean stars of both per template; exit 1 when a template fails\n"
                 "            to load or the hold policy loses a run of it\n"
                 "            (--template N: that template only; --hold-only: no smart runs, about 20 times faster;\n"
                 "            --jobs: threads to play on, default one per core; the lines do not depend on it)\n"
                 "  career    play N levels in a row through their end screens, tapping the real buttons (claim,\n"
                 "            blend then sell, retry); one JSON line per level and a summary (gems in flight plus\n"
                 "            payouts equal the gems gained). --quit-at stops the process like a kill at that moment\n"
                 "            of the first end screen that has it (blend: the first one that offers BLEND). --spend buys\n"
                 "            random skins on the customise screen before a level whenever the balance covers one\n"
                 "  soak      play N levels (default 100) one after another in one process with a holding finger;\n"
                 "            print the resident memory (rss_kb) at the start, every K levels (default 1000), the end\n"
                 "  --analytics  append the kit's reports to FILE as JSON lines (event, level, score, time)\n"
                 "  --from-splash  start at the splash scene, as the apps do, instead of the game scene\n"
                 "  --seed    seeds every random generator (default: from the clock)\n"
                 "  --data-dir  folder of the save file prefs.json (run: default the per-user data folder;\n"
                 "            play, career: default a fresh save in memory, so the same seed gives the same lines)\n"
                 "  --assets  content folder (default: the source tree's assets/)\n"
                 "  --help, -h  print this text and exit\n");
}

// Meant to be returned straight from a command, before it has booted anything or printed a result.
int SimUsageError(const std::string& error) {
    // An empty error prints the usage alone. The message is passed as an argument and not as the
    // format, so a percent sign typed on the command line prints as it is.
    if (!error.empty()) std::fprintf(stderr, "fruitarc-sim: %s\n", error.c_str());
    // Goes to stderr, so a script reading JSON lines from stdout gets no help text mixed in.
    PrintSimUsage(stderr);
    // Differs from the 1 that commands return when a boot or a run fails, so a calling script can
    // tell a mistyped option from a failed simulation.
    return 2;
}
