/*
 * Value types for design coordinates and 8-bit colours, all usable in constant expressions. A Rect
 * is an origin at its bottom-left corner plus a size, and Node builds one from its position, its
 * anchor and its size.
 */
#pragma once

#include <cstdint>

namespace cocos2d {

// A point or offset in design coordinates: origin at the bottom left, y growing upwards.
struct Vec2 {
    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    static const Vec2 ZERO;
    // Anchors are fractions of a node's size: (0.5, 0.5) puts the position at the centre and (0,
    // 0) at the bottom-left corner.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;

    float x = 0;
    float y = 0;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

struct Size {
    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}

    float width = 0;
    float height = 0;
};

struct Rect {
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}

    bool containsPoint(const Vec2& point) const {
        // All four edges are inclusive, so a point at x = origin.x + width counts as inside.
        return point.x >= origin.x && point.x <= origin.x + size.width && point.y >= origin.y &&
               point.y <= origin.y + size.height;
    }

    Vec2 origin;
    Size size;
};

struct Color3B {
    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r, std::uint8_t g, std::uint8_t b) : r(r), g(g), b(b) {}

    // The default colour is white, so nodes draw white unless they are given another colour.
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
};

struct Color4B {
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}

    // The default is fully transparent black.
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

}  // namespace cocos2d
