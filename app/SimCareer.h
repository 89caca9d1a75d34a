#pragma once

class CommandLine;

// fruitarc-sim career: plays levels in a row through the real game scene
// and its end screens with a scripted finger that taps the real buttons;
// prints one JSON line per level and a summary. Returns the exit code.
int SimCareer(const CommandLine& args);
