// Overlap of two engine rectangles.
#pragma once

#include "engine/base/Rect.h"

// The overlap of a and b. Not clamped: test `a.intersectsRect(b)` first, since disjoint
// rectangles give a negative width or height.
eng::Rect intersectedRect(const eng::Rect& a, const eng::Rect& b);
// Width times height of `intersectedRect(a, b)`.
float intersectedArea(const eng::Rect& a, const eng::Rect& b);
