// Runs every node's actions each frame.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Actions of a target run in the order they were added; targets in the order they first got an
// action. A target is retained while it has actions. Actions may add and remove actions (their
// own included) and remove their target from the scene while they step; an action added during
// a frame first steps in the next frame.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

  private:
    struct Entry;
    Entry* entryFor(const Node* target) const;
    void detach(Entry& entry, std::size_t index);
    void purge();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    std::vector<Action*> finished_;  // released once the frame's stepping is over
    bool updating_ = false;
};

}  // namespace eng
