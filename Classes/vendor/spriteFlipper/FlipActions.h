// The card's fake-perspective turn and the other custom interval actions of the game.
#pragma once

#include "engine/actions/Rotate.h"
#include "engine/base/Vec2.h"

namespace eng {
class Sprite;
}

// Fakes a turn of a sprite about its vertical axis by moving the corners of its drawn quad:
// the left and right edges close in towards the middle and shift apart vertically by the depth.
class FakeRotateY : public eng::RotateTo {
  public:
    static FakeRotateY* create(float duration, float startAngle, float endAngle, float depth);
    static FakeRotateY* create(float duration, float startAngle, float endAngle);
    bool init(float duration, float startAngle, float endAngle, float depth);
    ~FakeRotateY() override;
    void start(eng::Node* target) override;
    void update(float t) override;

  private:
    float startAngle_ = 0;
    float endAngle_ = 0;
    float angleDifference_ = 0;
    float radius_ = 0;
    float depth_ = 0;
    eng::Sprite* sprite_ = nullptr;
};

// The same turn about the horizontal axis.
class FakeRotateX : public eng::RotateTo {
  public:
    static FakeRotateX* create(float duration, float startAngle, float endAngle, float depth);
    static FakeRotateX* create(float duration, float startAngle, float endAngle);
    bool init(float duration, float startAngle, float endAngle, float depth);
    ~FakeRotateX() override;
    void start(eng::Node* target) override;
    void update(float t) override;

  private:
    float startAngle_ = 0;
    float endAngle_ = 0;
    float angleDifference_ = 0;
    float radius_ = 0;
    float depth_ = 0;
    eng::Sprite* sprite_ = nullptr;
};

// Moves a node along a circle about `centre` to end at a rotation of `angle`, turning it with
// the circle so it keeps the same face towards the centre.
class RotateAroundTo : public eng::RotateTo {
  public:
    static RotateAroundTo* create(float duration, float angle, const eng::Vec2& centre);
    bool init(float duration, float angle, const eng::Vec2& centre);
    ~RotateAroundTo() override;
    void start(eng::Node* target) override;
    void update(float t) override;

  private:
    eng::Vec2 centre_;
    eng::Vec2 startPoint_;
    float endAngle_ = 0;
    float startAngle_ = 0;
    float angleDifference_ = 0;
};

// Moves a node along a circle about `centre` by `angle`, turning it with the circle.
class RotateAroundBy : public eng::RotateBy {
  public:
    static RotateAroundBy* create(float duration, float angle, const eng::Vec2& centre);
    bool init(float duration, float angle, const eng::Vec2& centre);
    ~RotateAroundBy() override;
    void start(eng::Node* target) override;
    void update(float t) override;

  private:
    eng::Vec2 centre_;
    eng::Vec2 startPoint_;
    float startAngle_ = 0;
    float angle_ = 0;
};

// Like RotateAroundTo, but the node's own rotation is left alone.
class MoveAroundTo : public eng::RotateTo {
  public:
    static MoveAroundTo* create(float duration, float angle, const eng::Vec2& centre);
    bool init(float duration, float angle, const eng::Vec2& centre);
    ~MoveAroundTo() override;
    void start(eng::Node* target) override;
    void update(float t) override;

  private:
    eng::Vec2 centre_;
    eng::Vec2 startPoint_;
    float endAngle_ = 0;
    float startAngle_ = 0;
    float angleDifference_ = 0;
};

// Like RotateAroundBy, but the node's own rotation is left alone.
class MoveAroundBy : public eng::RotateBy {
  public:
    static MoveAroundBy* create(float duration, float angle, const eng::Vec2& centre);
    bool init(float duration, float angle, const eng::Vec2& centre);
    ~MoveAroundBy() override;
    void start(eng::Node* target) override;
    void update(float t) override;

  private:
    eng::Vec2 centre_;
    eng::Vec2 startPoint_;
    float startAngle_ = 0;
    float angle_ = 0;
};
