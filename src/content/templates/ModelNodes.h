#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Node;
struct ProceduralModel;

// A procedural model turned into nodes: one node per part under `root`, with
// the part's pivot and, when it has a mesh, a MeshRenderer with the part's
// material. Meshes are generated once per model key and shared by every
// instance.
class ModelNodes {
public:
    // Builds the model cached under `key` (made by `make` on first use).
    ModelNodes(Node& root, const std::string& key, const std::function<ProceduralModel()>& make);

    // The node of a part; asserts in debug builds when the part is missing.
    Node& operator[](std::string_view part) const;
    Node* Find(std::string_view part) const;

    // Drops the cached meshes (tests).
    static void ClearCache();

private:
    std::vector<std::pair<std::string, Node*>> nodes_;
};
