#pragma once
// A damped spring that carries a value from where it starts to where it
// rests, and an animation that moves a value along it. The spring is a unit
// mass-spring-damper released one unit away from rest with an initial
// velocity towards it; a spring damped less than critically overshoots
// before it settles. The animation lasts exactly as long as the spring needs
// to stay within a small distance of rest, so it ends without a jump.

#include <QVariantAnimation>

namespace sm {

struct SpringParameters {
    double mass = 1.0;
    double stiffness = 100.0;
    double damping = 10.0;
    // Towards rest, in units of the whole distance per second.
    double initialVelocity = 0.0;

    friend bool operator==(const SpringParameters&, const SpringParameters&) = default;
};

class DampedSpring {
public:
    explicit DampedSpring(SpringParameters parameters);

    const SpringParameters& parameters() const { return m_parameters; }
    // Damping over critical damping: below 1 the spring overshoots.
    double dampingRatio() const { return m_ratio; }

    // The share of the way travelled after the time (seconds): 0 at the
    // start, 1 at rest, above 1 while it overshoots.
    double valueAt(double seconds) const;
    // The time after which the spring never again strays epsilon or more
    // from rest (seconds).
    double settlingDuration(double epsilon = 0.01) const;

private:
    SpringParameters m_parameters;
    double m_naturalFrequency;
    double m_ratio;
};

// Moves a number (double) from its start value to its end value along the
// spring; its duration is the spring's settling duration for the epsilon.
class SpringAnimation : public QVariantAnimation {
    Q_OBJECT
public:
    SpringAnimation(SpringParameters parameters, double epsilon = 0.01, QObject* parent = nullptr);

    const DampedSpring& spring() const { return m_spring; }

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    DampedSpring m_spring;
};

} // namespace sm
