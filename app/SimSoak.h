#pragma once

class CommandLine;

// fruitarc-sim soak: plays level after level in one process, as the game
// goes from each level's end to the next, with a finger that holds; prints
// one JSON line with the resident memory at the start, every --report-every
// levels and at the end. Returns the process exit code.
int SimSoak(const CommandLine& args);
