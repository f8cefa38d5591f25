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

float Total(float score, float clearance) {
    return score + ClearanceWeight * clearance;
}

// The first of the lanes from..to for which below is false: below holds for those before it.
template <typename Below>
int PartitionPoint(int from, int to, const Below& below) {
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (below(middle)) {
            from = middle + 1;
        } else {
            to = middle;
        }
    }
    return from;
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
    m_changed.reserve(items.size());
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

std::pair<int, int> FingerPlanner::LanesChanged(const Scored& item) const {
    if (item.Sweepable) {
        return {0, m_count};
    }
    // A pick-up counts only within its reach; what hurts costs within its band and narrows the
    // clearance only within the cap beyond it.
    if (item.Harm) {
        return LanesNear(0, m_count, item.Lateral,
                         [&](float across) { return across - item.Band < ClearanceCap; });
    }
    return LanesNear(0, m_count, item.Lateral, [&](float across) { return across < item.Band; });
}

void FingerPlanner::Count(const Scored& item, std::pair<int, int> changed, float lateral) {
    // By the lane's number across the whole road; copies the stores cannot change, so the loops
    // keep them at hand.
    Lane* const lanes = m_lanes.data();
    const int offset = m_first;
    const auto lane = [lanes, offset](int i) -> Lane& { return lanes[i - offset]; };
    if (item.Sweepable) {
        for (int i = changed.first; i < changed.second; ++i) {
            Tally(item, lateral, lane(i).At, lane(i).Score, lane(i).Clearance);
        }
        return;
    }
    // What Tally does lane by lane, by runs: within the band (or a pick-up's reach) the same
    // worth or cost; beyond what hurts, the clearance.
    if (!item.Harm) {
        for (int i = changed.first; i < changed.second; ++i) {
            lane(i).Score += item.Value;
        }
        return;
    }
    const auto [first, last] = LanesNear(changed.first, changed.second, item.Lateral,
                                         [&](float across) { return across < item.Band; });
    const float cost = item.Close ? item.SureCost : item.LaterCost;
    for (int i = first; i < last; ++i) {
        lane(i).Score -= cost;
    }
    const auto narrow = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            lane(i).Clearance =
                std::min(lane(i).Clearance, std::abs(lane(i).At - item.Lateral) - item.Band);
        }
    };
    narrow(changed.first, first);
    narrow(last, changed.second);
}

int FingerPlanner::BestUnchanged(int from, int to) const {
    // The move alone scores them, which only grows away from the lane chosen last: from the
    // first lane beyond it, back over every lane before that scores no less.
    const auto score = [this](int i) { return Total(MoveScore(LaneAt(i)), ClearanceCap); };
    int best =
        std::min(PartitionPoint(from, to, [this](int i) { return LaneAt(i) <= m_lane; }), to - 1);
    while (best > from && score(best - 1) >= score(best)) {
        --best;
    }
    return best;
}

float FingerPlanner::ChooseLane(const RunnerView& runner) {
    m_side = runner.SideLimit;
    m_count =
        std::max(0, static_cast<int>(std::floor(2 * runner.SideLimit / LaneStep + 1e-3f)) + 1);
    // Only the run of lanes some item changes is summed lane by lane.
    m_changed.clear();
    int first = m_count;
    int last = 0;
    for (const Scored& item : m_scored) {
        m_changed.push_back(LanesChanged(item));
        if (m_changed.back().first < m_changed.back().second) {
            first = std::min(first, m_changed.back().first);
            last = std::max(last, m_changed.back().second);
        }
    }
    if (first >= last) {
        first = last = m_count;
    }
    m_first = first;
    // Room for every lane at once, so a wider run never grows the list.
    m_lanes.reserve(static_cast<size_t>(m_count));
    m_lanes.resize(static_cast<size_t>(last - first));
    Lane* const lanes = m_lanes.data();
    for (int i = first; i < last; ++i) {
        const float lane = LaneAt(i);
        lanes[i - first] = {lane, MoveScore(lane), ClearanceCap};
    }
    // Item by item: each lane still sums its items in their order.
    for (size_t k = 0; k < m_scored.size(); ++k) {
        Count(m_scored[k], m_changed[k], runner.Lateral);
    }
    float best = runner.Target;
    float bestScore = -std::numeric_limits<float>::infinity();
    const auto consider = [&](float lane, float score) {
        if (score > bestScore) {
            bestScore = score;
            best = lane;
        }
    };
    if (first > 0) {
        const float lane = LaneAt(BestUnchanged(0, first));
        consider(lane, Total(MoveScore(lane), ClearanceCap));
    }
    for (const Lane& lane : m_lanes) {
        consider(lane.At, Total(lane.Score, lane.Clearance));
    }
    if (last < m_count) {
        const float lane = LaneAt(BestUnchanged(last, m_count));
        consider(lane, Total(MoveScore(lane), ClearanceCap));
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
    float score = MoveScore(lane);
    float clearance = ClearanceCap;
    for (const Scored& item : m_scored) {
        Tally(item, runner.Lateral, lane, score, clearance);
    }
    return Total(score, clearance);
}

float FingerPlanner::LaneAt(int i) const {
    return -m_side + LaneStep * static_cast<float>(i);
}

float FingerPlanner::MoveScore(float lane) const {
    return -MoveCost * std::abs(lane - m_lane);
}

template <typename Near>
std::pair<int, int> FingerPlanner::LanesNear(int from, int to, float middle,
                                             const Near& near) const {
    // Nearness shrinks away from the middle, lane by lane, so the near lanes are one run.
    const int first = PartitionPoint(
        from, to, [&](int i) { return LaneAt(i) < middle && !near(std::abs(LaneAt(i) - middle)); });
    const int last = PartitionPoint(first, to, [&](int i) {
        return LaneAt(i) <= middle || near(std::abs(LaneAt(i) - middle));
    });
    return {first, last};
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
