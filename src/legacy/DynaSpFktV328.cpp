/*
 * Ties the shared legacy reader to generation 3.28; both constructors only forward.
 */
#include "legacy/DynaSpFktV328.h"

DynaSpFktV328::DynaSpFktV328(TCfgDocument& doc, TProgramContext& ctx)
    : reader_(legacy::TGeneration::V328, doc, ctx) {}

DynaSpFktV328::DynaSpFktV328(Global_Fkt& g) : reader_(legacy::TGeneration::V328, g) {}
