#pragma once
// The border of panels, scroll boxes and other controls that draw an optional frame.

enum class TBorderStyle { bsNone, bsSingle };
