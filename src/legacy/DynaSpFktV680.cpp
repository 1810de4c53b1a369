/*
 * Ties the shared legacy reader to generation V680, from a document or a Global_Fkt.
 */
#include "legacy/DynaSpFktV680.h"

#include "legacy/LegacyConvert.h"

DynaSpFktV680::DynaSpFktV680(TCfgDocument& doc, TProgramContext& ctx)
    : reader_(legacy::TGeneration::V680, doc, ctx) {}

DynaSpFktV680::DynaSpFktV680(Global_Fkt& g) : reader_(legacy::TGeneration::V680, g) {}
