#include "toolkit/SpringAnimation.h"

#include <algorithm>
#include <cmath>

namespace sm {

namespace {

// Steps at which the settling time is looked for: far finer than a frame.
constexpr double SettlingStep = 0.0005;

bool usable(double value) { return std::isfinite(value) && value > 0; }

} // namespace

DampedSpring::DampedSpring(SpringParameters parameters)
    : m_parameters(parameters)
{
    // A spring without mass or stiffness cannot move: treat it as the unit
    // spring so that the animation still ends.
    if (!usable(m_parameters.mass))
        m_parameters.mass = 1.0;
    if (!usable(m_parameters.stiffness))
        m_parameters.stiffness = 1.0;
    if (!std::isfinite(m_parameters.damping) || m_parameters.damping < 0)
        m_parameters.damping = 0.0;
    if (!std::isfinite(m_parameters.initialVelocity))
        m_parameters.initialVelocity = 0.0;
    m_naturalFrequency = std::sqrt(m_parameters.stiffness / m_parameters.mass);
    m_ratio = m_parameters.damping / (2.0 * std::sqrt(m_parameters.stiffness * m_parameters.mass));
}

double DampedSpring::valueAt(double t) const
{
    if (t <= 0)
        return 0.0;
    // Displacement from rest x(t) with x(0) = -1 and x'(0) = the velocity;
    // the value is 1 + x.
    const double w0 = m_naturalFrequency;
    const double zeta = m_ratio;
    const double x0 = -1.0;
    const double v0 = m_parameters.initialVelocity;
    double x = 0.0;
    if (zeta < 1.0) {
        const double wd = w0 * std::sqrt(1.0 - zeta * zeta);
        const double b = (v0 + zeta * w0 * x0) / wd;
        x = std::exp(-zeta * w0 * t) * (x0 * std::cos(wd * t) + b * std::sin(wd * t));
    } else if (zeta == 1.0) {
        x = std::exp(-w0 * t) * (x0 + (v0 + w0 * x0) * t);
    } else {
        const double root = w0 * std::sqrt(zeta * zeta - 1.0);
        const double r1 = -zeta * w0 + root;
        const double r2 = -zeta * w0 - root;
        const double c2 = (v0 - r1 * x0) / (r2 - r1);
        const double c1 = x0 - c2;
        x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
    }
    return 1.0 + x;
}

double DampedSpring::settlingDuration(double epsilon) const
{
    epsilon = std::abs(epsilon);
    if (!usable(epsilon))
        return 0.0;
    // An upper bound of the distance from rest that decays: past the time
    // it falls below epsilon the spring cannot stray again.
    const double w0 = m_naturalFrequency;
    const double zeta = m_ratio;
    const double v0 = m_parameters.initialVelocity;
    double bound = 0.0;
    if (zeta < 1.0) {
        const double wd = w0 * std::sqrt(1.0 - zeta * zeta);
        const double amplitude = std::hypot(1.0, (v0 - zeta * w0) / wd);
        bound = zeta > 0 ? std::log(amplitude / epsilon) / (zeta * w0) : 0.0;
    } else {
        // Scan far enough for the slower root (or the critical case) to die.
        const double slowest = zeta == 1.0 ? w0 : zeta * w0 - w0 * std::sqrt(zeta * zeta - 1.0);
        bound = (std::log((1.0 + std::abs(v0) / w0 + 1.0) / epsilon) + 10.0) / slowest;
    }
    // An undamped spring never settles: give it ten seconds.
    if (!std::isfinite(bound) || bound <= 0)
        bound = zeta > 0 ? 0.0 : 10.0;
    bound = std::min(bound, 60.0);
    double lastOutside = 0.0;
    for (double t = 0.0; t <= bound + SettlingStep; t += SettlingStep) {
        if (std::abs(valueAt(t) - 1.0) >= epsilon)
            lastOutside = t;
    }
    return lastOutside > 0 ? lastOutside + SettlingStep : 0.0;
}

SpringAnimation::SpringAnimation(SpringParameters parameters, double epsilon, QObject* parent)
    : QVariantAnimation(parent)
    , m_spring(parameters)
{
    setDuration(std::max(1, int(std::ceil(m_spring.settlingDuration(epsilon) * 1000.0))));
}

QVariant SpringAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const
{
    const double start = from.toDouble();
    const double end = to.toDouble();
    // The animation ends exactly at rest.
    const double share = progress >= 1.0 ? 1.0 : m_spring.valueAt(progress * duration() / 1000.0);
    return start + (end - start) * share;
}

} // namespace sm
