#pragma once
#include <functional>
#include <string>

class Node;

// A recipe for a node tree. Instantiating runs `build` on a fresh root node;
// the builder adds children and components and wires their references. The
// components' Awake and OnEnable run after the whole tree is built.
struct Template {
    std::string name;
    std::function<void(Node& root)> build;

    explicit operator bool() const { return bool(build); }
};
