#pragma once
// The layout table of the interface page.
#include "ui/kit/Layout.h"

#include <span>

class TFrame_System_Schnittst;

std::span<const kit::TCtl<TFrame_System_Schnittst>> SystemSchnittstLayout();
