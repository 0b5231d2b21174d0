// Corner and orbit formulas of the custom interval actions.
#include "vendor/spriteFlipper/FlipActions.h"

#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {

// Degrees to radians, as a single-precision constant.
constexpr float kDegreesToRadians = 0.017453292f;
// Kept in double so that `shifted` rounds once, after the sum.
constexpr double kPi = 3.14159265358979323846;

// These actions go to the autorelease pool before their init runs; a failed init leaves the
// pool to free the object.
template <class Action, class... Args>
Action* createThenInit(Args... args) {
    // The nothrow form gives null when memory runs out, so callers of every `create` have one
    // failure value to test, the same as for a failed init.
    Action* action = new (std::nothrow) Action();
    if (action == nullptr)
        return nullptr;
    action->autorelease();
    return action->init(args...) ? action : nullptr;
}

// Gives null for a node that is not a sprite. The flip actions store that null, and their `update`
// then returns before it touches a quad.
eng::Sprite* spriteTarget(eng::Node* target) {
    auto* sprite = dynamic_cast<eng::Sprite*>(target);
    ENG_ASSERT(sprite != nullptr, "this action can be used only with sprite");
    return sprite;
}

// θ ± π formed in double precision and rounded to single precision.
float shifted(float theta, double by) {
    return static_cast<float>(static_cast<double>(theta) + by);
}

// The orbit of `start` about `centre` by `radians` (clockwise for a positive angle).
eng::Vec2 orbit(const eng::Vec2& start, const eng::Vec2& centre, float radians) {
    // Turns the offset from the centre by -a and adds the centre back. With y pointing up, start
    // (10, 0) about (0, 0) by a quarter turn gives x = 0 and y = sin(-90°) * 10 = -10, which is
    // clockwise.
    const double a = radians;
    const double dx = static_cast<double>(start.x) - centre.x;
    const double dy = static_cast<double>(start.y) - centre.y;
    const double x = std::cos(-a) * dx + std::sin(a) * dy + centre.x;
    const double y = std::sin(-a) * dx + std::cos(-a) * dy + centre.y;
    return eng::Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

// ---- FakeRotateY ----

FakeRotateY* FakeRotateY::create(float duration, float startAngle, float endAngle, float depth) {
    return createThenInit<FakeRotateY>(duration, startAngle, endAngle, depth);
}

FakeRotateY* FakeRotateY::create(float duration, float startAngle, float endAngle) {
    // A depth of 6 tilts the edges by at most a sixth of the half width: a sprite 120 wide has
    // radius 60 and lift 10.
    return create(duration, startAngle, endAngle, 6);
}

bool FakeRotateY::init(float duration, float startAngle, float endAngle, float depth) {
    if (!RotateTo::initWithDuration(duration, endAngle))
        return false;
    startAngle_ = startAngle;
    endAngle_ = endAngle;
    // The depth divides the radius in `update`, so it must not be zero; a larger value gives a
    // flatter turn.
    depth_ = depth;
    // Stays null until `start` finds the sprite, so an `update` before that changes nothing.
    sprite_ = nullptr;
    return true;
}

FakeRotateY::~FakeRotateY() = default;

void FakeRotateY::start(eng::Node* target) {
    RotateTo::start(target);
    // Taken once per run, whereas `update` reads the height afresh at each step; a width that
    // changes during the turn is not followed.
    radius_ = target->getContentSize().width / 2;
    // The turn runs between the angles given to `create`; the node's own rotation plays no part in
    // them.
    RotateTo::normaliseAngles(startAngle_, endAngle_, angleDifference_);
    sprite_ = spriteTarget(target);
}

void FakeRotateY::update(float t) {
    if (sprite_ == nullptr)
        return;
    // At 0 degrees the corners form the plain rectangle, with x at 0 and 2r. At 60 degrees a
    // sprite 120 wide has its left edge at x = 30 and its right edge at x = 90. At 90 degrees both
    // edges meet at x = 60, and past that they change sides, which shows the picture mirrored.
    const float theta = (startAngle_ + angleDifference_ * t) * kDegreesToRadians;
    const float r = radius_;
    const float lift = r / depth_;
    const float height = sprite_->getContentSize().height;
    // Works on a local copy and replaces only the corner positions, so whatever else the quad
    // carries is written back as it was read.
    eng::Quad quad = sprite_->getQuad();
    // The left edge is half a turn away from the right one, so its cosine and sine have the
    // opposite sign: while the right edge moves up by the lift, the left edge moves down by it.
    quad.tl.position = {r + r * std::cos(shifted(theta, kPi)),
                        height + lift * std::sin(shifted(theta, kPi))};
    quad.bl.position = {r + r * std::cos(shifted(theta, -kPi)),
                        lift * std::sin(shifted(theta, -kPi))};
    quad.tr.position = {r + r * std::cos(theta), height + lift * std::sin(theta)};
    quad.br.position = {r + r * std::cos(theta), lift * std::sin(theta)};
    sprite_->setQuad(quad);
}

// ---- FakeRotateX ----

FakeRotateX* FakeRotateX::create(float duration, float startAngle, float endAngle, float depth) {
    return createThenInit<FakeRotateX>(duration, startAngle, endAngle, depth);
}

FakeRotateX* FakeRotateX::create(float duration, float startAngle, float endAngle) {
    return create(duration, startAngle, endAngle, 6);
}

bool FakeRotateX::init(float duration, float startAngle, float endAngle, float depth) {
    if (!RotateTo::initWithDuration(duration, endAngle))
        return false;
    startAngle_ = startAngle;
    endAngle_ = endAngle;
    depth_ = depth;
    sprite_ = nullptr;
    return true;
}

FakeRotateX::~FakeRotateX() = default;

void FakeRotateX::start(eng::Node* target) {
    RotateTo::start(target);
    // Half the height here, since the top and bottom edges are the ones that travel.
    radius_ = target->getContentSize().height / 2;
    RotateTo::normaliseAngles(startAngle_, endAngle_, angleDifference_);
    sprite_ = spriteTarget(target);
}

void FakeRotateX::update(float t) {
    if (sprite_ == nullptr)
        return;
    const float theta = (startAngle_ + angleDifference_ * t) * kDegreesToRadians;
    // The edges move vertically around y = r: for a height of 200 at 60 degrees the top edge is at
    // 150 and the bottom edge at 50, and at 90 degrees both are at 100.
    const float r = radius_;
    const float spread = r / depth_;
    const float width = sprite_->getContentSize().width;
    eng::Quad quad = sprite_->getQuad();
    quad.tl.position = {spread * std::sin(-theta), r + r * std::cos(theta)};
    quad.bl.position = {spread * std::sin(shifted(theta, -kPi)),
                        r + r * std::cos(shifted(theta, -kPi))};
    quad.tr.position = {width + spread * std::sin(theta), r + r * std::cos(theta)};
    quad.br.position = {width + spread * std::sin(shifted(theta, kPi)),
                        r + r * std::cos(shifted(theta, kPi))};
    sprite_->setQuad(quad);
}

// ---- RotateAroundTo ----

RotateAroundTo* RotateAroundTo::create(float duration, float angle, const eng::Vec2& centre) {
    return createThenInit<RotateAroundTo>(duration, angle, centre);
}

bool RotateAroundTo::init(float duration, float angle, const eng::Vec2& centre) {
    if (!RotateTo::initWithDuration(duration, angle))
        return false;
    centre_ = centre;
    endAngle_ = angle;
    return true;
}

RotateAroundTo::~RotateAroundTo() = default;

void RotateAroundTo::start(eng::Node* target) {
    RotateTo::start(target);
    // Each `update` computes from this saved point and not from the last position, so rounding
    // errors don't build up from frame to frame.
    startPoint_ = target->getPosition();
    startAngle_ = target->getRotation();
    // The sweep is the difference between the node's rotation at the start and the requested
    // angle, so it is only known once a target is there.
    RotateTo::normaliseAngles(startAngle_, endAngle_, angleDifference_);
}

void RotateAroundTo::update(float t) {
    if (target_ == nullptr)
        return;
    // Orbit and rotation use the same fraction of the sweep, which keeps them in step. With a
    // start rotation of 30 and a difference of 60, t = 0.5 moves the node 30 degrees along the
    // circle and sets its rotation to 60.
    target_->setPosition(orbit(startPoint_, centre_, angleDifference_ * t * kDegreesToRadians));
    target_->setRotation(startAngle_ + angleDifference_ * t);
}

// ---- RotateAroundBy ----

RotateAroundBy* RotateAroundBy::create(float duration, float angle, const eng::Vec2& centre) {
    return createThenInit<RotateAroundBy>(duration, angle, centre);
}

bool RotateAroundBy::init(float duration, float angle, const eng::Vec2& centre) {
    if (!RotateBy::initWithDuration(duration, angle))
        return false;
    centre_ = centre;
    // Kept as given, without normalising, so 720 makes two full circles.
    angle_ = angle;
    return true;
}

RotateAroundBy::~RotateAroundBy() = default;

void RotateAroundBy::start(eng::Node* target) {
    RotateBy::start(target);
    startPoint_ = target->getPosition();
    startAngle_ = target->getRotation();
}

void RotateAroundBy::update(float t) {
    if (target_ == nullptr)
        return;
    target_->setPosition(orbit(startPoint_, centre_, angle_ * t * kDegreesToRadians));
    // Added to the rotation saved at the start; adding to the current rotation would count earlier
    // steps again.
    target_->setRotation(startAngle_ + angle_ * t);
}

// ---- MoveAroundTo ----

MoveAroundTo* MoveAroundTo::create(float duration, float angle, const eng::Vec2& centre) {
    return createThenInit<MoveAroundTo>(duration, angle, centre);
}

bool MoveAroundTo::init(float duration, float angle, const eng::Vec2& centre) {
    if (!RotateTo::initWithDuration(duration, angle))
        return false;
    centre_ = centre;
    endAngle_ = angle;
    return true;
}

MoveAroundTo::~MoveAroundTo() = default;

void MoveAroundTo::start(eng::Node* target) {
    RotateTo::start(target);
    startPoint_ = target->getPosition();
    // The node's rotation is read only to find how long the arc is; it says nothing about where on
    // the circle the node stands.
    startAngle_ = target->getRotation();
    RotateTo::normaliseAngles(startAngle_, endAngle_, angleDifference_);
}

void MoveAroundTo::update(float t) {
    if (target_ == nullptr)
        return;
    // Sets the position alone. As the rotation stays what it was, it can't be used afterwards to
    // tell how far the node has travelled.
    target_->setPosition(orbit(startPoint_, centre_, angleDifference_ * t * kDegreesToRadians));
}

// ---- MoveAroundBy ----

MoveAroundBy* MoveAroundBy::create(float duration, float angle, const eng::Vec2& centre) {
    return createThenInit<MoveAroundBy>(duration, angle, centre);
}

bool MoveAroundBy::init(float duration, float angle, const eng::Vec2& centre) {
    if (!RotateBy::initWithDuration(duration, angle))
        return false;
    centre_ = centre;
    angle_ = angle;
    return true;
}

MoveAroundBy::~MoveAroundBy() = default;

void MoveAroundBy::start(eng::Node* target) {
    RotateBy::start(target);
    startPoint_ = target->getPosition();
    startAngle_ = target->getRotation();
}

void MoveAroundBy::update(float t) {
    if (target_ == nullptr)
        return;
    // A negative angle runs anticlockwise: -90 takes a node from (10, 0) about (0, 0) to (0, 10).
    // A full 360 ends at the starting point, apart from rounding.
    target_->setPosition(orbit(startPoint_, centre_, angle_ * t * kDegreesToRadians));
}
