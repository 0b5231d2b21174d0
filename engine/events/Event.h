// Events handed to listeners: touches and custom events.
#pragma once

#include <string>
#include <vector>

namespace eng {

// Describes one occurrence to its listeners: a base with the kind, a stop flag and the current
// node, and subclasses that add touches, or a name with a user pointer. The same object passes
// from listener to listener, so the flag and the current node change during a delivery.
class Node;
class Touch;

class Event {
  public:
    enum class Type { Touch, Custom };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // Stops the event from reaching further listeners.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called, for scene-graph listeners.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  private:
    Type type_;
    bool stopped_ = false;
    // Stays null while a listener with a fixed priority is called, as such a listener has no node.
    Node* currentTarget_ = nullptr;
};

class TouchEvent : public Event {
  public:
    enum class Code { Began, Moved, Ended, Cancelled };
    TouchEvent(Code code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}
    Code getCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

  private:
    Code code_;
    // Plain pointers: the event neither retains nor releases the touches.
    std::vector<Touch*> touches_;
};

class CustomEvent : public Event {
  public:
    explicit CustomEvent(std::string name, void* userData = nullptr)
        : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

  private:
    std::string name_;
    // Not owned; the event does not free it.
    void* userData_;
};

}  // namespace eng
