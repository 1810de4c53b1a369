/*
 * Ties the shared legacy reader to generation V330, from a document or a Global_Fkt.
 */
#include "legacy/DynaSpFktV330.h"

#include "legacy/LegacyConvert.h"

DynaSpFktV330::DynaSpFktV330(TCfgDocument& doc, TProgramContext& ctx)
    : reader_(legacy::TGeneration::V330, doc, ctx) {}

DynaSpFktV330::DynaSpFktV330(Global_Fkt& g) : reader_(legacy::TGeneration::V330, g) {}
