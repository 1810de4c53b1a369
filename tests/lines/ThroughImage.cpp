/*
 * Puts a configuration through the image writer and reader in one call, so a test can compare what
 * comes back with the harness's own document.
 */
#include "ThroughImage.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/CfgDocument.h"
#include "support/ProcessTemp.h"
#include "ui/kit/PageHarness.h"

#include <gtest/gtest.h>

namespace kittest {

std::unique_ptr<TCfgDocument> ThroughImage(kit::TPageHarness& h, const std::string& name) {
    const std::string file = testing_support::ProcessTempFile(name);
    const TImageResult written = Dyna_Speicher_Fkt::WriteCfgImage(h.Doc(), h.Ctx(), 0, file);
    // ASSERT cannot stand in a function that returns a value, so after a failed write the read
    // still runs and the caller still gets a document.
    EXPECT_EQ(written.Value, 1) << written.MsgKey
                                << (written.Args.empty() ? std::string() : " " + written.Args[0]);
    auto back = std::make_unique<TCfgDocument>();
    back->CfgData.Geraet.DevTyp = h.Doc().CfgData.Geraet.DevTyp;
    back->CfgKunde = h.Doc().CfgKunde;
    const TImageResult read = Dyna_Speicher_Fkt(*back, h.Ctx()).ReadCfgFile(file, 0);
    EXPECT_EQ(read.Value, 1) << read.MsgKey;
    return back;
}

} // namespace kittest
