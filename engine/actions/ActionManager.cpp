// Action bookkeeping that stays valid while actions change the scene.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

// Steps the actions of each target and lets a step add or remove actions, even itself. A target
// has one Entry, owned by entries_ and found through byTarget_, and the manager retains both the
// target and its actions. Removal goes through detach(), which only empties the slot, so the
// positions update() is walking stay valid. purge() later closes the gaps, drops empty entries and
// makes the outstanding releases: at the end of a frame, or straight away outside one.
struct ActionManager::Entry {
    Node* target = nullptr;
    bool paused = false;
    std::vector<Action*> actions;  // null where an action was removed during a frame
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr)
        return;
    Entry* entry = entryFor(target);
    if (entry == nullptr) {
        auto fresh = std::make_unique<Entry>();
        fresh->target = target;
        // The argument counts only for a new entry; a target that already has one keeps its
        // current pause state.
        fresh->paused = paused;
        // Keeps the target alive as long as it has an entry; purge() gives this reference back.
        target->retain();
        entry = fresh.get();
        entries_.push_back(std::move(fresh));
        byTarget_[target] = entry;
    }
    action->retain();
    entry->actions.push_back(action);
    // Comes last, when the action is already retained and can be found through its target.
    action->start(target);
}

void ActionManager::detach(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    // Emptied before stop(), so a removal called from there no longer finds the action.
    entry.actions[index] = nullptr;
    action->stop();
    if (updating_) {
        // The action may be inside its own step() at this point, so its release waits for purge().
        finished_.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    // stop() clears the target, so an action that was already removed ends here.
    if (action == nullptr || action->getTarget() == nullptr)
        return;
    if (Entry* entry = entryFor(action->getTarget())) {
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it != entry->actions.end()) {
            detach(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
        }
    }
    // Erasing during a frame would shift the slots under update(), which purges when it is done.
    if (!updating_)
        purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Entry* entry = entryFor(target)) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] != nullptr && entry->actions[i]->getTag() == tag) {
                detach(*entry, i);
                // One call removes one action: if two carry the tag, the earlier one goes and the
                // other keeps running.
                break;
            }
        }
    }
    if (!updating_)
        purge();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Entry* entry = entryFor(target)) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] != nullptr)
                detach(*entry, i);
        }
    }
    if (!updating_)
        purge();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] != nullptr)
                detach(*entry, i);
        }
    }
    if (!updating_)
        purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = entryFor(target)) {
        for (Action* action : entry->actions) {
            if (action != nullptr && action->getTag() == tag)
                return action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = entryFor(target);
    if (entry == nullptr)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(),
                      [](const Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = entryFor(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = entryFor(target))
        entry->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Both counts are fixed before stepping, so additions wait for the next frame. If the second
    // of three actions adds a fourth, the loop still stops after index 2.
    const std::size_t entryCount = entries_.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        // The entry is allocated on its own, so this pointer holds even when an addition makes
        // entries_ reallocate.
        Entry* entry = entries_[e].get();
        const std::size_t actionCount = entry->actions.size();
        // The pause flag is read before each action, so a step that pauses its own target also
        // holds back the actions after it.
        for (std::size_t i = 0; i < actionCount && !entry->paused; ++i) {
            Action* action = entry->actions[i];
            if (action == nullptr)
                continue;
            action->step(dt);
            // The step may have removed the action (its slot is then null).
            if (entry->actions[i] == action && action->isDone()) {
                detach(*entry, i);
            }
        }
    }
    // Cleared before purge(), so removals made by destructors running there are released at once
    // rather than queued for a later purge.
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    std::vector<Node*> released;
    auto dead = std::remove_if(entries_.begin(), entries_.end(), [&](auto& entry) {
        auto& actions = entry->actions;
        // Slots A, null, B become A, B; only an entry with nothing left is dropped.
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (!actions.empty())
            return false;
        byTarget_.erase(entry->target);
        released.push_back(entry->target);
        return true;
    });
    entries_.erase(dead, entries_.end());
    std::vector<Action*> finished;
    // Taken into a local list first, so a release that leads back into purge() finds finished_
    // empty and cannot release the same action twice.
    finished.swap(finished_);
    for (Action* action : finished)
        action->release();
    // Last: releasing a target may destroy it, and its destructor calls back into the manager.
    for (Node* target : released)
        target->release();
}

}  // namespace eng
