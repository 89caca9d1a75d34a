#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Arguments of an entry point: a subcommand word followed by options. Every
// option takes one value ("--frames 600" or "--frames=600"), except the
// switches named to Parse, which stand alone ("--json"); each subcommand
// says which options it knows, and anything else is an error.
class CommandLine {
public:
    std::string command;  // "" when none was given

    // Splits argv after the program name. Fails on a word that is not an
    // option, an option without its value, or an option given twice.
    bool Parse(int argc, const char* const* argv, std::string& error,
               const std::vector<std::string_view>& switches = {});
    // True when any argument after the program name is "--help" or "-h":
    // checked before parsing, so asking for help never reads as an error.
    static bool AsksForHelp(int argc, const char* const* argv);
    // Fails (naming it) on the first option that is not in `known`.
    bool CheckKnown(const std::vector<std::string_view>& known, std::string& error) const;

    bool Has(std::string_view name) const { return options_.find(name) != options_.end(); }
    std::string Get(std::string_view name, std::string fallback = {}) const;
    // Reads a whole non-negative number; keeps `out` and returns true when
    // the option is absent.
    bool GetUnsigned(std::string_view name, uint64_t& out, std::string& error) const;

private:
    std::map<std::string, std::string, std::less<>> options_;
};
