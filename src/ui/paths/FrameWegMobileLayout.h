#pragma once
// The layout of the mobile path pages: the controls of the GSM page, the UMTS page and the
// external unit's page, named as each names them and bound to its area's fields.
#include "ui/kit/Layout.h"
#include "ui/paths/FrameWegMobile.h"

#include <vector>

/// `apn`: the access point name is exchanged (its edit is bound).
std::vector<kit::TCtl<TFrameWegMobile>> MobileLayout(TMobileUse use, bool apn);
