#pragma once

class MeshRenderer;

// One star beside the finish meter; its renderer's material shows whether
// it is lit.
struct FinishStar {
    MeshRenderer* mr = nullptr;
};
