/*
 * Ties the shared legacy reader to generation V425, from a document or a Global_Fkt.
 */
#include "legacy/DynaSpFktV425.h"

#include "legacy/LegacyConvert.h"

DynaSpFktV425::DynaSpFktV425(TCfgDocument& doc, TProgramContext& ctx)
    : reader_(legacy::TGeneration::V425, doc, ctx) {}

DynaSpFktV425::DynaSpFktV425(Global_Fkt& g) : reader_(legacy::TGeneration::V425, g) {}
