// The damped spring against a step-by-step integration of its equation, and
// the animation that follows it.
#include "toolkit/SpringAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sm;

namespace {

// m x'' = -k x - c x', released at x = -1 (one unit from rest) moving
// towards rest at the given velocity; integrated with fourth-order
// Runge-Kutta, independent of the closed forms under test.
struct Integrated {
    double settlingTime = 0;
    double peak = 0;
};

Integrated integrate(const SpringParameters& p, double epsilon)
{
    const double dt = 1e-5;
    double x = -1.0;
    double v = p.initialVelocity;
    const auto acceleration = [&](double position, double velocity) { return (-p.stiffness * position - p.damping * velocity) / p.mass; };
    Integrated result;
    for (double t = 0; t < 5.0; t += dt) {
        if (std::abs(x) >= epsilon)
            result.settlingTime = t + dt;
        result.peak = std::max(result.peak, 1.0 + x);
        const double k1x = v, k1v = acceleration(x, v);
        const double k2x = v + k1v * dt / 2, k2v = acceleration(x + k1x * dt / 2, v + k1v * dt / 2);
        const double k3x = v + k2v * dt / 2, k3v = acceleration(x + k2x * dt / 2, v + k2v * dt / 2);
        const double k4x = v + k3v * dt, k4v = acceleration(x + k3x * dt, v + k3v * dt);
        x += (k1x + 2 * k2x + 2 * k3x + k4x) * dt / 6;
        v += (k1v + 2 * k2v + 2 * k3v + k4v) * dt / 6;
    }
    return result;
}

TEST(SpringAnimationTest, SettlesWhereTheIntegratedSpringSettlesAcrossDampings)
{
    const SpringParameters cases[] = {
        {1.0, 270.0, 18.0, 35.0}, // the drop confirmation's spring: overshoots
        {1.0, 100.0, 20.0, 0.0},  // critically damped
        {2.0, 100.0, 60.0, 5.0},  // overdamped
        {1.0, 300.0, 5.0, -10.0}, // lightly damped, first moving away
    };
    for (const SpringParameters& parameters : cases) {
        const DampedSpring spring(parameters);
        const Integrated expected = integrate(parameters, 0.01);
        EXPECT_NEAR(spring.settlingDuration(0.01), expected.settlingTime, 0.002) << parameters.stiffness << " " << parameters.damping;
        double peak = 0;
        for (double t = 0; t < 5.0; t += 0.0005)
            peak = std::max(peak, spring.valueAt(t));
        EXPECT_NEAR(peak, expected.peak, 1e-3) << parameters.stiffness << " " << parameters.damping;
    }
}

TEST(SpringAnimationTest, TheConfirmationSpringIsUnderdampedAndOvershoots)
{
    const SpringParameters parameters{1.0, 270.0, 18.0, 35.0};
    const DampedSpring spring(parameters);
    EXPECT_NEAR(spring.dampingRatio(), 0.5477, 0.0005);
    EXPECT_GT(integrate(parameters, 0.01).peak, 1.05);
    EXPECT_DOUBLE_EQ(spring.valueAt(0), 0.0);
}

TEST(SpringAnimationTest, AnimationLastsTheSettlingTimeAndEndsAtItsEndValue)
{
    SpringAnimation animation({1.0, 270.0, 18.0, 35.0});
    const double settling = animation.spring().settlingDuration(0.01);
    EXPECT_EQ(animation.duration(), int(std::ceil(settling * 1000)));
    animation.setStartValue(0.3);
    animation.setEndValue(1.0);
    animation.setCurrentTime(0);
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 0.3);
    // Above full size somewhere on the way: the text overshoots.
    double largest = 0;
    for (int ms = 0; ms <= animation.duration(); ms += 5) {
        animation.setCurrentTime(ms);
        largest = std::max(largest, animation.currentValue().toDouble());
    }
    EXPECT_GT(largest, 1.0);
    animation.setCurrentTime(animation.duration());
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 1.0);
}

} // namespace
