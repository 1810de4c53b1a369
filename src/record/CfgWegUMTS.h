#pragma once
#include "record/CfgWegGSM.h"

/// The UMTS path, laid out as the GSM path. Its page writes neither the device-reported values
/// nor the remote-access rows; the modem type is 3 automatic or 4 HC25, and the APN is used on
/// every device type.
using TCfgWegUMTS = TCfgWegGSM;

static_assert(sizeof(TCfgWegUMTS) == 1198);
