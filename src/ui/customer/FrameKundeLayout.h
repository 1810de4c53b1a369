#pragma once
// The customer page's layout table.
#include "ui/kit/Layout.h"

#include <span>

class TFrame_Kunde;

std::span<const kit::TCtl<TFrame_Kunde>> KundeLayout();
