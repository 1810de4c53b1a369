#pragma once
// The destination page in the page harness on the shipped language and settings files.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "support/ProcessTemp.h"
#include "ui/dest/FrameZiele.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace desttest {

class ZielePage : public kittest::KitTest {
protected:
    explicit ZielePage(std::string extraTexts = {}) : KitTest(std::move(extraTexts)) {
        RegisterProgramPages();
        K().UseNsl = 1;
        K().UseSms = 1;
        K().UseVoice = 1;
        K().UseEMail = 1;
        harness.Gf().SetZielDefaults();
    }
    ~ZielePage() override { pages::ClearRegistry(); }

public:
    TCfgData& D() { return harness.Doc().CfgData; }
    TCfgKunde& K() { return harness.Doc().CfgKunde; }
    TCfgDocument& Doc() { return harness.Doc(); }
    /// Sets the device type first, as a new configuration has it, then opens the page.
    TFrame_Ziele& Open() { return static_cast<TFrame_Ziele&>(harness.Open(TPageSlot::Ziele, 16)); }
    void Device(std::uint32_t type, std::uint32_t variant = 0) {
        D().Geraet.DevTyp = type;
        D().Geraet.DevSubTyp = variant;
    }
    TCfgZielNsl& Named(int r, const char* name, const char* number = "0891234") {
        TCfgZielNsl& z = D().ZielNsl[r];
        rtl::ToRecordText(z.Name, name);
        rtl::ToRecordText(z.RufNr[0], number);
        return z;
    }
    /// Writes the configuration as an image and reads it into a fresh document, as Save and
    /// Open do.
    std::unique_ptr<TCfgDocument> ThroughImage() {
        const std::string file = testing_support::ProcessTempFile("ziele.img");
        const TImageResult written = Dyna_Speicher_Fkt::WriteCfgImage(harness.Doc(), harness.Ctx(), 0, file);
        EXPECT_EQ(written.Value, 1) << written.MsgKey;
        auto back = std::make_unique<TCfgDocument>();
        back->CfgData.Geraet.DevTyp = D().Geraet.DevTyp;
        back->CfgKunde = K();
        const TImageResult read = Dyna_Speicher_Fkt(*back, harness.Ctx()).ReadCfgFile(file, 0);
        EXPECT_EQ(read.Value, 1) << read.MsgKey;
        return back;
    }
    static std::string Text(const char* field, std::size_t n) { return rtl::FromRecordText(field, n); }
    template <std::size_t N> static std::string Text(const char (&field)[N]) {
        return rtl::FromRecordText(field);
    }
};

} // namespace desttest
