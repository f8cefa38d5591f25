/*
 * Refresh maps the control points to world space and sums the segments between them; GetPoint
 * reads only that result, so it gives zero before the first Refresh.
 */
#include "platform/engine/Spline.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace Zandrel {

void Spline::Refresh() {
    m_worldPoints.clear();
    for (Vector3 point : Points) {
        m_worldPoints.push_back(transform()->TransformPoint(point));
    }
    m_length = 0;
    for (size_t i = 1; i < m_worldPoints.size(); ++i) {
        m_length += Vector3::Distance(m_worldPoints[i - 1], m_worldPoints[i]);
    }
    // With two points the way back would count the same segment twice.
    if (Closed && m_worldPoints.size() > 2) {
        m_length += Vector3::Distance(m_worldPoints.back(), m_worldPoints.front());
    }
}

Vector3 Spline::GetPoint(size_t index) const {
    if (m_worldPoints.empty()) {
        return Vector3::Zero();
    }
    return m_worldPoints[std::min(index, m_worldPoints.size() - 1)];
}

}  // namespace Zandrel
