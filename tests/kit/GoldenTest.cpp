// The control tree of every page on the kit, filled from a sample record, against its golden
// file: a change of layout or text shows in review as a change of these files.
#include "KitFixture.h"
#include "SamplePage.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/crypto/FrameManuKey.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/ControlTree.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/PageTable.h"

#include <cstring>
#include <initializer_list>

namespace {

void SamplePassword(TCfgPasswort& record, const char* password, std::initializer_list<int> rights) {
    const std::string scrambled = Global_Fkt::ScrambleText(password);
    std::memcpy(record.Pwd, scrambled.data(), scrambled.size());
    for (int right : rights)
        record.Sp[right - 1] = 1;
    record.Valid = 1;
}

class Golden : public kittest::KitTest {
protected:
    Golden() : KitTest(kSamplePageTexts) { RegisterProgramPages(); }
    ~Golden() override { pages::ClearRegistry(); }
};

TEST_F(Golden, CustomerPage) {
    TCfgKunde& k = harness.Doc().CfgKunde;
    rtl::ToRecordText(k.KndName, "Muster Sicherheitstechnik");
    rtl::ToRecordText(k.Strasse, "Hauptstraße 12");
    rtl::ToRecordText(k.Plz, "80331");
    rtl::ToRecordText(k.KndNr, "4711");
    rtl::ToRecordText(k.TelNr, "+49 89 123456");
    rtl::ToRecordText(k.Memo, "Zentrale im Keller\r\nSchlüssel beim Hausmeister");
    harness.Open(TPageSlot::Kunde, 17);
    kittest::ExpectGolden("Kunde", harness.Dump());
}

TEST_F(Golden, PasswordsPage) {
    harness.Doc().CfgKunde.OptWartHlpdsk = 1;
    TCfgData& cfg = harness.Doc().CfgData;
    SamplePassword(cfg.Passwort[0], "no password", {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    SamplePassword(cfg.Passwort[1], "QEV", {1, 2, 5, 7, 8, 9});
    SamplePassword(cfg.Passwort[3], "service", {2, 4, 7, 8, 14});
    cfg.Geraet.PwdRetries = 3;
    harness.Open(TPageSlot::Passwort, 21);
    kittest::ExpectGolden("Passwort", harness.Dump());
}

TEST_F(Golden, ManualKeysFrame) {
    TCfgZielNsl& z = harness.Doc().CfgData.ZielNsl[2];
    rtl::ToRecordText(z.Schluessel[0], "00112233445566778899AABBCCDDEEFF");
    z.SchluesselNr[0] = 17;
    auto* frame = new TFrame_ManuKey(&harness.Form(), 1, 2, harness.Args());
    kittest::ExpectGolden("ManuKey", kit::DumpControlTree(*frame));
    delete frame;
}

TEST_F(Golden, PageHostDialog) {
    // Kind "3" (alarm box) has no page yet: the dialog shows its placeholder.
    TFormNeutral dialog(&harness.Form(), "3", harness.Args());
    kittest::ExpectGolden("FormNeutral_3", kit::DumpControlTree(dialog));
}

TEST_F(Golden, SamplePage) {
    TCfgZielNsl& z = harness.Doc().CfgData.ZielNsl[0];
    rtl::ToRecordText(z.Name, "Leitstelle Nord");
    rtl::ToRecordText(z.RufNr[0], "0891234567");
    z.Weg = 1;
    z.Kozd = 1;
    z.Pollfre = 8;
    harness.Open<TSamplePage>();
    kittest::ExpectGolden("SamplePage", harness.Dump());
}

TEST_F(Golden, EveryBuiltPageOnAnEmptyRecord) {
    // A new row of the page table gets its golden file here by being built.
    for (int s = 0; s < kPageSlotCount; ++s) {
        const auto slot = static_cast<TPageSlot>(s);
        if (!pages::PageFactory(slot)) continue;
        const TPageInfo& info = pages::Info(slot);
        harness.Open(slot, info.Nodes.empty() ? -1 : info.Nodes[0]);
        kittest::ExpectGolden(std::string("empty-") + info.Name, harness.Dump());
    }
}

} // namespace
