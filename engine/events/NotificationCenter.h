// Named notifications posted to observers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Object;

// Observers are identified by an owner pointer (not retained) and a name. Posting calls every
// observer of the name in the order they were added, with the posted object; observers may be
// added and removed while a notification is being posted.
class NotificationCenter {
  public:
    static NotificationCenter& instance();

    using Handler = std::function<void(Object* data)>;
    // A second observer with the same owner and name replaces the first.
    void addObserver(const void* owner, const std::string& name, Handler handler);
    void removeObserver(const void* owner, const std::string& name);
    // Removes every observer of `owner`; returns how many there were.
    int removeAllObservers(const void* owner);
    void postNotification(const std::string& name, Object* data = nullptr);
    bool hasObserver(const void* owner, const std::string& name) const;
    // Observers added and not yet removed; for diagnostics.
    std::size_t getObserverCount() const;
    void clear();

  private:
    NotificationCenter() = default;
    struct Observer {
        const void* owner;
        std::string name;
        Handler handler;
        bool removed;
        unsigned long id;
    };
    std::vector<Observer> observers_;
    unsigned long nextId_ = 0;
    int posting_ = 0;
    void compact();
};

}  // namespace eng
