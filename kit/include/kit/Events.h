#pragma once
// Input events delivered to drawables. Coordinates are relative to the drawable
// that receives the event (the application translates them on the way down).
#include <cstdint>

namespace kit {

class ClickEvent {
public:
    enum ClickEventType : uint8_t { PRESSED, RELEASED, CANCEL };

    constexpr ClickEvent(ClickEventType type, int16_t x, int16_t y) : type_(type), x_(x), y_(y) {}
    constexpr ClickEventType getType() const { return type_; }
    constexpr int16_t getX() const { return x_; }
    constexpr int16_t getY() const { return y_; }
    constexpr ClickEvent translated(int dx, int dy) const {
        return ClickEvent(type_, int16_t(x_ + dx), int16_t(y_ + dy));
    }

private:
    ClickEventType type_;
    int16_t x_;
    int16_t y_;
};

// The touch moved from (oldX, oldY) to (newX, newY) while pressed.
class DragEvent {
public:
    constexpr DragEvent(int16_t oldX, int16_t oldY, int16_t newX, int16_t newY)
        : oldX_(oldX), oldY_(oldY), newX_(newX), newY_(newY) {}
    constexpr int16_t getOldX() const { return oldX_; }
    constexpr int16_t getOldY() const { return oldY_; }
    constexpr int16_t getNewX() const { return newX_; }
    constexpr int16_t getNewY() const { return newY_; }
    constexpr int16_t getDeltaX() const { return int16_t(newX_ - oldX_); }
    constexpr int16_t getDeltaY() const { return int16_t(newY_ - oldY_); }
    constexpr DragEvent translated(int dx, int dy) const {
        return DragEvent(int16_t(oldX_ + dx), int16_t(oldY_ + dy), int16_t(newX_ + dx), int16_t(newY_ + dy));
    }

private:
    int16_t oldX_, oldY_, newX_, newY_;
};

// A swipe: sent when a touch is released while still moving. The velocity is
// in pixels per frame along the swipe's main axis (signed).
class GestureEvent {
public:
    enum GestureEventType : uint8_t { SWIPE_HORIZONTAL, SWIPE_VERTICAL };

    constexpr GestureEvent(GestureEventType type, int16_t velocity, int16_t x, int16_t y)
        : type_(type), velocity_(velocity), x_(x), y_(y) {}
    constexpr GestureEventType getType() const { return type_; }
    constexpr int16_t getVelocity() const { return velocity_; }
    constexpr int16_t getX() const { return x_; }
    constexpr int16_t getY() const { return y_; }
    constexpr GestureEvent translated(int dx, int dy) const {
        return GestureEvent(type_, velocity_, int16_t(x_ + dx), int16_t(y_ + dy));
    }

private:
    GestureEventType type_;
    int16_t velocity_;
    int16_t x_, y_;
};

}  // namespace kit
