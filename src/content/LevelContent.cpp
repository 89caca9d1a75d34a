#include "content/LevelContent.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <cstdio>
#include <fstream>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/ContentFields.h"

using Json = nlohmann::json;

namespace {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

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
struct Span {
    float lo, hi;
};
constexpr Span kCoordinate{-1000, 1000};  // positions, reference points, gem markers
constexpr Span kRotation{-360, 360};      // Euler degrees, the meter's angles
constexpr Span kLine{-10, 10};
constexpr Span kDelay{0, 60};  // seconds
constexpr Span kLandingRadius{0, 10};
constexpr Span kLandingAddY{-10, 10};
constexpr Span kRadial{1, 2};
constexpr Span kPads{2, 4};
constexpr Span kPercent{0, 1};
constexpr Span kCupDepth{0, 10};
constexpr Span kDegreesPerSecond{-3600, 3600};
constexpr Span kBarLength{0.05f, 10};
constexpr Span kOffsetDegrees{-180, 180};
constexpr Span kRadiansPerSecond{-100, 100};
constexpr Span kArcAngle{-90, 90};
constexpr Span kSegments{1, 8};
constexpr Span kPhaseSeconds{0.01f, 60};
constexpr Span kHalfWidth{0, 10};
constexpr size_t kMaxObjects = 100, kMaxObstacles = 100, kMaxGems = 1000;

const char* const kPlacedTemplates = "Basket, Spring, SpringArray, Finish";
const char* const kObstacleTemplates = "Rotator, SinRotator, Rotator1, Wall, Mover, Gates";

// Reads the fields of one JSON object. Every read marks its key as known;
// Done() then rejects whatever key was not read (a misspelt field). The
// first problem is kept in `error` as "<file>: <path>.<key>: <what>".
class Fields {
public:
    Fields(const Json& object, std::string file, std::string path, std::string& error)
        : obj_(object), file_(std::move(file)), path_(std::move(path)), error_(error) {}

    bool Fail(const std::string& key, const std::string& what) {
        if (error_.empty()) error_ = file_ + ": " + Path(key) + ": " + what;
        return false;
    }
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    const Json* Find(const char* key) {
        known_.insert(key);
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }

    bool Float(const char* key, float& out, Span span) {
        const Json* v = Find(key);
        if (!v) return true;
        if (!v->is_number()) return Fail(key, "expected a number, got " + ContentFields::Describe(*v));
        if (!FitsFloat(*v)) return Fail(key, "expected a finite number, got " + ContentFields::Describe(*v));
        out = v->get<float>();
        return Within(key, out, span);
    }
    bool Int(const char* key, int& out, Span span) { return Int(key, out) && Within(key, float(out), span); }
    bool Int(const char* key, int& out) {
        const Json* v = Find(key);
        if (!v) return true;
        if (!v->is_number_integer()) return Fail(key, "expected a whole number, got " + ContentFields::Describe(*v));
        // Checked in 64 bits: a plain narrowing would turn 4294967298 into 2.
        const bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t(INT32_MAX)
                                                  : v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX;
        if (!fits) return Fail(key, "expected a whole number from -2147483648 to 2147483647, got " + ContentFields::Describe(*v));
        out = v->get<int>();
        return true;
    }
    // A JSON number that stays finite as a float.
    static bool FitsFloat(const Json& v) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
    }
    bool Bool(const char* key, bool& out) {
        const Json* v = Find(key);
        if (!v) return true;
        if (!v->is_boolean()) return Fail(key, "expected true or false, got " + ContentFields::Describe(*v));
        out = v->get<bool>();
        return true;
    }
    bool String(const char* key, std::string& out) {
        const Json* v = Find(key);
        if (!v) return true;
        if (!v->is_string()) return Fail(key, "expected a string, got " + ContentFields::Describe(*v));
        out = v->get<std::string>();
        return true;
    }
    bool Vector(const char* key, Vec3& out, Span span) {
        const Json* v = Find(key);
        if (!v) return true;
        return ReadVec3(*v, key, out, span);
    }
    bool ReadVec3(const Json& v, const std::string& key, Vec3& out, Span span) {
        if (!v.is_array() || v.size() != 3) return Fail(key, "expected [x, y, z], got " + ContentFields::Describe(v));
        for (int i = 0; i < 3; ++i) {
            if (!FitsFloat(v[size_t(i)])) return Fail(key, "expected [x, y, z] of finite numbers, got " + ContentFields::Describe(v));
            out[i] = v[size_t(i)].get<float>();
            if (!Within(key + "." + "xyz"[i], out[i], span)) return false;
        }
        return true;
    }
    template <size_t N>
    bool FloatArray(const char* key, std::array<float, N>& out, Span span) {
        const Json* v = Find(key);
        if (!v) return true;
        if (!v->is_array() || v->size() != N)
            return Fail(key, "expected " + std::to_string(N) + " numbers, got " + ContentFields::Describe(*v));
        for (size_t i = 0; i < N; ++i) {
            if (!FitsFloat((*v)[i]))
                return Fail(key, "expected " + std::to_string(N) + " finite numbers, got " + ContentFields::Describe(*v));
            out[i] = (*v)[i].get<float>();
            if (!Within(std::string(key) + "[" + std::to_string(i) + "]", out[i], span)) return false;
        }
        return true;
    }
    template <class E, size_t N>
    bool Enum(const char* key, E& out, const EnumName<E> (&names)[N]) {
        const Json* v = Find(key);
        if (!v) return true;
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + std::string(n.name);
        if (v->is_string())
            for (const auto& n : names)
                if (v->get<std::string>() == n.name) {
                    out = n.value;
                    return true;
                }
        return Fail(key, ContentFields::Describe(*v) + " is not one of " + list);
    }
    bool Within(const std::string& key, float value, Span span) {
        if (value >= span.lo && value <= span.hi) return true;
        return Fail(key, Number(value) + " is outside " + Number(span.lo) + " to " + Number(span.hi));
    }
    // A list of at most `most` entries.
    bool Counted(const char* key, const Json& list, size_t most) {
        if (list.size() <= most) return true;
        return Fail(key, std::to_string(list.size()) + " entries; at most " + std::to_string(most));
    }

    // Rejects keys nobody asked for.
    bool Done() {
        for (auto it = obj_.begin(); it != obj_.end(); ++it)
            if (!known_.count(it.key())) return Fail(it.key(), "unknown field");
        return true;
    }

    static std::string Number(float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", double(f));
        return buf;
    }

private:
    const Json& obj_;
    std::string file_;
    std::string path_;
    std::string& error_;
    std::set<std::string, std::less<>> known_;
};

bool ReadLanding(Fields& f, LandingParams& p) {
    return f.Float("radius", p.radius, kLandingRadius) && f.Float("addY", p.addY, kLandingAddY);
}

bool ReadBasket(Fields& f, BasketParams& p) {
    return f.Enum("basketType", p.basketType, kBasketTypes) && f.Int("line", p.line, kLine) &&
           f.Float("delay", p.delay, kDelay) && ReadLanding(f, p.landing);
}

bool ReadSpring(Fields& f, SpringParams& p) {
    return f.Enum("springType", p.springType, kSpringTypes) && f.Int("line", p.line, kLine) &&
           f.Float("delay", p.delay, kDelay) && f.Bool("isSpike", p.isSpike) && f.Float("radial", p.radial, kRadial) &&
           ReadLanding(f, p.landing);
}

bool ReadSpringArray(Fields& f, SpringArrayParams& p) {
    return f.Int("pads", p.pads, kPads) && ReadLanding(f, p.landing);
}

bool ReadFinish(Fields& f, FinishParams& p) {
    if (!f.FloatArray("percents", p.percents, kPercent) || !f.FloatArray("angles", p.angles, kRotation) ||
        !f.Float("cupDepthCoefficient", p.cupDepthCoefficient, kCupDepth) || !ReadLanding(f, p.landing))
        return false;
    // The meter's search needs a first threshold of 0 and ascending ones.
    if (p.percents[0] != 0) return f.Fail("percents", "the first threshold must be 0");
    for (size_t i = 1; i < p.percents.size(); ++i)
        if (!(p.percents[i] > p.percents[i - 1])) return f.Fail("percents", "thresholds must ascend");
    return true;
}

bool ReadRotator(Fields& f, RotatorParams& p, Vec3 rotation) {
    p.eulerAngles = rotation;
    return f.Enum("rotationType", p.rotationType, kRotationTypes) &&
           f.Enum("rotationSide", p.rotationSide, kRotationSides) &&
           f.Enum("rotationAxe", p.rotationAxe, kRotationAxes) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kDegreesPerSecond) && f.Float("length", p.length, kBarLength);
}

bool ReadSinRotator(Fields& f, SinRotatorParams& p, Vec3 rotation) {
    p.rot = rotation;
    return f.Float("offset", p.offset, kOffsetDegrees) && f.Float("speed", p.speed, kRadiansPerSecond) &&
           f.Float("length", p.length, kBarLength);
}

bool ReadRotator1(Fields& f, Rotator1Params& p) {
    return f.Int("angle", p.angle, kArcAngle) && f.Vector("from", p.fromPosition, kCoordinate) &&
           f.Vector("to", p.toPosition, kCoordinate) && f.Float("length", p.length, kBarLength);
}

bool ReadWall(Fields& f, WallParams& p) {
    return f.Enum("wallType", p.wallType, kWallTypes) && f.Int("segments", p.segments, kSegments) &&
           f.Float("wallDelay", p.wallDelay, kDelay) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kPhaseSeconds);
}

bool ReadMover(Fields& f, MoverParams& p) {
    return f.Float("width", p.width, kHalfWidth) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kRadiansPerSecond);
}

bool ReadGates(Fields& f, GatesParams& p) {
    return f.Float("width", p.width, kHalfWidth) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kRadiansPerSecond);
}

// One entry of "objects" (placed = true) or "obstacles".
bool ReadPiece(const Json& entry, const std::string& file, const std::string& path, bool placed, LevelPiece& out,
               std::string& error) {
    if (!entry.is_object()) {
        error = file + ": " + path + ": expected an object, got " + ContentFields::Describe(entry);
        return false;
    }
    Fields f(entry, file, path, error);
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
    Fields top(doc, file, "", error);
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
            if (!top.ReadVec3((*gems)[i], "gems[" + std::to_string(i) + "]", p, kCoordinate)) return false;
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
    error.clear();
    out = LevelContent{};
    out.file = file;
    Json doc;
    return ParseContentJson(text, file, doc, error) && FromJson(doc, out, error);
}

bool Load(const std::string& path, LevelContent& out, std::string& error) {
    error.clear();
    out = LevelContent{};
    out.file = path;
    Json doc;
    return ReadContentJson(path, doc, error) && FromJson(doc, out, error);
}

std::string LevelPath(const std::string& assetsDir, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/%02d.json", index);
    return assetsDir + "/" + name;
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
