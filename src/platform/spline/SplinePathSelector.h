#pragma once

#include "platform/engine/Behaviour.h"

namespace Zandrel {

struct SplineConnection;
struct SplinePath;

// Chooses the way a spline follower goes on at a junction: the connection's first path, which
// is where a level lists the way its runner takes.
class SplinePathSelector : public Behaviour {
public:
    // None for a connection without paths.
    const SplinePath* Choose(const SplineConnection& connection) const;
};

}  // namespace Zandrel
