#pragma once
#include "record/CfgSysMeldSms.h"

/// A set of system messages by e-mail: the same layout as a set by SMS. Four sets back to back.
using TCfgSysMeldEMail = TCfgSysMeldSms;
