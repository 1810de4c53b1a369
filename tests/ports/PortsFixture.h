#pragma once
// The output-port pages in the page harness on the shipped language file: a device of type 2
// (ISDN and IP) whose board has two ports, optionally an extension module in slot 1 with eight
// more (ports above 8), the page opened through the page table as the tree would open it, the
// record compared byte for byte, and an image written and read back.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Files.h"
#include "support/ScriptedDialogs.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/ports/FramePort.h"
#include "ui/ports/FramePortRec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace portstest {

/// A word of the packed record, copied out so that a check can bind to it.
inline std::uint32_t W(std::uint32_t value) {
    return value;
}

template <class T> std::vector<std::uint8_t> Bytes(const T& area) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&area);
    return {p, p + sizeof area};
}

class PortsTest : public kittest::KitTest {
protected:
    /// The extension module's slot: its ports lie above 8.
    static constexpr int kModuleSlot = 2;

    explicit PortsTest(std::string extraTexts = {}) : KitTest(std::move(extraTexts)) {
        RegisterProgramPages();
        K().DevKind = 4;
        K().Numbering = 0;
        D().Geraet.DevTyp = 2;
        D().Geraet.DevSubTyp = 1;
        D().Modul[0].Typ = 4;
        harness.Gf().ResetLinienFrom(0, 0);
        harness.Gf().ComposePageTree();
    }
    ~PortsTest() override { pages::ClearRegistry(); }

    TCfgData& D() const { return harness.Doc().CfgData; }
    TCfgKunde& K() const { return harness.Doc().CfgKunde; }
    TCfgDocument& Doc() const { return harness.Doc(); }

    /// An extension module of `typ` in `slot` (on the first bus), with the ranges the tree
    /// gives: slot s has the ports from 8s - 6 on.
    void Module(int typ, int slot = kModuleSlot) {
        D().SchnittstPort[5].Funktion = 1;
        D().Modul[slot].Typ = static_cast<std::uint32_t>(typ);
        D().Modul[slot].SchnittstNr = 5;
        harness.Gf().ResetLinienFrom(0, 0);
        harness.Gf().ComposePageTree();
    }
    /// The module page of `slot` as the tree's node of `nodeKind` opens it.
    TFrame_Port& Open(int nodeKind, int slot) {
        return static_cast<TFrame_Port&>(harness.Open(TPageSlot::Port, nodeKind, slot));
    }
    TFrame_Port& OpenAck() { return Open(TFrame_Port::kAckNode, 0); }
    TFrame_PortRec& Row(int i) const {
        return *static_cast<TFrame_Port*>(harness.Page())->Rows().at(static_cast<std::size_t>(i));
    }
    /// The page's store as the main window calls it; true when nothing was refused.
    bool Store() const {
        harness.Page()->LoadStore(1);
        return Doc().StoreError == 0;
    }
    /// Writes the record as a configuration image and reads it back into the document after
    /// the port areas were cleared: what the image keeps comes back.
    void SaveAndOpenImage() {
        std::filesystem::create_directories(rtl::ToFsPath(harness.Ctx().DataPath));
        const std::string file = harness.Ctx().DataPath + "ports.ISDNIP";
        const TImageResult written = Dyna_Speicher_Fkt::WriteCfgImage(Doc(), harness.Ctx(), 0, file);
        ASSERT_EQ(written.Code, TImageCode::Ok) << written.MsgKey << " " << file;
        std::memset(D().Port, 0, sizeof D().Port);
        std::memset(&D().PortAllg, 0, sizeof D().PortAllg);
        std::memset(&D().SumStoerPort, 0, sizeof D().SumStoerPort);
        Dyna_Speicher_Fkt image(Doc(), harness.Ctx());
        ASSERT_EQ(image.ReadCfgFile(file, 0).Code, TImageCode::Ok);
        harness.Gf().ComposePageTree();
    }
};

} // namespace portstest
