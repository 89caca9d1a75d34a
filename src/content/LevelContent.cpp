#include "content/LevelContent.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/ContentFields.h"

using Json = nlohmann::json;

namespace {

const EnumName<Spring::SpringType> kSpringTypes[] = {
    {"Custom", Spring::SpringType::Custom},
    {"StaticHorizontal", Spring::SpringType::StaticHorizontal},
    {"StaticRadial", Spring::SpringType::StaticRadial},
    {"MoveHorizontal", Spring::SpringType::MoveHorizontal},
    {"MoveVertical", Spring::SpringType::MoveVertical},
    {"MoveRadialVertical", Spring::SpringType::MoveRadialVertical},
    {"MoveRadialHorizontal", Spring::SpringType::MoveRadialHorizontal},
    {"MoveAlong", Spring::SpringType::MoveAlong},
};
const EnumName<Basket::BasketType> kBasketTypes[] = {
    {"StaticHorizontal", Basket::BasketType::StaticHorizontal},
    {"MoveHorizontal", Basket::BasketType::MoveHorizontal},
    {"MoveRadialHorizontal", Basket::BasketType::MoveRadialHorizontal},
};
const EnumName<Rotator::RotationType> kRotationTypes[] = {
    {"Infinite", Rotator::RotationType::Infinite},     {"Balance90", Rotator::RotationType::Balance90},
    {"Balance180", Rotator::RotationType::Balance180}, {"Balance360", Rotator::RotationType::Balance360},
    {"Cycle90", Rotator::RotationType::Cycle90},       {"Cycle90_180", Rotator::RotationType::Cycle90_180},
    {"Cycle120", Rotator::RotationType::Cycle120},     {"Cycle180", Rotator::RotationType::Cycle180},
    {"Cycle180_360", Rotator::RotationType::Cycle180_360}, {"Cycle360", Rotator::RotationType::Cycle360},
};
const EnumName<Rotator::RotationSide> kRotationSides[] = {
    {"Clockwise", Rotator::RotationSide::Clockwise},
    {"UnClockwise", Rotator::RotationSide::UnClockwise},
};
const EnumName<Rotator::RotationAxe> kRotationAxes[] = {
    {"X", Rotator::RotationAxe::X},
    {"Y", Rotator::RotationAxe::Y},
    {"Z", Rotator::RotationAxe::Z},
};
const EnumName<Wall::WallType> kWallTypes[] = {
    {"Cycle", Wall::WallType::Cycle},
    {"Random", Wall::WallType::Random},
};

// The range of every number of a level file (docs/content.md lists them):
// wide around what the shipped levels use, narrow enough that nothing built
// from a level (the floor, a bar's stripes, a tween) grows without bound.
constexpr ContentRange kCoordinate{-1000, 1000};  // positions, reference points, gem markers
constexpr ContentRange kRotation{-360, 360};      // Euler degrees, the meter's angles
constexpr ContentRange kLine{-10, 10};
constexpr ContentRange kDelay{0, 60};  // seconds
constexpr ContentRange kLandingRadius{0, 10};
constexpr ContentRange kLandingAddY{-10, 10};
constexpr ContentRange kRadial{1, 2};
constexpr ContentRange kPads{2, 4};
constexpr ContentRange kPercent{0, 1};
constexpr ContentRange kCupDepth{0, 10};
constexpr ContentRange kDegreesPerSecond{-3600, 3600};
constexpr ContentRange kBarLength{0.05f, 10};
constexpr ContentRange kOffsetDegrees{-180, 180};
constexpr ContentRange kRadiansPerSecond{-100, 100};
constexpr ContentRange kArcAngle{-90, 90};
constexpr ContentRange kSegments{1, 8};
constexpr ContentRange kPhaseSeconds{0.01f, 60};
constexpr ContentRange kHalfWidth{0, 10};
constexpr size_t kMaxObjects = 100, kMaxObstacles = 100, kMaxGems = 1000;

const char* const kPlacedTemplates = "Basket, Spring, SpringArray, Finish";
const char* const kObstacleTemplates = "Rotator, SinRotator, Rotator1, Wall, Mover, Gates";

bool ReadLanding(ContentFields& f, LandingParams& p) {
    return f.Float("radius", p.radius, kLandingRadius) && f.Float("addY", p.addY, kLandingAddY);
}

bool ReadBasket(ContentFields& f, BasketParams& p) {
    return f.Enum("basketType", p.basketType, kBasketTypes) && f.Int("line", p.line, kLine) &&
           f.Float("delay", p.delay, kDelay) && ReadLanding(f, p.landing);
}

bool ReadSpring(ContentFields& f, SpringParams& p) {
    return f.Enum("springType", p.springType, kSpringTypes) && f.Int("line", p.line, kLine) &&
           f.Float("delay", p.delay, kDelay) && f.Bool("isSpike", p.isSpike) && f.Float("radial", p.radial, kRadial) &&
           ReadLanding(f, p.landing);
}

bool ReadSpringArray(ContentFields& f, SpringArrayParams& p) {
    return f.Int("pads", p.pads, kPads) && ReadLanding(f, p.landing);
}

bool ReadFinish(ContentFields& f, FinishParams& p) {
    if (!f.FloatArray("percents", p.percents, kPercent) || !f.FloatArray("angles", p.angles, kRotation) ||
        !f.Float("cupDepthCoefficient", p.cupDepthCoefficient, kCupDepth) || !ReadLanding(f, p.landing))
        return false;
    // The meter's search needs a first threshold of 0 and ascending ones.
    if (p.percents[0] != 0) return f.Fail("percents", "the first threshold must be 0");
    for (size_t i = 1; i < p.percents.size(); ++i)
        if (!(p.percents[i] > p.percents[i - 1])) return f.Fail("percents", "thresholds must ascend");
    return true;
}

bool ReadRotator(ContentFields& f, RotatorParams& p, Vec3 rotation) {
    p.eulerAngles = rotation;
    return f.Enum("rotationType", p.rotationType, kRotationTypes) &&
           f.Enum("rotationSide", p.rotationSide, kRotationSides) &&
           f.Enum("rotationAxe", p.rotationAxe, kRotationAxes) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kDegreesPerSecond) && f.Float("length", p.length, kBarLength);
}

bool ReadSinRotator(ContentFields& f, SinRotatorParams& p, Vec3 rotation) {
    p.rot = rotation;
    return f.Float("offset", p.offset, kOffsetDegrees) && f.Float("speed", p.speed, kRadiansPerSecond) &&
           f.Float("length", p.length, kBarLength);
}

bool ReadRotator1(ContentFields& f, Rotator1Params& p) {
    return f.Int("angle", p.angle, kArcAngle) && f.Vector("from", p.fromPosition, kCoordinate) &&
           f.Vector("to", p.toPosition, kCoordinate) && f.Float("length", p.length, kBarLength);
}

bool ReadWall(ContentFields& f, WallParams& p) {
    return f.Enum("wallType", p.wallType, kWallTypes) && f.Int("segments", p.segments, kSegments) &&
           f.Float("wallDelay", p.wallDelay, kDelay) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kPhaseSeconds);
}

bool ReadMover(ContentFields& f, MoverParams& p) {
    return f.Float("width", p.width, kHalfWidth) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kRadiansPerSecond);
}

bool ReadGates(ContentFields& f, GatesParams& p) {
    return f.Float("width", p.width, kHalfWidth) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kRadiansPerSecond);
}

// One entry of "objects" (placed = true) or "obstacles".
bool ReadPiece(const Json& entry, const std::string& file, const std::string& path, bool placed, LevelPiece& out,
               std::string& error) {
    if (!ContentFields::IsObject(entry, file, path, error)) return false;
    ContentFields f(entry, file, path, error);
    std::string name;
    if (!f.String("template", name)) return false;
    if (name.empty()) return f.Fail("template", "missing");
    if (!f.Vector("position", out.position, kCoordinate) || !f.Vector("rotation", out.rotation, kRotation))
        return false;
    bool ok = false;
    auto read = [&](auto params, auto reader) {
        ok = reader(params);
        out.params = params;
    };
    if (placed) {
        if (name == "Basket") read(BasketParams{}, [&](BasketParams& p) { return ReadBasket(f, p); });
        else if (name == "Spring") read(SpringParams{}, [&](SpringParams& p) { return ReadSpring(f, p); });
        else if (name == "SpringArray")
            read(SpringArrayParams{}, [&](SpringArrayParams& p) { return ReadSpringArray(f, p); });
        else if (name == "Finish") read(FinishParams{}, [&](FinishParams& p) { return ReadFinish(f, p); });
        else return f.Fail("template", ContentFields::Quote(name) + " is not one of " + kPlacedTemplates);
    } else {
        const Vec3 rot = out.rotation;
        if (name == "Rotator") read(RotatorParams{}, [&](RotatorParams& p) { return ReadRotator(f, p, rot); });
        else if (name == "SinRotator")
            read(SinRotatorParams{}, [&](SinRotatorParams& p) { return ReadSinRotator(f, p, rot); });
        else if (name == "Rotator1") read(Rotator1Params{}, [&](Rotator1Params& p) { return ReadRotator1(f, p); });
        else if (name == "Wall") read(WallParams{}, [&](WallParams& p) { return ReadWall(f, p); });
        else if (name == "Mover") read(MoverParams{}, [&](MoverParams& p) { return ReadMover(f, p); });
        else if (name == "Gates") read(GatesParams{}, [&](GatesParams& p) { return ReadGates(f, p); });
        else return f.Fail("template", ContentFields::Quote(name) + " is not one of " + kObstacleTemplates);
    }
    return ok && f.Done();
}

// The order rules the level builder relies on: a basket first, a spring
// never first or last, the finish (if any) last, a basket or the finish last.
bool CheckOrder(const LevelContent& level, std::string& error) {
    const auto& objs = level.objects;
    auto fail = [&](size_t i, const std::string& what) {
        error = level.file + ": objects[" + std::to_string(i) + "].template: " + what;
        return false;
    };
    if (objs.size() < 2) {
        error = level.file + ": objects: a level needs at least two placed objects";
        return false;
    }
    if (!std::holds_alternative<BasketParams>(objs[0].params)) return fail(0, "the first object must be a Basket");
    for (size_t i = 1; i + 1 < objs.size(); ++i)
        if (std::holds_alternative<FinishParams>(objs[i].params)) return fail(i, "a Finish must be the last object");
    const auto& last = objs.back().params;
    if (!std::holds_alternative<BasketParams>(last) && !std::holds_alternative<FinishParams>(last))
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
        const bool placed = list == lists[0];
        if (!arr) {
            if (placed) return top.Fail(list, "missing");
            continue;
        }
        if (!arr->is_array()) return top.Fail(list, "expected a list");
        if (!top.Counted(list, *arr, placed ? kMaxObjects : kMaxObstacles)) return false;
        auto& into = placed ? out.objects : out.obstacles;
        for (size_t i = 0; i < arr->size(); ++i) {
            LevelPiece piece;
            const std::string path = std::string(list) + "[" + std::to_string(i) + "]";
            if (!ReadPiece((*arr)[i], file, path, placed, piece, error)) return false;
            into.push_back(std::move(piece));
        }
    }
    if (const Json* gems = top.Find("gems")) {
        if (!gems->is_array()) return top.Fail("gems", "expected a list of [x, y, z]");
        if (!top.Counted("gems", *gems, kMaxGems)) return false;
        for (size_t i = 0; i < gems->size(); ++i) {
            Vec3 p;
            if (!top.ReadVector((*gems)[i], "gems[" + std::to_string(i) + "]", p, kCoordinate)) return false;
            out.gems.push_back(p);
        }
    }
    return top.Done() && CheckOrder(out, error);
}

}  // namespace

const char* LevelPiece::TemplateName() const {
    static const char* const names[] = {"Basket", "Spring", "SpringArray", "Finish", "Rotator",
                                        "SinRotator", "Rotator1", "Wall", "Mover", "Gates"};
    return names[params.index()];
}

namespace LevelContentLoader {

bool Parse(const std::string& text, const std::string& file, LevelContent& out, std::string& error) {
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
    std::snprintf(name, sizeof name, "levels/%02d.json", index);
    return ContentPath(assetsDir, name);
}

bool LoadAll(const std::string& assetsDir, std::vector<LevelContent>& out, std::string& error) {
    out.clear();
    for (int i = 0;; ++i) {
        const std::string path = LevelPath(assetsDir, i);
        std::ifstream probe(path);
        if (!probe) break;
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
