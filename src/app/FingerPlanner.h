#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "app/TrackSurvey.h"

namespace Zandrel {

// Where the running character is, as the finger sees it.
struct RunnerView {
    // Along the spline, and right of its middle.
    float Distance = 0;
    float Lateral = 0;
    // The steering target's sideways offset: where the character goes, and where it stays
    // while the finger is up.
    float Target = 0;
    // How far the target may go either side of the middle.
    float SideLimit = 2;
    // Half the character's width.
    float Radius = 0.5f;
    // Energy still to gain before the top.
    float EnergyRoom = 0;
};

// What the finger does this frame: down and steering to Lane, or up.
struct FingerMove {
    bool Down = true;
    float Lane = 0;
};

// A decent player's choices, from the items ahead: steer to the lane worth most, never into
// what hurts (aiming at the middle of a narrow way through, early enough for the character to
// get there), lift the finger to pass as bubbles what hurts only the body or works only on
// bubbles, hold it for what needs the body, and do as the dialog boxes ask.
class FingerPlanner {
public:
    // How far ahead of the character the finger looks at the items, by their middles: under
    // two seconds of running.
    static constexpr float LookAhead = 14;

    // items are sorted by distance, as a TrackSurvey gives them. Those before `from` lie wholly
    // behind the character, and hold is what the last dialog box among them asked.
    FingerMove Plan(const std::vector<TrackItem>& items, const RunnerView& runner, size_t from = 0,
                    bool hold = true);
    // A new level or another spline: nothing chosen yet.
    void Reset() { m_lane = 0; }

private:
    // Its tests hold the lane search to the worth of every lane, one by one.
    friend class FingerPlannerProbe;

    float ChooseLane(const RunnerView& runner);
    // What heading for the lane is worth, from the items ahead.
    float Score(const RunnerView& runner, float lane) const;
    // hold: what the last dialog box reached asked.
    bool WantsDown(const RunnerView& runner, float lane, bool hold) const;

    // An item in view with what Score needs of it that does not depend on the lane: Score is
    // asked for every lane of every frame.
    struct Seen {
        TrackItem Item;
        float Before = 0;
        float Near = 0;
        // What hurts: the band to keep out of; whether the character is clear of it now, and
        // whether it has touched it already (then it costs nothing more).
        float Band = 0;
        bool ClearNow = false;
        bool Touched = false;
        // A pick-up still to be had: the reach across, and its worth as near as it is.
        bool Takes = false;
        float Reach = 0;
        float Value = 0;
    };

    Seen Look(const TrackItem& item, const RunnerView& runner) const;

    // What Score needs of a seen item that changes some lane's worth, with the costs worked out
    // once a frame rather than once a lane.
    struct Scored {
        bool Harm = false;
        float Lateral = 0;
        // The band to keep out of, or the reach across of a pick-up.
        float Band = 0;
        // Too close to steer round later; and clear of it now, so a move must not sweep it.
        bool Close = false;
        bool Sweepable = false;
        // What hitting it costs, surely or maybe; what taking a pick-up is worth.
        float SureCost = 0;
        float LaterCost = 0;
        float Value = 0;
    };
    // Nothing when the item cannot change any lane's worth.
    static std::optional<Scored> ScoredOf(const Seen& seen);
    // Adds what the item is worth to a lane's score (from a character `lateral` across), and
    // narrows the lane's clearance of what hurts.
    static void Tally(const Scored& item, float lateral, float lane, float& score,
                      float& clearance);

    // The lanes are LaneStep apart across the road: the i-th is at LaneAt(i).
    float LaneAt(int i) const;
    // What moving there from the lane chosen last costs, as a score.
    float MoveScore(float lane) const;
    // The first lane at or past the point `across` the road, give or take one for rounding.
    int LaneNear(float across) const;
    // The run of the lanes from..to near the middle, by near(across): about `reach` either side.
    template <typename Near>
    std::pair<int, int> LanesNear(int from, int to, float middle, float reach,
                                  const Near& near) const;
    // Adds the lanes where what the item does to a lane's worth changes to m_cuts.
    void AddCuts(const Scored& item, float lateral);

    // Between two cuts every item adds the same to a lane's score, or narrows its clearance to
    // its gap from what hurts, which only grows or only shrinks along the run; so does the
    // move's cost. The run's terms are kept here while it is searched.
    struct Gap {
        float Lateral = 0;
        float Band = 0;
        bool Grows = false;
    };
    void Gather(int lane, float lateral);
    // What the lane is worth, as Score makes it, from the run's terms.
    float Worth(int i) const;
    // No lane from..to of the run is worth more: each term taken where it is greatest.
    float Bound(int from, int to) const;
    // The best lane so far: the first of equal ones.
    struct Best {
        float Score;
        int Lane;
    };
    void SearchRun(int from, int to, Best& best) const;
    void Search(int from, int to, float bound, Best& best) const;

    // The lane chosen last, so the choice does not waver between equal lanes.
    float m_lane = 0;
    // The live items in view and not yet passed; kept, so a frame needs no new memory.
    std::vector<Seen> m_ahead;
    // Those of m_ahead, in the same order, that Score counts.
    std::vector<Scored> m_scored;
    // This frame's lanes: how far they reach either side, and how many there are.
    float m_side = 0;
    int m_count = 0;
    // The lanes where a run starts, and the terms of the run searched.
    std::vector<int> m_cuts;
    std::vector<float> m_adds;
    std::vector<Gap> m_gaps;
    bool m_moveGrows = false;
    // Some term grows along the run while another shrinks.
    bool m_mixed = false;
};

}  // namespace Zandrel
