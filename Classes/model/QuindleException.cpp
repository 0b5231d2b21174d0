// The rules model's error type.
#include "model/QuindleException.h"

QuindleException::QuindleException(const std::string& message) : std::runtime_error(message) {}
