// The rules model's error: a move that the caller should have asked about first.
#pragma once

#include <stdexcept>
#include <string>

// Thrown by value. Nothing catches it in the game: callers ask `canMoveCard` and
// `canCardLayOnCard` first, so it marks a programming error.
class QuindleException : public std::runtime_error {
  public:
    explicit QuindleException(const std::string& message);
};
