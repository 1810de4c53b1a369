/*
 * Ties the shared legacy reader to generation V700, from a document or a Global_Fkt.
 */
#include "legacy/DynaSpFktV700.h"

#include "legacy/LegacyConvert.h"

DynaSpFktV700::DynaSpFktV700(TCfgDocument& doc, TProgramContext& ctx)
    : reader_(legacy::TGeneration::V700, doc, ctx) {}

DynaSpFktV700::DynaSpFktV700(Global_Fkt& g) : reader_(legacy::TGeneration::V700, g) {}
