#pragma once
#include <any>
#include <span>
#include <type_traits>
#include <utility>

#include "common/Vec3.h"
#include "content/ContentFields.h"

class Node;
struct LevelPieceKind;

// One piece of a level: a placed object (basket, spring, spring array,
// finish) or an obstacle, with its place under the level root and its
// authored fields. `kind` is its row of the piece table below; `params` holds
// that kind's params struct (BasketParams, RotatorParams, ...).
struct LevelPiece {
    std::any params;
    Vec3 position;
    Vec3 rotation;  // Euler degrees of the piece's node (rotators: the start orientation)
    const LevelPieceKind* kind = nullptr;

    const char* TemplateName() const;
    // The params if they are a P, else null.
    template <class P>
    const P* As() const {
        return std::any_cast<P>(&params);
    }
    template <class P>
    bool Is() const {
        return As<P>() != nullptr;
    }
};

// A row of the piece table: everything the level file and the level
// template know about one kind. The loader looks the entry's "template" up
// by name, `read` fills the piece's params from the entry's fields (its
// position and rotation are read already) and `build` makes the object under
// the piece's node (placed and turned already). A kind's row sits beside its
// template, so that reading, params and recipe of a kind are in one file.
struct LevelPieceKind {
    const char* name;
    bool (*read)(ContentFields& f, LevelPiece& piece);
    void (*build)(Node& node, const LevelPiece& piece);
};

inline const char* LevelPiece::TemplateName() const { return kind ? kind->name : ""; }

// The row of params type P from its reader and its builder. The reader is
// `bool Read(ContentFields&, P&)`, or `bool Read(ContentFields&, P&, Vec3 rotation)`
// for a kind that keeps the entry's rotation in its params; the builder is
// `void Build(Node&, const P&)`.
template <class P, auto Read, auto Build>
constexpr LevelPieceKind LevelPieceRow(const char* name) {
    return {name,
            [](ContentFields& f, LevelPiece& piece) {
                P p;
                bool ok;
                if constexpr (std::is_invocable_v<decltype(Read), ContentFields&, P&, Vec3>)
                    ok = Read(f, p, piece.rotation);
                else
                    ok = Read(f, p);
                piece.params = std::move(p);
                return ok;
            },
            [](Node& node, const LevelPiece& piece) { Build(node, *piece.As<P>()); }};
}

// The table, in the two lists of a level file and in the order its messages
// name them. The rows are defined with the templates:
// content/templates/PlacedObjectTemplates.cpp and ObstacleTemplates.cpp.
namespace LevelPieces {
std::span<const LevelPieceKind> PlacedObjects();
std::span<const LevelPieceKind> Obstacles();
}  // namespace LevelPieces

// The range of every number of a level file (docs/content.md lists them):
// wide around what the shipped levels use, narrow enough that nothing built
// from a level (the floor, a bar's stripes, a tween) grows without bound.
namespace LevelRanges {
inline constexpr ContentRange kCoordinate{-1000, 1000};  // positions, reference points, gem markers
inline constexpr ContentRange kRotation{-360, 360};      // Euler degrees, the meter's angles
inline constexpr ContentRange kLine{-10, 10};
inline constexpr ContentRange kDelay{0, 60};  // seconds
inline constexpr ContentRange kLandingRadius{0, 10};
inline constexpr ContentRange kLandingAddY{-10, 10};
inline constexpr ContentRange kRadial{1, 2};
inline constexpr ContentRange kPads{2, 4};
inline constexpr ContentRange kPercent{0, 1};
inline constexpr ContentRange kCupDepth{0, 10};
inline constexpr ContentRange kDegreesPerSecond{-3600, 3600};
inline constexpr ContentRange kBarLength{0.05f, 10};
inline constexpr ContentRange kOffsetDegrees{-180, 180};
inline constexpr ContentRange kRadiansPerSecond{-100, 100};
inline constexpr ContentRange kArcAngle{-90, 90};
inline constexpr ContentRange kSegments{1, 8};
inline constexpr ContentRange kPhaseSeconds{0.01f, 60};
inline constexpr ContentRange kHalfWidth{0, 10};
}  // namespace LevelRanges
