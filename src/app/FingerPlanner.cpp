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
// Runs of lanes this short are searched lane by lane.
constexpr int SearchLeaf = 4;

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

// The first of the lanes from..to for which below is false (below holds for those before it),
// looked for from `guess` out: the lane worked out from where the run ends, which rounding
// leaves a lane or so off.
template <typename Below>
int PartitionFrom(int from, int to, int guess, const Below& below) {
    int at = std::clamp(guess, from, to);
    while (at > from && !below(at - 1)) {
        --at;
    }
    while (at < to && below(at)) {
        ++at;
    }
    return at;
}

bool NeedsForm(ItemRole role) {
    return role == ItemRole::BodyHarm || role == ItemRole::NeedsBubble ||
           role == ItemRole::NeedsBody;
}

}  // namespace

FingerMove FingerPlanner::Plan(const std::vector<TrackItem>& items, const RunnerView& runner,
                               size_t from, bool hold) {
    // Room for every item of the track at once, so a busy stretch never grows the lists.
    m_ahead.reserve(items.size());
    m_scored.reserve(items.size());
    m_adds.reserve(items.size());
    m_gaps.reserve(items.size());
    // Three cuts of its own and up to six an item.
    m_cuts.reserve(3 + 6 * items.size());
    m_ahead.clear();
    // hold turns to what the last dialog box reached asked; boxes are reached well within the
    // view.
    for (size_t i = from; i < items.size(); ++i) {
        const TrackItem& item = items[i];
        // By their middles, so that a row of items comes into view at once.
        if (item.Distance - runner.Distance > LookAhead) {
            break;
        }
        if ((item.Role == ItemRole::Hold || item.Role == ItemRole::Release) &&
            item.Distance <= runner.Distance + FormLead) {
            hold = item.Role == ItemRole::Hold;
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
    const bool down = WantsDown(runner, lane, hold);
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

void FingerPlanner::AddCuts(const Scored& item, float lateral) {
    const auto cut = [this](std::pair<int, int> run) {
        m_cuts.push_back(run.first);
        m_cuts.push_back(run.second);
    };
    const auto within = [&](float across) { return across < item.Band; };
    if (!item.Harm) {
        // A pick-up counts only within its reach.
        cut(LanesNear(0, m_count, item.Lateral, item.Band, within));
        return;
    }
    // What hurts narrows the clearance only within the cap beyond its band, and costs within
    // the band, which lies inside that.
    const auto [first, last] =
        LanesNear(0, m_count, item.Lateral, item.Band + ClearanceCap,
                  [&](float across) { return across - item.Band < ClearanceCap; });
    cut({first, last});
    cut(LanesNear(first, last, item.Lateral, item.Band, within));
    if (item.Sweepable) {
        // The moves from `lateral` that sweep through it, as Crosses has them: to the lanes past
        // its near edge.
        const float high = item.Lateral + item.Band;
        const float low = item.Lateral - item.Band;
        m_cuts.push_back(lateral < high ? m_count
                                        : PartitionFrom(0, m_count, LaneNear(high),
                                                        [&](int i) { return LaneAt(i) < high; }));
        m_cuts.push_back(lateral > low ? 0 : PartitionFrom(0, m_count, LaneNear(low), [&](int i) {
            return !(LaneAt(i) > low);
        }));
    }
}

void FingerPlanner::Gather(int from, float lateral) {
    // What Tally does to the run's first lane, which it does alike to the whole run.
    const float lane = LaneAt(from);
    m_moveGrows = lane <= m_lane;
    m_mixed = false;
    m_adds.clear();
    m_gaps.clear();
    for (const Scored& item : m_scored) {
        const float across = std::abs(lane - item.Lateral);
        if (!item.Harm) {
            if (across < item.Band) {
                m_adds.push_back(item.Value);
            }
            continue;
        }
        const float gap = across - item.Band;
        const bool sweeps = item.Sweepable && Crosses(lateral, lane, item.Lateral, item.Band);
        if (gap < 0 || sweeps) {
            // Subtracting is adding the negated cost, to the last bit.
            m_adds.push_back(-(sweeps || item.Close ? item.SureCost : item.LaterCost));
        } else if (gap < ClearanceCap) {
            m_gaps.push_back({item.Lateral, item.Band, lane > item.Lateral});
            m_mixed = m_mixed || m_gaps.back().Grows != m_moveGrows;
        }
    }
}

float FingerPlanner::Worth(int i) const {
    const float lane = LaneAt(i);
    float score = MoveScore(lane);
    for (float add : m_adds) {
        score += add;
    }
    float clearance = ClearanceCap;
    for (const Gap& gap : m_gaps) {
        clearance = std::min(clearance, std::abs(lane - gap.Lateral) - gap.Band);
    }
    return Total(score, clearance);
}

float FingerPlanner::Bound(int from, int to) const {
    // Rounding keeps each sum and minimum in step with its terms, so no lane between beats this.
    const int last = to - 1;
    float score = MoveScore(LaneAt(m_moveGrows ? last : from));
    for (float add : m_adds) {
        score += add;
    }
    float clearance = ClearanceCap;
    for (const Gap& gap : m_gaps) {
        clearance =
            std::min(clearance, std::abs(LaneAt(gap.Grows ? last : from) - gap.Lateral) - gap.Band);
    }
    return Total(score, clearance);
}

void FingerPlanner::SearchRun(int from, int to, Best& best) const {
    const float bound = Bound(from, to);
    if (m_mixed) {
        Search(from, to, bound, best);
        return;
    }
    // Every term grows along the run, or every one shrinks: its last lane or its first is
    // worth the bound; of equal lanes the first is taken.
    int at = m_moveGrows ? to - 1 : from;
    while (at > from && Worth(at - 1) >= bound) {
        --at;
    }
    if (bound > best.Score || (bound == best.Score && at < best.Lane)) {
        best = {bound, at};
    }
}

void FingerPlanner::Search(int from, int to, float bound, Best& best) const {
    if (bound < best.Score || (bound == best.Score && from > best.Lane)) {
        return;
    }
    if (to - from <= SearchLeaf) {
        for (int i = from; i < to; ++i) {
            const float worth = Worth(i);
            if (worth > best.Score || (worth == best.Score && i < best.Lane)) {
                best = {worth, i};
            }
        }
        return;
    }
    // The half that may be worth more first, so that the other is more often passed over.
    const int middle = from + (to - from) / 2;
    const float low = Bound(from, middle);
    const float high = Bound(middle, to);
    if (high > low) {
        Search(middle, to, high, best);
        Search(from, middle, low, best);
    } else {
        Search(from, middle, low, best);
        Search(middle, to, high, best);
    }
}

float FingerPlanner::ChooseLane(const RunnerView& runner) {
    m_side = runner.SideLimit;
    m_count =
        std::max(0, static_cast<int>(std::floor(2 * runner.SideLimit / LaneStep + 1e-3f)) + 1);
    // The move's cost shrinks up to the lane chosen last and grows beyond it.
    m_cuts.clear();
    m_cuts.push_back(0);
    m_cuts.push_back(m_count);
    m_cuts.push_back(
        PartitionFrom(0, m_count, LaneNear(m_lane), [this](int i) { return LaneAt(i) <= m_lane; }));
    for (const Scored& item : m_scored) {
        AddCuts(item, runner.Lateral);
    }
    std::sort(m_cuts.begin(), m_cuts.end());
    // The first of the lanes worth most, run by run.
    Best best{-std::numeric_limits<float>::infinity(), m_count};
    for (size_t k = 0; k + 1 < m_cuts.size(); ++k) {
        if (m_cuts[k] < m_cuts[k + 1]) {
            Gather(m_cuts[k], runner.Lateral);
            SearchRun(m_cuts[k], m_cuts[k + 1], best);
        }
    }
    return best.Lane < m_count ? LaneAt(best.Lane) : runner.Target;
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

int FingerPlanner::LaneNear(float across) const {
    // Clamped first, so that the conversion stays in range.
    return static_cast<int>(
        std::ceil(std::clamp((across + m_side) / LaneStep, 0.0f, static_cast<float>(m_count))));
}

template <typename Near>
std::pair<int, int> FingerPlanner::LanesNear(int from, int to, float middle, float reach,
                                             const Near& near) const {
    // Nearness shrinks away from the middle, lane by lane, so the near lanes are one run, which
    // ends about `reach` either side.
    const int first = PartitionFrom(from, to, LaneNear(middle - reach), [&](int i) {
        return LaneAt(i) < middle && !near(std::abs(LaneAt(i) - middle));
    });
    const int last = PartitionFrom(first, to, LaneNear(middle + reach), [&](int i) {
        return LaneAt(i) <= middle || near(std::abs(LaneAt(i) - middle));
    });
    return {first, last};
}

bool FingerPlanner::WantsDown(const RunnerView& runner, float lane, bool hold) const {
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
    // Otherwise the finger does as the last dialog box reached asked.
    if (hold) {
        return true;
    }
    return std::abs(lane - runner.Target) > LaneTolerance &&
           Score(runner, lane) - Score(runner, runner.Target) > SteerWorth;
}

}  // namespace Zandrel
