#include "app/FingerPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Zandrel {

namespace {

constexpr float LaneStep = 0.02f;
// Room kept between the character and what hurts, beyond its own width.
constexpr float HarmMargin = 0.03f;
// Overlap that makes sure of a pick-up.
constexpr float GainMargin = 0.1f;
// The run a sideways move needs before it is complete: the target, then the character,
// close most of their gap within about 0.2 s.
constexpr float SettleDistance = 2.5f;
// The form changes within about 0.1 s of the finger; it is set this far before a contact.
constexpr float FormLead = 2;
// Sideways reach within which an item's form is seen to, beyond the character's width.
constexpr float FormMargin = 0.3f;
// One unit of energy lost outweighs any pick-up.
constexpr float HarmWeight = 10;
// What hurts in a lane further ahead than a move needs may still be steered round later.
constexpr float DodgeLater = 0.5f;
constexpr float GoldPerEnergy = 20;
// Keeping clear of what hurts is worth this much per metre, up to ClearanceCap.
constexpr float ClearanceWeight = 2;
constexpr float ClearanceCap = 0.5f;
// Per metre of sideways move: equal lanes go to the nearest.
constexpr float MoveCost = 0.05f;
// Asked to let go, the finger comes down to steer only for a lane this much better.
constexpr float SteerWorth = 0.5f;
constexpr float LaneTolerance = 0.05f;

// Run left before the character can touch the item; below 0 while it passes it.
float Ahead(const TrackItem& item, const RunnerView& runner) {
    return item.Distance - item.HalfDepth - runner.Radius - runner.Distance;
}

// What lies nearer counts more.
float Nearness(float ahead) {
    return 1 - std::max(ahead, 0.0f) / (FingerPlanner::LookAhead * 1.5f);
}

bool Crosses(float from, float to, float middle, float band) {
    return std::min(from, to) < middle + band && std::max(from, to) > middle - band;
}

float ValueOf(const TrackItem& item, const RunnerView& runner) {
    return item.Role == ItemRole::Gold ? item.Worth / GoldPerEnergy
                                       : std::min(item.Worth, runner.EnergyRoom);
}

// Whether the character may be across the item when it gets there: where it is, where it is
// steered to, or where it is about to be steered.
bool Across(const TrackItem& item, const RunnerView& runner, float lane) {
    const float band = item.HalfWidth + runner.Radius + FormMargin;
    return std::abs(runner.Lateral - item.Lateral) < band ||
           std::abs(runner.Target - item.Lateral) < band || std::abs(lane - item.Lateral) < band;
}

bool NeedsForm(ItemRole role) {
    return role == ItemRole::BodyHarm || role == ItemRole::NeedsBubble ||
           role == ItemRole::NeedsBody;
}

}  // namespace

FingerMove FingerPlanner::Plan(const std::vector<TrackItem>& items, const RunnerView& runner) {
    // Room for every item of the track at once, so a busy stretch never grows the lists.
    m_ahead.reserve(items.size());
    m_scored.reserve(items.size());
    m_ahead.clear();
    for (const TrackItem& item : items) {
        // By their middles, so that a row of items comes into view at once.
        if (item.Distance - runner.Distance > LookAhead) {
            break;
        }
        const float passed = Ahead(item, runner) + 2 * (item.HalfDepth + runner.Radius);
        if (item.Live && passed > 0) {
            m_ahead.push_back(Look(item, runner));
        }
    }
    m_scored.clear();
    for (const Seen& seen : m_ahead) {
        if (std::optional<Scored> scored = ScoredOf(seen)) {
            m_scored.push_back(*scored);
        }
    }
    const float lane = ChooseLane(runner);
    const bool down = WantsDown(items, runner, lane);
    m_lane = down ? lane : runner.Target;
    return {down, m_lane};
}

inline void FingerPlanner::Tally(const Scored& item, float lateral, float lane, float& score,
                                 float& clearance) {
    const float across = std::abs(lane - item.Lateral);
    if (!item.Harm) {
        if (across < item.Band) {
            score += item.Value;
        }
        return;
    }
    const float gap = across - item.Band;
    // A move that starts clear must not sweep through it on the way.
    const bool sweeps = item.Sweepable && Crosses(lateral, lane, item.Lateral, item.Band);
    if (gap < 0 || sweeps) {
        // Too close to steer round later, or on the way there: sure to be hit.
        score -= sweeps || item.Close ? item.SureCost : item.LaterCost;
    } else {
        clearance = std::min(clearance, gap);
    }
}

template <typename Near>
std::pair<FingerPlanner::LaneIt, FingerPlanner::LaneIt> FingerPlanner::LanesNear(float middle,
                                                                                 const Near& near) {
    // Nearness shrinks away from the middle, lane by lane, so the near lanes are one run.
    const LaneIt first = std::partition_point(m_lanes.begin(), m_lanes.end(), [&](const Lane& l) {
        return l.At < middle && !near(std::abs(l.At - middle));
    });
    const LaneIt last = std::partition_point(first, m_lanes.end(), [&](const Lane& l) {
        return l.At <= middle || near(std::abs(l.At - middle));
    });
    return {first, last};
}

void FingerPlanner::Count(const Scored& item, float lateral) {
    if (item.Sweepable) {
        for (Lane& lane : m_lanes) {
            Tally(item, lateral, lane.At, lane.Score, lane.Clearance);
        }
        return;
    }
    // What Tally does lane by lane, by runs: within the band (or a pick-up's reach) the same
    // worth or cost; beyond what hurts, the clearance, which the cap bounds further out.
    const auto [first, last] =
        LanesNear(item.Lateral, [&](float across) { return across < item.Band; });
    if (!item.Harm) {
        for (auto lane = first; lane != last; ++lane) {
            lane->Score += item.Value;
        }
        return;
    }
    const float cost = item.Close ? item.SureCost : item.LaterCost;
    for (auto lane = first; lane != last; ++lane) {
        lane->Score -= cost;
    }
    const auto [nearFirst, nearLast] =
        LanesNear(item.Lateral, [&](float across) { return across - item.Band < ClearanceCap; });
    const auto narrow = [&item](Lane& lane) {
        lane.Clearance = std::min(lane.Clearance, std::abs(lane.At - item.Lateral) - item.Band);
    };
    std::for_each(nearFirst, first, narrow);
    std::for_each(last, nearLast, narrow);
}

float FingerPlanner::ChooseLane(const RunnerView& runner) {
    const int steps = static_cast<int>(std::floor(2 * runner.SideLimit / LaneStep + 1e-3f));
    m_lanes.resize(static_cast<size_t>(steps) + 1);
    // Copies, which the stores to the lanes cannot change: the loop keeps them at hand.
    const float side = runner.SideLimit;
    const float chosen = m_lane;
    Lane* lanes = m_lanes.data();
    for (int i = 0; i <= steps; ++i) {
        const float lane = -side + LaneStep * static_cast<float>(i);
        lanes[i] = {lane, -MoveCost * std::abs(lane - chosen), ClearanceCap};
    }
    // Item by item: each lane still sums its items in their order.
    for (const Scored& item : m_scored) {
        Count(item, runner.Lateral);
    }
    float best = runner.Target;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (const Lane& lane : m_lanes) {
        const float score = lane.Score + ClearanceWeight * lane.Clearance;
        if (score > bestScore) {
            bestScore = score;
            best = lane.At;
        }
    }
    return best;
}

FingerPlanner::Seen FingerPlanner::Look(const TrackItem& item, const RunnerView& runner) const {
    Seen seen;
    seen.Item = item;
    seen.Before = Ahead(item, runner);
    seen.Near = Nearness(seen.Before);
    if (item.Role == ItemRole::Harm) {
        seen.Band = item.HalfWidth + runner.Radius + HarmMargin;
        seen.ClearNow = std::abs(runner.Lateral - item.Lateral) >= seen.Band;
        seen.Touched = seen.Before <= 0 && !seen.ClearNow;
    } else if ((item.Role == ItemRole::Gain || item.Role == ItemRole::Gold) && seen.Before >= 0) {
        seen.Reach = item.HalfWidth + runner.Radius - GainMargin;
        seen.Takes =
            seen.Before >= SettleDistance || std::abs(runner.Lateral - item.Lateral) < seen.Reach;
        seen.Value = ValueOf(item, runner) * seen.Near;
    }
    return seen;
}

std::optional<FingerPlanner::Scored> FingerPlanner::ScoredOf(const Seen& seen) {
    const TrackItem& item = seen.Item;
    Scored scored;
    scored.Lateral = item.Lateral;
    if (item.Role == ItemRole::Harm) {
        // Touched already: it costs nothing more.
        if (seen.Touched) {
            return std::nullopt;
        }
        scored.Harm = true;
        scored.Band = seen.Band;
        scored.Close = seen.Before < SettleDistance;
        scored.Sweepable = scored.Close && seen.ClearNow;
        scored.SureCost = HarmWeight * item.Worth;
        scored.LaterCost = HarmWeight * item.Worth * (DodgeLater * seen.Near);
        return scored;
    }
    if (!seen.Takes) {
        return std::nullopt;
    }
    scored.Band = seen.Reach;
    scored.Value = seen.Value;
    return scored;
}

float FingerPlanner::Score(const RunnerView& runner, float lane) const {
    float score = -MoveCost * std::abs(lane - m_lane);
    float clearance = ClearanceCap;
    for (const Scored& item : m_scored) {
        Tally(item, runner.Lateral, lane, score, clearance);
    }
    return score + ClearanceWeight * clearance;
}

bool FingerPlanner::WantsDown(const std::vector<TrackItem>& items, const RunnerView& runner,
                              float lane) const {
    // The nearest item that works on one form only decides.
    const TrackItem* nearest = nullptr;
    for (const Seen& seen : m_ahead) {
        const TrackItem& item = seen.Item;
        if (NeedsForm(item.Role) && Ahead(item, runner) < FormLead && Across(item, runner, lane) &&
            (nearest == nullptr || Ahead(item, runner) < Ahead(*nearest, runner))) {
            nearest = &item;
        }
    }
    if (nearest != nullptr) {
        return nearest->Role == ItemRole::NeedsBody;
    }
    // Otherwise the finger does as the last dialog box reached asked, holding by default.
    bool hold = true;
    for (const TrackItem& item : items) {
        if (item.Distance > runner.Distance + FormLead) {
            break;
        }
        if (item.Role == ItemRole::Hold || item.Role == ItemRole::Release) {
            hold = item.Role == ItemRole::Hold;
        }
    }
    if (hold) {
        return true;
    }
    return std::abs(lane - runner.Target) > LaneTolerance &&
           Score(runner, lane) - Score(runner, runner.Target) > SteerWorth;
}

}  // namespace Zandrel
