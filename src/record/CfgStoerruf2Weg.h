#pragma once
#include "record/CfgStoerruf.h"

/// The fault routine of the second transmission path: one fault-call record. Its page leaves
/// `ImageBit6` alone; a new record gets 1 there for the device types whose table says so.
using TCfgStoerruf2Weg = TCfgStoerruf;

static_assert(sizeof(TCfgStoerruf2Weg) == 172);
