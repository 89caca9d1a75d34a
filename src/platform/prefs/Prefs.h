#pragma once
#include <string_view>

// The running engine's preferences store, as game code reads and writes it.
struct Prefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};
