#pragma once
// The general system settings page's layout table.
#include "ui/kit/Layout.h"

#include <span>

class TFrame_System_All;

std::span<const kit::TCtl<TFrame_System_All>> SystemAllLayout();
