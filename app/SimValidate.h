#pragma once

class CommandLine;

// fruitarc-sim validate: plays every level template K times with the hold
// policy and K times with the smart one, each run starting 0 to 2 s after
// the level shows (drawn from its seed), and prints per template the wins,
// mean survival and mean stars of each; fails when a template does not load
// or the hold policy loses a run of it. --jobs N plays on N threads
// (default one per core); the lines are the same for every N. Returns the
// process exit code.
int SimValidate(const CommandLine& args);
