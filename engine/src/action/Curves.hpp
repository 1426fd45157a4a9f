#pragma once

#include <cmath>
#include <cstdint>

// The easing curves, inline so that the per-frame update of an eased tween carries its curve
// rather than calling out for it.
namespace engine::act {

enum class Curve : std::uint8_t { None, BounceInOut, ExponentialInOut, CubicIn, CubicInOut };

namespace curve {

inline double bounceOut(double t) {
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) {
        return k * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

inline double bounceInOut(double t) {
    return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5;
}

inline double exponentialInOut(double t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

inline double cubicIn(double t) {
    return t * t * t;
}

inline double cubicInOut(double t) {
    if (t < 0.5) {
        return 4 * t * t * t;
    }
    const double u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

}  // namespace curve

// `progress` through `kind`. The ends are pinned so that an eased action lands exactly where
// it would unwrapped.
inline double shape(Curve kind, double progress) {
    if (kind == Curve::None) {
        return progress;
    }
    if (progress <= 0) {
        return 0;
    }
    if (progress >= 1) {
        return 1;
    }
    switch (kind) {
        case Curve::BounceInOut:
            return curve::bounceInOut(progress);
        case Curve::ExponentialInOut:
            return curve::exponentialInOut(progress);
        case Curve::CubicIn:
            return curve::cubicIn(progress);
        case Curve::CubicInOut:
            return curve::cubicInOut(progress);
        case Curve::None:
            break;
    }
    return progress;
}

}  // namespace engine::act
