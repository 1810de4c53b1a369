// Cases for the summary-fault source set as its frame shows it: which path boxes a device type
// disables or hides, the mains, variant, second-LAN and S1-device rules, the exchange with the
// device's summary fault port and with one output port's block, and the delay correction,
// written from the description of the frame, not from the code.
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "record/CfgData.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageTable.h"
#include "ui/ports/FrameSumStoerP.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sum_stoer_frame_cases {
namespace {

class SumStoerFrameCases : public ::testing::Test {
protected:
    SumStoerFrameCases() : harness_(kit::THarnessSetup{ORVELL_DATA_DIR "/OrvellExtHlpDsk.txt", "", ""}) {
        std::memset(&d(), 0, sizeof(TCfgData));
        std::memset(&harness_.Doc().CfgKunde, 0, sizeof(TCfgKunde));
        // The frame is made on a page of its own; which page does not matter to it.
        RegisterProgramPages();
        page_ = &harness_.Open(TPageSlot::Kunde);
    }
    TCfgData& d() { return harness_.Doc().CfgData; }
    /// A frame made now, on the record as it stands, and filled.
    TFrameSumStoerP& Frame(int portIndex = 0, int mode = 1) {
        auto* f = new TFrameSumStoerP(*page_, portIndex, mode);
        f->LoadStore(0);
        return *f;
    }
    static void SetU32(void* area, std::size_t ofs, std::uint32_t v) {
        std::memcpy(static_cast<std::uint8_t*>(area) + ofs, &v, 4);
    }
    /// A word of the packed record, copied out.
    static std::uint32_t U32(const void* area, std::size_t ofs = 0) {
        std::uint32_t v;
        std::memcpy(&v, static_cast<const std::uint8_t*>(area) + ofs, 4);
        return v;
    }

    kit::TPageHarness harness_;
    TCfgPage* page_ = nullptr;
};

// The word that decides whether a path box is enabled: area and offset.
struct Word {
    enum Area { None, Isdn, X31, Gsm, Umts, Ip, Pstn } area = None;
    std::size_t ofs = 0;
};
const Word kIsdn{Word::Isdn, 168}, kX31{Word::X31, 4}, kGsm{Word::Gsm, 46}, kUmts{Word::Umts, 46},
    kIp{Word::Ip, 106}, kPstn{Word::Pstn, 42}, kNever{};

TEST_F(SumStoerFrameCases, PathBoxesByDeviceType) {
    struct Case {
        std::uint32_t devTyp;
        Word weg1, weg2;
        std::set<std::string> hidden;
    } cases[] = {
        {0, kIsdn, kX31, {"KozDAll", "Key", "Lan2"}},
        {1, kIsdn, kGsm, {"Lan2", "KozDAll", "Key"}},
        {2, kIsdn, kIp, {}},
        {3, kNever, kNever, {}},
        {4, kPstn, kGsm, {"Lan2", "KozDAll", "Key"}},
        {5, kPstn, kIp, {}},
        {6, kPstn, kNever, {"Weg2", "Weg1u2", "Key", "KozDAll", "Lan2"}},
        {7, kNever, kNever, {}},
        {8, kIsdn, kNever, {"Lan2"}},
        {9, kIp, kNever, {"Weg2", "Weg1u2"}},
        {10, kGsm, kNever, {"Weg2", "Weg1u2", "Lan2", "Key", "KozDAll"}},
        {11, kUmts, kGsm, {"Lan2"}},
        {12, kUmts, kGsm, {"Lan2"}},
    };
    auto area = [this](const Word& w) -> void* {
        switch (w.area) {
        case Word::Isdn:
            return &d().WegISDN;
        case Word::X31:
            return &d().WegX31;
        case Word::Gsm:
            return &d().WegGSM;
        case Word::Umts:
            return &d().WegUMTS;
        case Word::Ip:
            return &d().WegIP;
        case Word::Pstn:
            return &d().WegPSTN;
        case Word::None:
            break;
        }
        return nullptr;
    };
    for (const Case& c : cases) {
        for (bool inUse : {false, true}) {
            std::memset(&d(), 0, sizeof(TCfgData));
            d().Geraet.DevTyp = c.devTyp;
            for (const Word* w : {&c.weg1, &c.weg2}) {
                if (w->area != Word::None) {
                    SetU32(area(*w), w->ofs, inUse ? 1 : 0);
                }
            }
            TFrameSumStoerP& f = Frame();
            const std::string what =
                "device type " + std::to_string(c.devTyp) + (inUse ? " in use" : " not in use");
            EXPECT_EQ(f.ChBoxWeg1->Enabled(), inUse || c.weg1.area == Word::None) << what;
            if (!c.hidden.count("Weg2")) {
                EXPECT_EQ(f.ChBoxWeg2->Enabled(), inUse || c.weg2.area == Word::None) << what;
            }
            struct Pair {
                const char* name;
                TControl *box, *edit;
            } pairs[] = {{"Weg2", f.ChBoxWeg2, f.EditSumDelayWay2},
                         {"Weg1u2", f.ChBoxWeg1u2, f.EditSumDelayWay1u2},
                         {"Key", f.ChBoxKey, f.EditKey},
                         {"KozDAll", f.ChBoxKozDAll, f.EditKozDAll},
                         {"Lan2", f.ChBoxLan2, f.EditLan2}};
            for (const Pair& p : pairs) {
                EXPECT_EQ(p.box->Visible(), !c.hidden.count(p.name)) << what << " " << p.name;
                EXPECT_EQ(p.edit->Visible(), !c.hidden.count(p.name)) << what << " " << p.name;
            }
            // The destination test's source is never shown.
            EXPECT_FALSE(f.CBoxZielRNrTest->Visible()) << what;
            EXPECT_FALSE(f.EditZielRNrTest->Visible()) << what;
            delete &f;
        }
    }

    // Device type 2: the second path counts as in use through the LAN interface too.
    std::memset(&d(), 0, sizeof(TCfgData));
    d().Geraet.DevTyp = 2;
    SetU32(&d().WegIP, 637, 1);
    TFrameSumStoerP& f = Frame();
    EXPECT_TRUE(f.ChBoxWeg2->Enabled());
    delete &f;
}

TEST_F(SumStoerFrameCases, MainsVariantSecondLanAndS1Device) {
    d().Geraet.DevTyp = 3; // both paths always enabled, nothing hidden
    TFrameSumStoerP* f = &Frame();
    // Mains type 0: no mains and battery supervision.
    EXPECT_FALSE(f->ChBoxNetz->Enabled());
    EXPECT_FALSE(f->ChBoxBatt->Enabled());
    EXPECT_FALSE(f->EditSumDelayNetz->Enabled());
    EXPECT_FALSE(f->EditSumDelayBatt->Enabled());
    EXPECT_TRUE(f->ChBoxWeg2->Enabled());
    // LAN mode 0: the second LAN's box is disabled; the S1-device pair hidden.
    EXPECT_FALSE(f->ChBoxLan2->Enabled());
    EXPECT_FALSE(f->ChBoxS1Dev->Visible());
    EXPECT_FALSE(f->EditS1Dev->Visible());
    delete f;

    struct LanCase {
        std::uint32_t mode;
        bool enabled;
    } lans[] = {{0, false}, {1, true}, {3, true}, {5, false}};
    for (const LanCase& c : lans) {
        SetU32(&d().WegIP, 637, c.mode);
        f = &Frame();
        EXPECT_EQ(f->ChBoxLan2->Enabled(), c.enabled) << c.mode;
        delete f;
    }

    SetU32(&d().SchnittstAllg, 0, 1);
    SetU32(&d().SchnittstAllg, 48, 1);
    d().Geraet.DevSubTyp = 4; // variant 4: the second path's box is disabled
    f = &Frame();
    EXPECT_TRUE(f->ChBoxNetz->Enabled());
    EXPECT_TRUE(f->EditSumDelayBatt->Enabled());
    EXPECT_TRUE(f->ChBoxS1Dev->Visible());
    EXPECT_TRUE(f->EditS1Dev->Visible());
    EXPECT_FALSE(f->ChBoxWeg2->Enabled());
    delete f;
}

TEST_F(SumStoerFrameCases, DisabledAndHiddenSourcesKeepTheirValues) {
    d().Geraet.DevTyp = 6; // PSTN only: path 2 and both paths hidden; PSTN not in use: path 1 disabled
    TCfgSumStoerPort& s = d().SumStoerPort;
    s.Weg1 = 1, s.Weg2 = 1, s.Weg1u2 = 1, s.Netz = 1, s.Batt = 1, s.Key = 1, s.Lan2 = 1;
    s.DelayWay1 = 11, s.DelayWay2 = 22, s.DelayWay1u2 = 33, s.DelayNetz = 44, s.DelayZielRNrTest = 55;
    s.ZielRNrTest = 1;
    const TCfgSumStoerPort before = s;
    TFrameSumStoerP& f = Frame();
    EXPECT_FALSE(f.ChBoxWeg1->Enabled());
    EXPECT_TRUE(f.ChBoxWeg1->Checked());
    EXPECT_TRUE(f.ChBoxWeg2->Checked());
    EXPECT_EQ(f.EditSumDelayWay2->Text(), "22");
    EXPECT_EQ(f.EditZielRNrTest->Text(), "55");
    std::memset(&s, 0, sizeof s);
    f.LoadStore(1);
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
    delete &f;
}

TEST_F(SumStoerFrameCases, APortsFrameTouchesOnlyItsOwnBlock) {
    d().Geraet.DevTyp = 3;
    std::memset(d().Port, 0x5A, sizeof d().Port);
    std::memset(&d().SumStoerPort, 0x11, sizeof d().SumStoerPort);
    TCfgSumStoerPort& own = d().Port[7].SumStoer;
    std::memset(&own, 0, sizeof own);
    own.Netz = 1;
    own.DelayNetz = 30;
    own.Sabo = 1;
    auto before = std::make_unique<TCfgData>(d());
    TFrameSumStoerP& f = Frame(7, 0);
    EXPECT_TRUE(f.ChBoxNetz->Checked());
    EXPECT_EQ(f.EditSumDelayNetz->Text(), "30");
    EXPECT_TRUE(f.ChBoxSabo->Checked());
    EXPECT_FALSE(f.ChBoxWeg1->Checked());
    f.ChBoxWeg1->SetChecked(true);
    f.LoadStore(1);
    delete &f;
    // Only port 8's block changed, and there only the first path's source.
    const std::uint8_t* now = reinterpret_cast<const std::uint8_t*>(&d());
    const std::uint8_t* was = reinterpret_cast<const std::uint8_t*>(before.get());
    const std::size_t block = std::size_t(reinterpret_cast<const std::uint8_t*>(&own) - now);
    for (std::size_t i = 0; i < sizeof(TCfgData); ++i) {
        if (i >= block && i < block + 4) {
            continue;
        }
        ASSERT_EQ(now[i], was[i]) << "byte " << i;
    }
    EXPECT_EQ(U32(&own.Weg1), 1u);

    // A port that no longer needs the frame leaves its block all zero.
    TFrameSumStoerP& g = Frame(7, 0);
    g.Clear();
    g.LoadStore(1);
    delete &g;
    const std::uint8_t* b = reinterpret_cast<const std::uint8_t*>(&own);
    for (std::size_t i = 0; i < sizeof own; ++i) {
        ASSERT_EQ(b[i], 0) << i;
    }
}

TEST_F(SumStoerFrameCases, DelayCorrection) {
    d().Geraet.DevTyp = 3;
    d().SumStoerPort.DelayWay1 = 70000;
    harness_.Doc().FramesReady = 1; // the page is shown
    TFrameSumStoerP& f = Frame();
    // Made while the page is shown, the frame leaves change tracking on.
    EXPECT_EQ(harness_.Doc().FramesReady, 1);
    // A loaded value above 65535 is corrected once the page is filled; it is stored so.
    f.EditSumDelayWay1->SetText("70000");
    EXPECT_EQ(f.EditSumDelayWay1->Text(), "65535");
    f.EditSumDelayWay2->UserSetText("");
    EXPECT_EQ(f.EditSumDelayWay2->Text(), "0");
    f.EditSumDelayWay1u2->UserSetText("120");
    EXPECT_EQ(f.EditSumDelayWay1u2->Text(), "120");
    f.LoadStore(1);
    EXPECT_EQ(U32(&d().SumStoerPort.DelayWay1), 65535u);
    EXPECT_EQ(U32(&d().SumStoerPort.DelayWay2), 0u);
    EXPECT_EQ(U32(&d().SumStoerPort.DelayWay1u2), 120u);
    delete &f;

    // A read-only configuration stores nothing.
    harness_.Doc().CfgKunde.ViewOnly = 1;
    d().SumStoerPort.DelayNetz = 5;
    TFrameSumStoerP& g = Frame();
    g.EditSumDelayNetz->SetText("99");
    g.LoadStore(1);
    EXPECT_EQ(U32(&d().SumStoerPort.DelayNetz), 5u);
    delete &g;
}

} // namespace
} // namespace sum_stoer_frame_cases
