#pragma once
#include "record/CfgRoutineSms.h"

/// A routine call by e-mail: the same layout as a routine call by SMS. `CfgData.RoutineEMail`
/// holds 4.
using TCfgRoutineEMail = TCfgRoutineSms;
