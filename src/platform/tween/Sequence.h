#pragma once

#include <memory>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/tween/Tween.h"

namespace Zandrel {

// Tweens and callbacks on one timeline, played as a single tween. Append puts a tween after
// everything so far, Join starts it with the last appended one, Insert at a given time. A
// tween put in a sequence is driven by it from then on (the manager lets go of it) and is
// killed with it. Build it before it plays (before the next frame); changes made from its own
// callbacks are refused. Sequences run in linear time unless eased; incremental loops play
// as restarts.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float atSeconds, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(PooledFunction<void()> callback);

protected:
    void Apply(float progress) override;
    void Killed() override;

private:
    struct Item {
        float Start = 0;
        TweenPtr Child;                   // or a callback
        PooledFunction<void()> Callback;  // fired when the play head passes Start going forward
    };

    bool CanChange(const TweenPtr* tween) const;
    void Add(Item item);
    void Extend(float end);
    // Moves the play head to time; going forward it stops at each child's end and callback on
    // the way, so they happen in timeline order even in one long frame.
    void RenderAt(float time);
    float NextStop(float after, float limit) const;
    // Shows every child whose span the play head moves across.
    void MoveTo(float time);
    void RewindChildren();

    // By Start; equal starts in the order they were added. Pooled: a sequence is made for
    // every pick-up's counter.
    std::vector<Item, BlockAllocator<Item>> m_items;
    float m_lastAppendStart = 0;
    float m_time = -1;  // where the play head was; -1 before a loop has begun
    int m_renderedLoop = 0;
    bool m_rendering = false;
};

}  // namespace Zandrel
