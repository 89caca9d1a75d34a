#pragma once
#include <string>

// A fingerprint of a content folder: 16 hex digits of a 64-bit FNV-1a hash
// over every regular file in it (its path relative to the folder, its size
// and its bytes, in path order). A replay carries the hash of the content
// it was recorded with, since other levels or tuning would play another
// game. Empty with `error` when the folder cannot be read.
std::string ContentHash(const std::string& folder, std::string& error);
