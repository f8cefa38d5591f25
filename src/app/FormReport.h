#pragma once

#include <vector>

#include "platform/json/Json.h"

namespace Zandrel {

class Engine;

// What a player sees of the open forms now, for tests and scripts: one object per open form,
// in the order they were opened, with the texts shown on it (tags stripped, in drawing order)
// and the buttons that take a tap, each with the screen pixel at its middle:
//   {"form":"BattleForm","texts":["Boss","You","Attack!"],
//    "buttons":[{"name":"attackBtn","x":360,"y":1010}]}
// Only what is drawn counts: active, not faded out, on the screen.
std::vector<Json> DescribeOpenForms(Engine& engine);

// Prints DescribeOpenForms, one JSON object a line, on standard output.
void PrintOpenForms(Engine& engine);

}  // namespace Zandrel
