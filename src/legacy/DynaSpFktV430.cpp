/*
 * Ties the shared legacy reader to generation V430, from a document or a Global_Fkt.
 */
#include "legacy/DynaSpFktV430.h"

#include "legacy/LegacyConvert.h"

DynaSpFktV430::DynaSpFktV430(TCfgDocument& doc, TProgramContext& ctx)
    : reader_(legacy::TGeneration::V430, doc, ctx) {}

DynaSpFktV430::DynaSpFktV430(Global_Fkt& g) : reader_(legacy::TGeneration::V430, g) {}
