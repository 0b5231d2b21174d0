// The error of an operation a pile does not offer, such as laying a card on the stock.
#pragma once

#include "model/QuindleException.h"

// Thrown as a pointer to a newly allocated object ("Operation not supported"); whoever catches
// it deletes it.
class QuindleNotSupportedException : public QuindleException {
  public:
    QuindleNotSupportedException();
};
