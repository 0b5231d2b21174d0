// The souvenir screen: the scroll view of shelves, the title and the close button.
#include "controller/Scenes/SouvenirsLayer.h"

#include "controller/Scenes/MenuScreenElements.h"
#include "controller/Scenes/SouvenirsDeskView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "model/World.h"
#include "view/QNButton.h"

namespace {

const float kShelvesBottom = 20;
const float kInnerHeightAboveShelves = 150;  // room for the title and the dots
const float kTitleAboveShelves = 100;
const float kFirstDotRowDrop = 80;  // below the title's top

}  // namespace

SouvenirsLayer* SouvenirsLayer::create() {
    return eng::createAutoreleased<SouvenirsLayer>();
}

bool SouvenirsLayer::init() {
    if (!eng::Layer::init())
        return false;
    closeButton = screens::makeCloseButton();

    scrollView = eng::ui::ScrollView::create();
    scrollView->setBackGroundColor(screens::kSkyColour);
    scrollView->setBackGroundImage(screens::kSquaresPicture);
    scrollView->setTouchEnabled(true);
    scrollView->setContentSize(eng::Director::instance().getVisibleSize());
    scrollView->setPosition(0, 0);
    // Must come before the title, whose height above the bottom is worked out from the shelf
    // height returned here.
    const float shelfHeight = addShelves();
    // With five shelves of height h the title is at 5h + 100, which leaves 50 above it within the
    // inner height of 5h + 150. The top shelf ends at 5h + 20, level with the first dot row.
    titleLabel = screens::makeHeading(
        "Souvenirs", eng::Vec2(eng::Director::instance().getWinSize().width / 2,
                               world::kCountryCount * shelfHeight + kTitleAboveShelves));
    scrollView->addChild(titleLabel);
    // Needs `titleLabel` to be set and placed, because the dot rows are measured from its
    // position.
    addTopDotLines();

    addChild(scrollView, 0);
    // A child of the layer and not of the scroll view, so it stays in place while the shelves
    // move.
    addChild(closeButton, 0);
    return true;
}

float SouvenirsLayer::addShelves() {
    const float visibleWidth = eng::Director::instance().getVisibleSize().width;
    // The voyage runs from the top down: the last country is made first, at the bottom.
    float shelfHeight = 0;
    for (int country = world::kCountryCount - 1; country >= 0; --country) {
        SouvenirsDeskView* shelf = SouvenirsDeskView::create(country);
        // The first shelf made supplies the height for all of them. It has to be known before any
        // shelf is placed: with 0 they would all land at y 20.
        if (country == world::kCountryCount - 1) {
            shelfHeight = shelf->getHeight();
            scrollView->setInnerContainerSize(eng::Size(
                visibleWidth, world::kCountryCount * shelfHeight + kInnerHeightAboveShelves));
        }
        // Country 4 stands at y 20, country 3 one shelf height above that, and country 0 four
        // shelf heights above it.
        shelf->setPosition(0, static_cast<float>(world::kCountryCount - 1 - country) * shelfHeight +
                                  kShelvesBottom);
        scrollView->addChild(shelf);
    }
    return shelfHeight;
}

// Valid only once init has made the title; before that `titleLabel` is null.
void SouvenirsLayer::addTopDotLines() {
    screens::addDotRows(scrollView, titleLabel->getPositionY() - kFirstDotRowDrop);
}
