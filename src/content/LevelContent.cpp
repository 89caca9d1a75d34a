/*
 * Reads level files into LevelContent: the placed objects, the obstacles and the gems, in the
 * order they are written. LoadAll walks the numbered files and calls Load for each; Load and Parse
 * reset the level, record its file name and let FromJson fill it. ReadPiece handles the fields
 * shared by all pieces and leaves the rest to the reader of the piece's kind. CheckOrder runs
 * last, because its rules concern the sequence as a whole.
 */
#include "content/LevelContent.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <span>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/ContentFields.h"
#include "content/templates/ObjectParams.h"

using Json = nlohmann::json;

namespace {

constexpr size_t kMaxObjects = 100, kMaxObstacles = 100, kMaxGems = 1000;

// The result points into the table behind the span, and LevelPiece::kind keeps that pointer, so
// the table must outlive the levels read with it.
const LevelPieceKind* FindKind(std::span<const LevelPieceKind> kinds, const std::string& name) {
    for (const LevelPieceKind& kind : kinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

// "Basket, Spring, ...": the names a list takes, for a message.
std::string KindNames(std::span<const LevelPieceKind> kinds) {
    std::string list;
    for (const LevelPieceKind& kind : kinds) list += (list.empty() ? "" : ", ") + std::string(kind.name);
    return list;
}

// One entry of "objects" or "obstacles", whose kinds are `kinds`.
bool ReadPiece(const Json& entry, const std::string& file, const std::string& path,
               std::span<const LevelPieceKind> kinds, LevelPiece& out, std::string& error) {
    if (!ContentFields::IsObject(entry, file, path, error)) return false;
    ContentFields f(entry, file, path, error);
    std::string name;
    if (!f.String("template", name)) return false;
    // String keeps `name` empty when the key is absent, so this one test covers both an absent and
    // an empty template.
    if (name.empty()) return f.Fail("template", "missing");
    if (!f.Vector("position", out.position, LevelRanges::kCoordinate) ||
        !f.Vector("rotation", out.rotation, LevelRanges::kRotation))
        return false;
    out.kind = FindKind(kinds, name);
    if (!out.kind) return f.Fail("template", ContentFields::Quote(name) + " is not one of " + KindNames(kinds));
    // The kind's reader takes its own fields from the same `f`, so Done can only follow it; before
    // that, those fields would count as unknown.
    return out.kind->read(f, out) && f.Done();
}

// The order rules the level builder relies on: a basket first, a spring
// never first or last, the finish (if any) last, a basket or the finish last.
bool CheckOrder(const LevelContent& level, std::string& error) {
    const auto& objs = level.objects;
    auto fail = [&](size_t i, const std::string& what) {
        error = level.file + ": objects[" + std::to_string(i) + "].template: " + what;
        return false;
    };
    // Comes first because the checks below use objs[0] and objs.back(). It also catches an empty
    // "objects" list, which FromJson lets through.
    if (objs.size() < 2) {
        error = level.file + ": objects: a level needs at least two placed objects";
        return false;
    }
    if (!objs[0].Is<BasketParams>()) return fail(0, "the first object must be a Basket");
    // Visits only the inner objects: with four of them, indices 1 and 2. A Finish at index 0 has
    // already failed the Basket test, and one at the end is allowed.
    for (size_t i = 1; i + 1 < objs.size(); ++i)
        if (objs[i].Is<FinishParams>()) return fail(i, "a Finish must be the last object");
    const LevelPiece& last = objs.back();
    if (!last.Is<BasketParams>() && !last.Is<FinishParams>())
        return fail(objs.size() - 1, "the last object must be a Basket or the Finish");
    return true;
}

bool FromJson(const Json& doc, LevelContent& out, std::string& error) {
    const std::string& file = out.file;
    ContentFields top(doc, file, "", error);
    if (!top.String("name", out.name)) return false;
    const char* lists[] = {"objects", "obstacles"};
    for (const char* list : lists) {
        const Json* arr = top.Find(list);
        // Compares pointers, not text, which works because `list` is a copy of an element of
        // `lists`. It is true for "objects", the list that must be present; an absent "obstacles"
        // is skipped.
        const bool placed = list == lists[0];
        if (!arr) {
            if (placed) return top.Fail(list, "missing");
            continue;
        }
        if (!arr->is_array()) return top.Fail(list, "expected a list");
        if (!top.Counted(list, *arr, placed ? kMaxObjects : kMaxObstacles)) return false;
        auto& into = placed ? out.objects : out.obstacles;
        const auto kinds = placed ? LevelPieces::PlacedObjects() : LevelPieces::Obstacles();
        for (size_t i = 0; i < arr->size(); ++i) {
            LevelPiece piece;
            const std::string path = std::string(list) + "[" + std::to_string(i) + "]";
            if (!ReadPiece((*arr)[i], file, path, kinds, piece, error)) return false;
            into.push_back(std::move(piece));
        }
    }
    if (const Json* gems = top.Find("gems")) {
        if (!gems->is_array()) return top.Fail("gems", "expected a list of [x, y, z]");
        if (!top.Counted("gems", *gems, kMaxGems)) return false;
        for (size_t i = 0; i < gems->size(); ++i) {
            Vec3 p;
            if (!top.ReadVector((*gems)[i], "gems[" + std::to_string(i) + "]", p, LevelRanges::kCoordinate)) return false;
            out.gems.push_back(p);
        }
    }
    return top.Done() && CheckOrder(out, error);
}

}  // namespace

namespace LevelContentLoader {

bool Parse(const std::string& text, const std::string& file, LevelContent& out, std::string& error) {
    // FromJson appends to the lists and takes the file name from `out`, so the reset and the name
    // must come before it. After a failure `out` may hold part of a level; use it only when the
    // result is true.
    out = LevelContent{};
    out.file = file;
    return ParseContent(text, file, error, [&](const Json& doc, const std::string&) { return FromJson(doc, out, error); });
}

bool Load(const std::string& path, LevelContent& out, std::string& error) {
    out = LevelContent{};
    out.file = path;
    return LoadContent(path, error, [&](const Json& doc, const std::string&) { return FromJson(doc, out, error); });
}

std::string LevelPath(const std::string& assetsDir, int index) {
    char name[32];
    // Two digits are a minimum width: 7 gives "levels/07.json" and 100 gives "levels/100.json".
    // The longest int needs 24 characters with the terminator, so the buffer suffices.
    std::snprintf(name, sizeof name, "levels/%02d.json", index);
    return ContentPath(assetsDir, name);
}

bool LoadAll(const std::string& assetsDir, std::vector<LevelContent>& out, std::string& error) {
    out.clear();
    for (int i = 0;; ++i) {
        const std::string path = LevelPath(assetsDir, i);
        // Only asks whether the file is there; LoadContent is the one read.
        std::error_code ec;
        // The first gap ends the walk: with 00, 01 and 03 present, two levels are loaded and 03 is
        // not looked at. Positions in `out` therefore equal file numbers. The error_code form
        // returns false instead of throwing when the lookup fails.
        if (!std::filesystem::exists(path, ec)) break;
        LevelContent level;
        if (!Load(path, level, error)) return false;
        out.push_back(std::move(level));
    }
    if (out.empty()) {
        error = assetsDir + "/levels: no level files (00.json, 01.json, ...)";
        return false;
    }
    return true;
}

}  // namespace LevelContentLoader
