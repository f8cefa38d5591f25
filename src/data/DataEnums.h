#pragma once

namespace Zandrel {

// Declared with the tables; no table or code reads it.
enum class LevelType { Nomal = 1, Challenge = 2, Rward = 3 };

enum class PlayerPart {
    None = 0,
    Body = 1,
    Head = 2,
    Leg = 3,
    Shoes = 4,
    BodyAndLeg = 5,
    Hat = 101
};

enum class PlayerPartSuitType { None = 0, BodyAndLeg = 1 };

enum class PlayerPartGender { Boy = 0, Girl = 1 };

}  // namespace Zandrel
