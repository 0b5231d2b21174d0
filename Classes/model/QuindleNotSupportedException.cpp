// The error of an operation a pile does not offer.
#include "model/QuindleNotSupportedException.h"

QuindleNotSupportedException::QuindleNotSupportedException()
    : QuindleException("Operation not supported") {}
