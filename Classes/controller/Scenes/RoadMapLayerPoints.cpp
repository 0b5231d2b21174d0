// The road map's city markers: locks, the ship, the stars plates, the names and the taps.
#include <cstddef>

#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/RoadMapManager.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "model/RoadmapPoint.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

const float kMarkerScale = 0.4f;
const float kNameSize = 24;
const eng::Vec2 kShipNameOffset(0, -70);
const eng::Vec2 kStarsPlateOffset(20, 0);
const eng::Vec2 kStarsNameOffset(-50, -30);
const float kFirstStarX = -125;  // the first star sits one step right of it
const float kStarStep = 30;
const int kStarZ = 50;
const float kStarScale = 0.26f;

QNButton* makeMarker(const std::string& picture) {
    return QNButton::create(picture, picture);
}

// The vectors hold plain pointers, so each one is emptied in the same step that takes its nodes
// off the map; otherwise the next reload would remove nodes the map has already let go.
template <class T>
void removeAll(eng::ui::ScrollView* map, std::vector<T*>& nodes) {
    for (T* node : nodes)
        map->removeChild(node, true);
    nodes.clear();
}

}  // namespace

// Old nodes go first because addPoints only appends: without the three removals a second call
// would leave two markers on each point. The list is fetched again before addPoints, which reads
// `points` and not the manager.
void RoadMapLayer::reloadPoints() {
    removeAll(scrollView, pointButtons);
    removeAll(scrollView, pointLabels);
    removeAll(scrollView, starSprites);
    points = RoadMapManager::getInstance()->getPoints();
    addPoints();
}

void RoadMapLayer::addPoints() {
    // The current level serves directly as an index into `points`, so it must lie between 0 and
    // size - 1; an empty list has no valid value.
    const auto current = static_cast<std::size_t>(LevelManager::getInstance()->getCurrentLevel());
    // Set before the loop, since addPointMarker compares the level of each open point with this
    // one.
    currentPoint = points.at(current);
    for (std::size_t i = 0; i < points.size(); ++i)
        addPointMarker(points[i], static_cast<int>(i));
}

void RoadMapLayer::addPointMarker(RoadmapPoint* point, int index) {
    const eng::Vec2 at = RoadMapManager::getInstance()->getPositionForPoint(point);
    if (point->getType() == PointType::Locked) {
        QNButton* lock = makeMarker("lock_icon@2x.png");
        lock->setScale(elements::kRetinaScale);
        lock->setPosition(at);
        scrollView->addChild(lock);
        pointButtons.push_back(lock);
        // Leaving here means a locked point gets no name and no tap handler. `pointButtons` still
        // gains one entry per point, but `pointLabels` does not, so a position in `pointLabels` is
        // not a point index.
        return;
    }

    eng::Label* name = elements::makeLabel(point->getName(), elements::kMediumFont, kNameSize,
                                           eng::TextHAlignment::Left, eng::Vec2(0.5f, 0.5f), at);
    QNButton* marker = nullptr;
    // Both tests are needed: a point on the current level that is not open gets the stars plate,
    // not the ship.
    if (point->getType() == PointType::Open && point->getLevel() == currentPoint->getLevel()) {
        marker = makeMarker("map_ship.png");
        marker->setPosition(at);
        name->setPosition(at + kShipNameOffset);
    } else {
        marker = makeMarker("map_level_stars.png");
        // Anchored at its right edge, the plate reaches leftwards from 20 right of the point,
        // under the name and the stars.
        marker->setAnchorPoint(eng::Vec2(1, 0.5f));
        marker->setPosition(at + kStarsPlateOffset);
        name->setPosition(at + kStarsNameOffset);
        setStarsForPoint(point);
    }
    marker->setScale(kMarkerScale);
    scrollView->addChild(marker);
    pointButtons.push_back(marker);
    // The handler keeps the index, not the record, so that a tap can look the record up again.
    dialogs::onTouchEnded(marker, [this, index] { onPointTapped(index); });
    scrollView->addChild(name);
    pointLabels.push_back(name);
}

void RoadMapLayer::setStarsForPoint(RoadmapPoint* point) {
    const eng::Vec2 at = RoadMapManager::getInstance()->getPositionForPoint(point);
    float x = at.x + kFirstStarX;
    for (int star = 0; star < point->getStars(); ++star) {
        // The step comes before the placing, so three stars stand 95, 65 and 35 left of the point;
        // with no stars the loop adds nothing.
        x += kStarStep;
        eng::Sprite* sprite = elements::makeSprite("star_icon.png", kStarScale, eng::Vec2(x, at.y));
        // The stars join the map before their plate does, so they need a z order of their own to
        // stay in front of it.
        scrollView->addChild(sprite, kStarZ);
        starSprites.push_back(sprite);
    }
}

// The index was fixed when the marker was made, so this relies on getPoints keeping its order and
// not getting shorter.
void RoadMapLayer::onPointTapped(int index) {
    // A fresh record: the one shown may be older than the last game's progress.
    showSublevelDialog(
        RoadMapManager::getInstance()->getPoints().at(static_cast<std::size_t>(index)));
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setInt(kChosenPointKey, index);
    store.flush();
}
