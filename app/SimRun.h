#pragma once

class CommandLine;

// fruitarc-sim run: loads the game scene, runs a number of fixed-step frames
// and prints a one-line JSON summary. Returns the process exit code.
int SimRun(const CommandLine& args);
