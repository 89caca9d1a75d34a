#pragma once

class CommandLine;

// fruitarc-sim play: one level through the real game scene with a scripted
// finger; prints one JSON line (and with --trace one line per game event
// before it). Returns the process exit code.
int SimPlay(const CommandLine& args);
