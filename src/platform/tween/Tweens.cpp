/*
 * Builds the concrete tweens and hands them to the current engine's manager. The public functions
 * check the Transform, wrap its getter and setter in a tween and pass it to Start, which sets ease
 * and target and adds it to the manager. From then on the base class drives it: Begin reads the
 * start value once, and Apply blends from it and writes the result. Tweens on a Transform carry an
 * Owned that reports when the object is gone, while those on plain callbacks have no such tie.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"

namespace Zandrel::Tweens {

namespace {

// Unclamped, so overshooting eases and incremental loops go past the end value.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Zandrel::Color Mix(Zandrel::Color a, Zandrel::Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// The same angle as to, within 180 degrees of from.
float NearestAngle(float from, float to) {
    // The remainder lies between -180 and 180. From 350 to 10 the difference is -340, which
    // becomes 20, so the result is 370 and the turn passes through 360. An end a full 360 degrees
    // from the start gives no turn at all.
    const float delta = std::remainder(to - from, 360.0f);
    return from + delta;
}

// Ends with its object when made for a Transform; lives as long as the engine otherwise.
class Owned {
public:
    Owned() = default;
    // Reads the Transform at once, so it must not be null; the public functions turn null away
    // before they get here.
    explicit Owned(Transform* transform) : m_object(transform->gameObject()), m_owned(true) {}
    // Without an owner this is always true, so such a tween stops only by ending or being killed.
    bool Alive() const { return !m_owned || m_object.Get() != nullptr; }

private:
    ObjectRef<GameObject> m_object;
    bool m_owned = false;
};

// From the value read when it starts to an end value. A transform's tween passes its own
// small getter and setter types, which its every step then calls directly.
template <typename T, typename Getter = PooledFunction<T()>,
          typename Setter = PooledFunction<void(T)>>
class LerpTween : public Tween {
public:
    LerpTween(float duration, Getter getter, Setter setter, T to, Owned owner)
        : Tween(duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_to(to),
          m_owner(std::move(owner)) {}

    // For Euler angles: each component turns the shorter way.
    void TurnShorterWay() { m_shorterWay = true; }

protected:
    // The end angles can only be settled here, since they depend on the start value. m_to is
    // overwritten with angles near m_start, so the plain blend in Apply then turns the shorter
    // way.
    void Begin() override {
        m_start = m_getter();
        if constexpr (std::is_same_v<T, Vector3>) {
            if (m_shorterWay) {
                m_to = {NearestAngle(m_start.x, m_to.x), NearestAngle(m_start.y, m_to.y),
                        NearestAngle(m_start.z, m_to.z)};
            }
        }
    }
    void Apply(float progress) override { m_setter(Mix(m_start, m_to, progress)); }
    // The base class asks this before it applies a value, so the setter is not called once the
    // Transform's object is gone.
    bool TargetAlive() const override { return m_owner.Alive(); }

private:
    Getter m_getter;
    Setter m_setter;
    T m_start{};
    T m_to;
    Owned m_owner;
    bool m_shorterWay = false;
};

// A decaying swing out towards start + punch and back to the start.
class PunchTween : public Tween {
public:
    // At least one swing is made, and elasticity is held to 0..1, so the swing back never reaches
    // further than the punch itself.
    PunchTween(float duration, PooledFunction<Vector3()> getter,
               PooledFunction<void(Vector3)> setter, Vector3 punch, int vibrato, float elasticity,
               Owned owner)
        : Tween(duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_punch(punch),
          m_vibrato(static_cast<float>(std::max(vibrato, 1))),
          m_elasticity(std::clamp(elasticity, 0.0f, 1.0f)),
          m_owner(std::move(owner)) {}

protected:
    void Begin() override { m_start = m_getter(); }
    void Apply(float progress) override {
        // Drops whole loops, so incremental loops repeat the punch in place. Progress 1 becomes t
        // = 0, where the sine is 0, and the value lands on the start.
        const float t = std::clamp(progress - std::floor(progress), 0.0f, 1.0f);
        // vibrato full sine waves, fading in a straight line to 0. With vibrato 1, t = 0.25 gives
        // 0.75 of the punch; t = 0.75 gives -0.25, which an elasticity of 0.5 cuts to -0.125.
        const float swing = std::sin(2 * std::numbers::pi_v<float> * m_vibrato * t) * (1 - t);
        m_setter(m_start + m_punch * (swing < 0 ? swing * m_elasticity : swing));
    }
    bool TargetAlive() const override { return m_owner.Alive(); }

private:
    PooledFunction<Vector3()> m_getter;
    PooledFunction<void(Vector3)> m_setter;
    Vector3 m_start;
    Vector3 m_punch;
    float m_vibrato;
    float m_elasticity;
    Owned m_owner;
};

// Straight segments from the start position through the points, at an even speed.
class PathTween : public Tween {
public:
    // Copies the points, so the caller's span need not outlive the call. The start takes slot 0,
    // which puts the caller's first point at index 1.
    PathTween(float duration, Transform* transform, std::span<const Vector3> points)
        : Tween(duration), m_transform(transform), m_owner(transform) {
        m_points.reserve(points.size() + 1);
        m_points.push_back(Vector3::Zero());  // the start, read when it starts
        m_points.insert(m_points.end(), points.begin(), points.end());
        m_distances.reserve(m_points.size());
    }

protected:
    // Adds up the length of the path to each point. From (0,0,0) through (3,0,0) and (3,4,0) the
    // distances are 0, 3 and 7; Apply needs the last one as the whole length.
    void Begin() override {
        m_points.front() = m_transform->Position();
        m_distances.assign(1, 0.0f);
        for (size_t i = 1; i < m_points.size(); ++i) {
            m_distances.push_back(m_distances.back() +
                                  Vector3::Distance(m_points[i - 1], m_points[i]));
        }
    }
    void Apply(float progress) override {
        // Whole loops (incremental) shift the path by its end-to-end offset.
        float loops = std::max(std::floor(progress), 0.0f);
        // Negative when an ease dips below 0; the clamp further down then holds the object at the
        // start.
        float t = progress - loops;
        // A whole progress counts as the end of the loop just played, not the start of the next: 1
        // becomes loops = 0, t = 1. Past it, 1.1 goes a tenth of the way along a path shifted
        // once.
        if (t <= 0 && loops > 0) {
            loops -= 1;
            t = 1;
        }
        const Vector3 shift = (m_points.back() - m_points.front()) * loops;
        m_transform->SetPosition(PointAt(std::clamp(t, 0.0f, 1.0f) * m_distances.back()) + shift);
    }
    bool TargetAlive() const override { return m_owner.Alive(); }

private:
    Vector3 PointAt(float distance) const {
        for (size_t i = 1; i < m_points.size(); ++i) {
            const float segment = m_distances[i] - m_distances[i - 1];
            // Repeated points make segments of length 0, which are skipped because the blend
            // divides by the length. With distances 0, 3 and 7, a distance of 5 falls in the
            // second segment at (5 - 3) / 4 = 0.5. If nothing matches, the last point is used.
            if (distance <= m_distances[i] && segment > 0) {
                return Mix(m_points[i - 1], m_points[i], (distance - m_distances[i - 1]) / segment);
            }
        }
        return m_points.back();
    }

    Transform* m_transform;
    Owned m_owner;
    // In pooled blocks: a flight is started in play.
    std::vector<Vector3, BlockAllocator<Vector3>> m_points;
    std::vector<float, BlockAllocator<float>> m_distances;  // along the path to each point
};

TweenManager* Manager() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->Tweens() : nullptr;
}

// Hands the tween to the engine with the default ease; a tween that cannot run comes back
// killed.
template <typename T>
TweenPtr Start(std::shared_ptr<T> tween, const void* target, Ease ease) {
    // Set before the tween is returned, so a caller's own SetEase or SetTarget replaces them.
    tween->SetEase(ease).SetTarget(target);
    TweenManager* manager = Manager();
    if (manager == nullptr) {
        Log::Error("Tweens: no engine to run the tween");
        // Callbacks the caller attaches after this do not run, since a killed tween never becomes
        // active again.
        tween->Kill();
    } else {
        manager->Add(tween);
    }
    return tween;
}

// A tween that cannot start: no Transform to move.
TweenPtr Refused(const char* name, float duration) {
    // Gives back a real tween, not null, so callers can go on chaining setters. It is never added
    // to the manager, and its getter and setter touch nothing.
    Log::Error("Tweens::{0}: no Transform given", name);
    auto tween = MakePooledShared<LerpTween<float>>(
        duration, [] { return 0.0f; }, [](float) {}, 0.0f, Owned());
    tween->Kill();
    return tween;
}

// The lambdas' own types become the template arguments, so no PooledFunction stands between the
// tween and the Transform. The lambdas hold a bare pointer; the Owned passed beside them is what
// tells when its object has gone.
template <typename Get, typename Set>
TweenPtr TransformTween(Transform* transform, Vector3 to, float duration, Get get, Set set,
                        bool angles) {
    auto getter = [transform, get] { return get(*transform); };
    auto setter = [transform, set](Vector3 value) { set(*transform, value); };
    auto tween = MakePooledShared<LerpTween<Vector3, decltype(getter), decltype(setter)>>(
        duration, getter, setter, to, Owned(transform));
    // Must come before the tween first plays, because Begin reads the flag.
    if (angles) {
        tween->TurnShorterWay();
    }
    return Start(tween, transform, DefaultEase());
}

// Linear keeps the swings evenly spaced in time, as PunchTween does its own fading.
TweenPtr Punch(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity,
               bool scale) {
    auto tween = MakePooledShared<PunchTween>(
        duration,
        [transform, scale] { return scale ? transform->LocalScale() : transform->LocalPosition(); },
        [transform, scale](Vector3 value) {
            scale ? transform->SetLocalScale(value) : transform->SetLocalPosition(value);
        },
        punch, vibrato, elasticity, Owned(transform));
    return Start(tween, transform, Ease::Linear);
}

}  // namespace

TweenPtr Move(Transform* transform, Vector3 to, float duration) {
    if (transform == nullptr) {
        return Refused("Move", duration);
    }
    return TransformTween(
        transform, to, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); }, false);
}

TweenPtr LocalMove(Transform* transform, Vector3 to, float duration) {
    if (transform == nullptr) {
        return Refused("LocalMove", duration);
    }
    return TransformTween(
        transform, to, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, false);
}

TweenPtr Rotate(Transform* transform, Vector3 eulerTo, float duration) {
    if (transform == nullptr) {
        return Refused("Rotate", duration);
    }
    // Blends the three Euler angles one by one and builds a quaternion from them at each step; it
    // does not blend quaternions.
    return TransformTween(
        transform, eulerTo, duration, [](Transform& t) { return t.Rotation().EulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetRotation(Quaternion::Euler(v)); }, true);
}

TweenPtr LocalRotate(Transform* transform, Vector3 eulerTo, float duration) {
    if (transform == nullptr) {
        return Refused("LocalRotate", duration);
    }
    return TransformTween(
        transform, eulerTo, duration, [](Transform& t) { return t.LocalRotation().EulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetLocalRotation(Quaternion::Euler(v)); }, true);
}

TweenPtr Scale(Transform* transform, Vector3 to, float duration) {
    if (transform == nullptr) {
        return Refused("Scale", duration);
    }
    return TransformTween(
        transform, to, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, false);
}

TweenPtr PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
    if (transform == nullptr) {
        return Refused("PunchScale", duration);
    }
    return Punch(transform, punch, duration, vibrato, elasticity, true);
}

TweenPtr PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato,
                       float elasticity) {
    if (transform == nullptr) {
        return Refused("PunchPosition", duration);
    }
    return Punch(transform, punch, duration, vibrato, elasticity, false);
}

// No object is tied to this tween, so whatever the callbacks use must last until it stops. Its
// target is null: give it one with SetTarget if Kill should find it.
TweenPtr Color(PooledFunction<Zandrel::Color()> getter, PooledFunction<void(Zandrel::Color)> setter,
               Zandrel::Color to, float duration) {
    auto tween = MakePooledShared<LerpTween<Zandrel::Color>>(duration, std::move(getter),
                                                             std::move(setter), to, Owned());
    return Start(tween, nullptr, DefaultEase());
}

// Like Color, it outlives the objects its callbacks use unless it is killed in time.
TweenPtr Fade(PooledFunction<float()> getter, PooledFunction<void(float)> setter, float to,
              float duration) {
    auto tween = MakePooledShared<LerpTween<float>>(duration, std::move(getter), std::move(setter),
                                                    to, Owned());
    return Start(tween, nullptr, DefaultEase());
}

TweenPtr Value(float from, float to, float duration, PooledFunction<void(float)> onValue) {
    // The start is fixed when the tween is made, not read when it first plays, so a delay does not
    // change it.
    auto tween = MakePooledShared<LerpTween<float>>(
        duration, [from] { return from; }, std::move(onValue), to, Owned());
    return Start(tween, nullptr, DefaultEase());
}

TweenPtr Path(Transform* transform, std::span<const Vector3> worldPoints, float duration) {
    if (transform == nullptr) {
        return Refused("Path", duration);
    }
    // With no points the path is only the start position, its length is 0 and the object is held
    // where it was when the tween began.
    auto tween = MakePooledShared<PathTween>(duration, transform, worldPoints);
    return Start(tween, transform, DefaultEase());
}

std::shared_ptr<Sequence> CreateSequence() {
    auto sequence = MakePooledShared<Sequence>();
    // Added to the manager while still empty. Linear leaves the timing to the children's own
    // eases.
    Start(sequence, nullptr, Ease::Linear);
    return sequence;
}

// Compares addresses only, so a null target matches the running tweens that were given none.
// Returns 0 without an engine.
int Kill(const void* target, bool complete) {
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->KillAll(complete) : 0;
}

// Returns the setting itself, so assigning to the result changes it. Start copies the value into
// each tween, so tweens already made keep their ease.
Ease& DefaultEase() {
    static Ease ease = Ease::OutQuad;
    return ease;
}

}  // namespace Zandrel::Tweens
