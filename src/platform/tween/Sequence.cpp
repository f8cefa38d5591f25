/*
 * Plays child tweens and callbacks along one timeline. The building calls keep the items sorted by
 * start and stretch the duration to hold them. Apply turns progress into a time, RenderAt takes
 * the play head m_time there in steps, and MoveTo shows the children and runs the callbacks each
 * step meets.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "platform/framework/Log.h"

namespace Zandrel {

Sequence::Sequence() : Tween(0) {}

Sequence& Sequence::Append(TweenPtr tween) {
    if (CanChange(&tween)) {
        // Read before Add stretches the duration, so the tween starts at the old end.
        m_lastAppendStart = Duration();
        Add({m_lastAppendStart, std::move(tween), {}});
    }
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (CanChange(&tween)) {
        // After appends spanning 2 and 3 seconds this starts at 2. An appended interval moves that
        // start too; Insert and AppendCallback do not.
        Add({m_lastAppendStart, std::move(tween), {}});
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenPtr tween) {
    if (CanChange(&tween)) {
        Add({std::max(atSeconds, 0.0f), std::move(tween), {}});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanChange(nullptr)) {
        m_lastAppendStart = Duration();
        Extend(Duration() + std::max(seconds, 0.0f));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(PooledFunction<void()> callback) {
    if (CanChange(nullptr) && callback) {
        Add({Duration(), nullptr, std::move(callback)});
    }
    return *this;
}

void Sequence::Apply(float progress) {
    // Makes CanChange refuse additions from a callback, which would shift m_items under MoveTo's
    // walk.
    m_rendering = true;
    const int loop = CurrentLoop();
    if (loop != m_renderedLoop) {
        const bool wasForward = m_loopType != LoopType::Yoyo || m_renderedLoop % 2 == 0;
        // The loop being left is played to its end first, so its last stretch is not skipped; an
        // odd Yoyo loop runs backwards and ends at 0.
        RenderAt(wasForward ? Duration() : 0);
        // A Yoyo loop goes on from where the last one ended, so only the others rewind. A callback
        // may have ended the sequence by now, hence the check.
        if (m_loopType != LoopType::Yoyo && IsActive()) {
            RewindChildren();
        }
        m_renderedLoop = loop;
    }
    if (m_loopType == LoopType::Incremental) {
        // Incremental progress counts on across loops: 2.25 in loop 2 is 0.25 of the timeline.
        progress -= static_cast<float>(loop);
    }
    if (IsActive()) {
        RenderAt(progress * Duration());
    }
    m_rendering = false;
}

void Sequence::Killed() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (TweenPtr child = m_items[i].Child) {
            child->Kill();
        }
    }
}

bool Sequence::CanChange(const TweenPtr* tween) const {
    if (m_rendering || !IsActive()) {
        Log::Warning("Sequence: change refused while it plays its callbacks or after it ended");
        return false;
    }
    // Null means that no tween is being added; a pointer to an empty TweenPtr is refused below.
    if (tween == nullptr) {
        return true;
    }
    const Tween* child = tween->get();
    if (child == nullptr || !child->IsActive() || child->InSequence() || child == this) {
        Log::Warning("Sequence: only a live tween that is in no sequence can be added");
        return false;
    }
    return true;
}

void Sequence::Add(Item item) {
    float end = item.Start;
    if (item.Child) {
        item.Child->JoinSequence();
        end += item.Child->Span();
    }
    Extend(end);
    // The place after equal starts, so items starting together keep the order they were added in.
    const auto at =
        std::upper_bound(m_items.begin(), m_items.end(), item.Start,
                         [](float start, const Item& existing) { return start < existing.Start; });
    m_items.insert(at, std::move(item));
}

void Sequence::Extend(float end) {
    m_duration = std::max(m_duration, end);
}

void Sequence::RenderAt(float time) {
    // Forward moves stop at every child's end and every callback on the way: from 0 to 3, with a
    // child ending at 1 and a callback at 2, the steps are 1, 2 and 3. Backward moves take one
    // step.
    while (IsActive() && time > m_time) {
        const float stop = NextStop(m_time, time);
        MoveTo(stop);
        if (stop == time) {
            return;
        }
    }
    if (IsActive()) {
        MoveTo(time);
    }
}

float Sequence::NextStop(float after, float limit) const {
    float next = limit;
    for (const Item& item : m_items) {
        const float at = item.Child ? item.Start + item.Child->Span() : item.Start;
        // Strictly after, so each stop moves the play head on and RenderAt's loop ends.
        if (at > after && at < next) {
            next = at;
        }
    }
    return next;
}

void Sequence::MoveTo(float time) {
    const float from = m_time;
    m_time = time;
    const float low = std::min(from, time);
    const float high = std::max(from, time);
    for (size_t i = 0; i < m_items.size() && IsActive(); ++i) {
        const float start = m_items[i].Start;
        if (const TweenPtr& child = m_items[i].Child) {
            // Only children whose span the play head crosses or stands in are shown, so a
            // finished or waiting one never overrides a sibling on the same value.
            if (high >= start && low <= start + child->Span()) {
                // The child's own time, which can lie outside its span: going back from 3 to 1
                // past a start at 2 passes -1.
                child->GoTo(time - start);
            }
        } else if (from < start && start <= time) {
            // Runs on forward moves only. A move ending on the start fires it and the next one,
            // leaving from there, does not.
            m_items[i].Callback();
        }
    }
}

void Sequence::RewindChildren() {
    // Last first, so a value several children share ends at the first one's start.
    for (size_t i = m_items.size(); i-- > 0;) {
        if (const TweenPtr& child = m_items[i].Child) {
            child->Rewind();
        }
    }
    // Before the start rather than on it, so a callback at 0 runs again in the next loop.
    m_time = -1;
}

}  // namespace Zandrel
