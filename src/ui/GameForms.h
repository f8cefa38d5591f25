#pragma once

namespace Zandrel {

// Tells the hub's form manager which logic each game form gets and which game behaviours its
// layouts may name. Needs the UI form table.
class GameForms {
public:
    static void Register();
};

}  // namespace Zandrel
