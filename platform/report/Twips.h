#pragma once
// Lengths on paper: 1440 twips to the inch, 20 to a point. A distinct type, so a page
// position is never mixed up with a device pixel; the renderers convert in one place.

#include <compare>

namespace platform::report {

class Twips {
public:
    constexpr Twips() = default;
    constexpr explicit Twips(int twips)
        : m_value(twips)
    {
    }
    constexpr int value() const { return m_value; }

    constexpr Twips operator+(Twips o) const { return Twips(m_value + o.m_value); }
    constexpr Twips operator-(Twips o) const { return Twips(m_value - o.m_value); }
    constexpr Twips operator*(int n) const { return Twips(m_value * n); }
    constexpr Twips operator/(int n) const { return Twips(m_value / n); }
    constexpr Twips& operator+=(Twips o)
    {
        m_value += o.m_value;
        return *this;
    }
    constexpr auto operator<=>(const Twips&) const = default;

private:
    int m_value = 0;
};

constexpr Twips operator""_tw(unsigned long long twips) { return Twips(int(twips)); }

// A rectangle on the page: left and top edge, width and height.
struct TwipsRect {
    Twips left, top, width, height;
    constexpr Twips right() const { return left + width; }
    constexpr Twips bottom() const { return top + height; }
    constexpr TwipsRect movedBy(Twips dx, Twips dy) const { return { left + dx, top + dy, width, height }; }
    constexpr bool operator==(const TwipsRect&) const = default;
};

struct TwipsPoint {
    Twips x, y;
    constexpr bool operator==(const TwipsPoint&) const = default;
};

} // namespace platform::report
