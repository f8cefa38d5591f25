#pragma once

namespace Zandrel {

class MyPlayerEntity;

// What the driver hands a mode and the scene loader: which level to play.
class GameArgs {
public:
    virtual ~GameArgs() = default;

    int currentLevel = -1;
    int nextLevel = -1;
    // True: the scene name comes from the Level table; false: it is "Level{0}".
    bool ReadConfigLevel = false;
};

// How a level ended; the result forms receive it and hand it back to CompleteGame.
class GameResultArgs : public GameArgs {
public:
    explicit GameResultArgs(bool success) : success(success) {}

    bool success;
    bool GotoSpecial = false;
    MyPlayerEntity* player = nullptr;
};

}  // namespace Zandrel
