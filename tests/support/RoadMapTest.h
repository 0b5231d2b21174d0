// A fixture for the road map at the bottom of the scene stack, driven by touches at window
// coordinates on the virtual clock, with the generated assets, the real database and a fresh
// writable folder.
#pragma once

#include <string>

#include "controller/Scenes/RoadMapLayer.h"
#include "support/GameSceneTest.h"

class GameLayer;

namespace testing_support {

// Each test starts as a player who has finished the first run and taken today's daily coins, so
// that nothing covers the map unless the test asks for it; the progress is a fresh install's.
class RoadMapTest : public GameSceneTest {
  protected:
    void SetUp() override;

    // As on a fresh install: the first run is still to come and the daily coins are due.
    static void freshInstall();
    // Sets the progress flags that a game leaves for the map.
    static void setArrivalFlags(bool newPoint, bool newSouvenir);
    static void setChosenPoint(int point);

    // Makes the road map in a scene of its own in place of the running scene and steps onto it.
    RoadMapLayer* openMap();
    // Taps the marker of point `level`, then the tile of `subLevel` in the sub-level dialog.
    void chooseSubLevel(int level, int subLevel);
    // After "Play": pumps the loading screen's pictures through and steps until the game scene
    // runs and its deal is dealt; `layer` is then its play layer. False when it never came.
    bool runUntilTheGameIsDealt();
    // Steps until the map runs again (after "Next"); false when it never did.
    bool runUntilTheMapIsBack();
    // Taps the running scene's first button showing `picture` (its normal look); fails the test
    // when there is none.
    void tapPicture(const std::string& picture);

    // The running scene's first node of type T that is a direct child of the map, or null.
    template <class T>
    T* onMap() const {
        for (eng::Node* child : map->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child))
                return typed;
        }
        return nullptr;
    }
    // Whether the audio engine plays `file` as music now, and whether it loops.
    static bool musicIs(const std::string& file, bool looping);

    RoadMapLayer* map = nullptr;
};

}  // namespace testing_support
