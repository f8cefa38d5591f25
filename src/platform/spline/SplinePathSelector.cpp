/*
 * Picks a junction's first path, returned as a pointer into the connection's own list.
 */
#include "platform/spline/SplinePathSelector.h"

#include "platform/spline/Spline.h"

namespace Zandrel {

const SplinePath* SplinePathSelector::Choose(const SplineConnection& connection) const {
    return connection.Paths.empty() ? nullptr : &connection.Paths.front();
}

}  // namespace Zandrel
