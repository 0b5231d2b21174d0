// Observer bookkeeping that tolerates changes during a post.
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace eng {

// Keeps a list of named handlers and calls the matching ones when a notification is posted.
// Removing only marks an entry, and compact() erases marked entries once no post is running, so a
// handler may remove observers, itself included. A post works from a snapshot of ids, which still
// identify entries after the vector has moved them. The one instance is made on first use and not
// deleted, so it outlives static objects that may call it at exit.
NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
    // The old entry is marked first, so adding again moves the observer to the end of the calling
    // order.
    removeObserver(owner, name);
    observers_.push_back({owner, name, std::move(handler), false, ++nextId_});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (Observer& observer : observers_) {
        if (observer.owner == owner && observer.name == name)
            observer.removed = true;
    }
    compact();
}

int NotificationCenter::removeAllObservers(const void* owner) {
    int count = 0;
    for (Observer& observer : observers_) {
        if (observer.owner == owner && !observer.removed) {
            observer.removed = true;
            ++count;
        }
    }
    compact();
    return count;
}

bool NotificationCenter::hasObserver(const void* owner, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) {
        return o.owner == owner && o.name == name && !o.removed;
    });
}

std::size_t NotificationCenter::getObserverCount() const {
    return static_cast<std::size_t>(std::count_if(observers_.begin(), observers_.end(),
                                                  [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::postNotification(const std::string& name, Object* data) {
    // An observer added by a handler has an id outside this snapshot, so this post does not call
    // it.
    std::vector<unsigned long> ids;
    for (const Observer& observer : observers_) {
        if (observer.name == name && !observer.removed)
            ids.push_back(observer.id);
    }
    // A count rather than a flag, because handlers may post too: an inner post takes it from 2
    // back to 1, and only the outermost one reaches 0 and compacts.
    ++posting_;
    for (unsigned long id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const Observer& o) { return o.id == id; });
        // A handler called earlier in this post may have removed this observer.
        if (it == observers_.end() || it->removed)
            continue;
        Handler handler = it->handler;  // the vector may grow while it runs
        handler(data);
    }
    --posting_;
    compact();
}

void NotificationCenter::clear() {
    for (Observer& observer : observers_)
        observer.removed = true;
    compact();
}

void NotificationCenter::compact() {
    if (posting_ > 0)
        return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const Observer& o) { return o.removed; }),
                     observers_.end());
}

}  // namespace eng
