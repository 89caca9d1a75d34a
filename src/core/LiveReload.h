#pragma once
#include <memory>
#include <string>

#include "core/ContentFileWatch.h"

class Engine;
class GameContent;

// Live editing of the content folder (the desktop's --watch): polls the
// files the content is read from about twice a second and, when one
// changes, reads the whole folder again.
//  - A good read replaces the content and rebuilds the running scene at
//    once: the same level (the game's stored level or the fixed one), its
//    play from the start, the camera where it was (it eases from there to
//    the level's view).
//  - A bad read keeps the last good content playing and shows the loader's
//    error (file, entry and field) in a red strip on every scene until a
//    read succeeds.
// The front end calls Update between frames, never inside one; tests and
// the sim drive it the same way.
class LiveReload {
public:
    enum class Result { Unchanged, Reloaded, Failed };

    LiveReload(Engine& engine, GameContent& content);
    ~LiveReload();

    // Adds `realSeconds` to the poll clock; polls, and reloads on a change.
    Result Update(double realSeconds);
    // Reads the folder again now, changed or not.
    Result Reload();

    // The files the last change touched, relative to the content folder
    // ("levels/03.json, fruits.json").
    const std::string& changed() const { return changed_; }
    // The last bad read's error, the content folder's path left out; empty
    // since the last good read.
    const std::string& error() const;

    // The drawn game: sprites of the new read's fruit icons are registered.
    bool registerSprites = false;

private:
    void Rebuild(GameContent& fresh);
    void KeepStripOnScene();

    Engine& engine_;
    GameContent& content_;
    std::unique_ptr<ContentFileWatch> watch_;
    std::string changed_;
    int stripLoad_ = -1;  // the scene load that got the strip
};
