#pragma once

class CommandLine;

// fruitarc-sim validate: plays every level template K times with the hold
// policy and prints win rate and mean survival per template; fails when a
// template does not load or is never won. --jobs N plays on N threads
// (default one per core); the lines are the same for every N. Returns the
// process exit code.
int SimValidate(const CommandLine& args);
