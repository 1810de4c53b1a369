/*
 * Ties the shared legacy reader to generation 2.91; both constructors only forward.
 */
#include "legacy/DynaSpFktV291.h"

DynaSpFktV291::DynaSpFktV291(TCfgDocument& doc, TProgramContext& ctx)
    : reader_(legacy::TGeneration::V291, doc, ctx) {}

DynaSpFktV291::DynaSpFktV291(Global_Fkt& g) : reader_(legacy::TGeneration::V291, g) {}
