// Every node of the page tree opened on a configuration that uses what the pages show, and left
// again without a change: the record is what it was, byte for byte. A page normalises what it
// stores (codes outside its lists, defaults of a slot, compacted passwords, valid flags) only
// when the user changed something on it.
#include "AppFixture.h"

#include "app/ProgramPages.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/kit/PageTable.h"
#include "vcl/TreeView.h"

#include <cstring>
#include <memory>
#include <string>

namespace apptest {
namespace {

void Password(TCfgPasswort& p, const std::string& clear, std::uint32_t valid) {
    std::memset(&p, 0, sizeof p);
    const std::string scrambled = Global_Fkt::ScrambleText(clear);
    std::memcpy(p.Pwd, scrambled.data(), scrambled.size());
    for (int k = 0; k < 14; k += 2)
        p.Sp[k] = 1;
    p.Sp[8] = 1;
    p.Valid = valid;
}

/// "" for equal blocks, else the first differing offset.
template <class T> std::string Difference(const T& before, const T& after) {
    const auto* a = reinterpret_cast<const unsigned char*>(&before);
    const auto* b = reinterpret_cast<const unsigned char*>(&after);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        if (a[i] != b[i])
            return "+" + std::to_string(i) + ": " + std::to_string(a[i]) + " -> " + std::to_string(b[i]);
    return {};
}

class UntouchedPages : public AppTest {
protected:
    void SetUp() override {
        UseRegistryFolder();
        Start({}, true);
        RegisterProgramPages();
        Fill(form->Doc().CfgData, form->Doc().CfgKunde);
        form->GlobalFkt->BuildTreeView();
        form->EnableCfgMenus(true);
    }
    void TearDown() override { form.reset(); }

    // A configuration of device type 3 (IP and GSM) with every page's fields in use, and the
    // values a page would put right on its store: a port record's own device name, a function
    // code the slot does not offer, a lock time between the list's steps, a free password
    // record between used ones, records whose valid flag is not set.
    void Fill(TCfgData& d, TCfgKunde& k) {
        k.DevKind = 4;
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        k.OptWartHlpdsk = k.OptLiFkt = k.OptBereich = k.OptLiVerz = 1;
        rtl::ToRecordText(k.KndName, "Muster");
        rtl::ToRecordText(k.Ort, "Stadt");
        rtl::ToRecordText(k.KndNr, "4711");
        rtl::ToRecordText(k.Memo, "Zentrale");
        d.Geraet.DevTyp = 3;
        d.Geraet.GrpTyp = 1;
        d.Geraet.PwdRetries = 3;
        d.Geraet.PwdLockTime = 3;
        d.Geraet.AnwahlNsl = 4;
        for (int i = 0; i < 10; ++i)
            if (i != 4) Password(d.Passwort[i], "pwd" + std::to_string(i), i % 3 == 0 ? 0 : 1);
        d.SchnittstAllg.NetzTyp = 3;
        d.SchnittstAllg.NetzAnschluss = 1;
        d.SchnittstAllg.X7Funktion = 2;
        d.SchnittstAllg.X7SigDelay = 5;
        d.SchnittstAllg.AbiStoeAus = 1;
        d.SysErw.KOZDVerb = 1;
        const auto port = [&d](int record, std::uint32_t function, std::uint32_t rate, const char* name) {
            TCfgSchnittstPort& p = d.SchnittstPort[record];
            p.Aktiv = 1;
            p.SchnittstNr = static_cast<std::uint32_t>(record);
            p.Funktion = function;
            p.Baudrate = rate;
            p.DatenBits = 8;
            p.StopBits = 1;
            p.Paritaet = 'n';
            rtl::ToRecordText(p.TypName, name);
        };
        port(5, 1, 9600, "own bus");     // X1: extension bus
        port(3, 5, 9600, "Panel A");     // X3X5: Securiton at its own rate
        port(4, 2, 19200, "remote");     // X2: serial remote access
        port(6, 9, 1200, "not offered"); // X6: a code the slot has no entry for
        const auto modul = [&d](int slot, std::uint32_t typ, std::uint32_t bus, std::uint32_t variant) {
            TCfgModul& m = d.Modul[slot];
            m.Typ = typ;
            m.SchnittstNr = bus;
            m.Variante = variant;
            m.Nummer = static_cast<std::uint32_t>(slot);
        };
        modul(0, 10, 3, 22); // the Securiton panel's derived entry
        modul(1, 4, 5, 0);
        modul(2, 2, 5, 0);
        d.Modul[2].Abgeschaltet = 1;
        d.GmaStatus.Sum = 1;
        d.GmaStatus.Netz = 1;
        form->GlobalFkt->BuildTreeView();
        form->GlobalFkt->ResetLinienFrom(0, 0);
        for (int i = 0; i < 24; ++i) {
            TCfgLinie& l = d.Linie[i];
            rtl::ToRecordText(l.Txt, "Linie " + std::to_string(i + 1) + " Eingang");
            l.Abschaltbar = 1;
            l.LiVerz = 30;
            d.LinieNsl[i].Code = 0x40 + static_cast<std::uint32_t>(i);
            d.LinieSms[i].Ausl = 3;
            rtl::ToRecordText(d.LinieSms[i].Txt, "Alarm");
        }
    }

    void OpenAndLeaveEveryNode() {
        const auto data = std::make_unique<TCfgData>(form->Doc().CfgData);
        const auto kunde = std::make_unique<TCfgKunde>(form->Doc().CfgKunde);
        ASSERT_GT(Nodes().Count(), 15);
        for (int i = 0; i < Nodes().Count(); ++i) {
            const std::string text = Nodes().Item(i)->Text();
            SCOPED_TRACE(text);
            form->TreeView->UserSelect(Nodes().Item(i));
            // Leaving the node stores its page.
            form->TreeView->UserSelect(Nodes().Item(i == 0 ? 1 : 0));
            ASSERT_EQ(form->Doc().StoreError, 0);
            EXPECT_EQ(Difference(*data, form->Doc().CfgData), "") << "CfgData";
            EXPECT_EQ(Difference(*kunde, form->Doc().CfgKunde), "") << "CfgKunde";
        }
        EXPECT_EQ(form->Doc().CfgModified, 0);
    }

    TTreeNodes& Nodes() const { return form->TreeView->Items(); }
};

TEST_F(UntouchedPages, EveryNodeOpenedAndLeftLeavesTheRecordAsItWas) {
    OpenAndLeaveEveryNode();
}

TEST_F(UntouchedPages, FlagsTheOptionsHideAreKeptAsRead) {
    // Without the line functions option the S/U ML box of a module is hidden, not cleared.
    form->Doc().CfgKunde.OptLiFkt = 0;
    form->Doc().CfgData.Modul[2].SuML = 1;
    form->GlobalFkt->BuildTreeView();
    OpenAndLeaveEveryNode();
}

TEST_F(UntouchedPages, WhatTheUserChangesIsStoredWithWhatThePageNormalises) {
    // The passwords page, touched: the free record closes up and every record is valid.
    for (int i = 0; i < Nodes().Count(); ++i)
        if (Nodes().Item(i)->Text() == form->Ctx().TreeNodeText[21])
            form->TreeView->UserSelect(Nodes().Item(i));
    TCfgPage* page = form->PageFrame[static_cast<int>(TPageSlot::Passwort)];
    ASSERT_NE(page, nullptr);
    form->GlobalFkt->SetCfgModified(); // a user's change: any change handler marks so
    form->TreeView->UserSelect(Nodes().Item(0));
    const TCfgData& d = form->Doc().CfgData;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(+d.Passwort[i].Valid, 1u);
        EXPECT_EQ(d.Passwort[i].Pwd[0] != 0, i < 9);
    }
}

} // namespace
} // namespace apptest
