#pragma once
// The interface's screens `crowd screenshot --screen NAME` can show, and how each is brought up from the start of
// the program: the loading scene, then the main menu over the idle map, then whatever the screen needs (the options
// opened, the search for opponents started, a short match played to its end on the autopilot, a rank reward opened).
#include <string>
#include <vector>

namespace App {

class MatchSession;

/// The names --screen takes, in the order --help lists them.
std::vector<std::string> ShotScreenNames();

/// The way to one screen: call Step() after every frame until it answers Ready (or Failed, with a one-line reason).
class ScreenShotScript {
public:
    enum class State { Running, Ready, Failed };

    /// An unknown name fails at once, naming the known ones.
    explicit ScreenShotScript(std::string name);

    State Step(MatchSession& session);
    const std::string& Problem() const { return _problem; }

private:
    State Fail(std::string problem);
    /// Opens the screen of the class (full name); false, with the problem set, when this build has no such screen.
    bool Open(const std::string& className, const std::string& what);

    std::string _name;
    std::string _problem;
    int _stage = 0;
    int _frames = 0;
};

}  // namespace App
