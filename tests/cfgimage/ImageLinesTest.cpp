// Line records and virtual lines: a line of every security function with all four routings
// survives writing and reading byte for byte (apart from what the image does not carry), one
// head and one NSL routing record are checked byte by byte, and damaged offsets are refused.
#include "ImageBlocksFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using imageblocks::Bytes;
using imageblocks::U16;

class ImageLines : public imageblocks::BlocksTest {
protected:
    /// An empty record with all four channels on and the area option set, and a fresh image.
    void Reset() override {
        BlocksTest::Reset();
        AllChannels();
        k->OptBereich = 1;
        k->OptNakPort = 1;
    }
    int Read(std::uint16_t headOfs, int kind = 0, int index = 0) {
        return img->ReadLineRecord(img->DynAt(headOfs, Dyna_Speicher_Fkt::LineHeadSize(kind)), 0, kind,
                                   index);
    }
    /// A line with every field the image carries set apart from its default.
    void FillLine(int n, std::uint32_t fkt) {
        TCfgLinie& l = d->Linie[n];
        l.Abschaltbar = 1;
        l.Negiert = 1;
        l.RTyp = 7;
        l.Bereich = 9;
        l.LiNr = 200;
        l.VirtLiNr = 3;
        l.LiVerz = 999;
        std::memset(l.Txt, 'L', sizeof l.Txt); // 60 characters fill the field
        l.ScharfFreigabe = 1;
        l.LiFkt = fkt;
        l.Sirene = 1;
        l.EspaFreigabe = 1;
        if (fkt == 2 || fkt == 4)
            for (int a : {0, 5, 15})
                l.SecBereich[a] = 1;
        for (int g = 0; g < 3; ++g) {
            const bool used = fkt >= 1 && fkt <= 5 && !(fkt == 1 && g > 0) && !(fkt == 2 && g == 1);
            if (!used) continue;
            l.SecPort[g] = {1, static_cast<std::uint32_t>(2 + g), static_cast<std::uint32_t>(g + 1),
                            static_cast<std::uint32_t>(fkt == 5 ? 3 + g : 40 + g)};
        }
        if (fkt == 1) l.Freigabe = 45;
        if (fkt == 4) l.Flag = 1;
        if (fkt == 5) l.DisKamera = 1;
        if (fkt == 7) l.SaboRueck = 17;
        if (fkt == 11) l.Vpn = 6;

        TCfgLinieNsl& ns = d->LinieNsl[n];
        ns.Code = ns.CodeRuhe = 0x42; // the image carries one code for both
        ns.Aktiv = 1;                 // written as 1
        ns.Nak = 1;
        ns.NslOne = 1;
        ns.AlertInd = 1;
        ns.Zusatz = 0xBEEF; // 16 bits carried
        ns.Ziel[0] = 2;
        ns.Ziel[7] = 8;
        TCfgLinieSms& s = d->LinieSms[n];
        s.Ausl = 3;
        s.Aktiv = 1;
        s.One = 1;
        s.Ziel[1] = 32;
        std::strcpy(s.Txt, "Alarm Lager");
        TCfgLinieVoice& v = d->LinieVoice[n];
        v.Ausl = 2;
        v.Aktiv = 1;
        v.One = 1; // carried as "mask not 0"
        v.Nak = 1;
        v.Ziel[11] = 5;
        v.QuittMaske = 0x0A5;
        std::strcpy(v.Ansage, "Einbruch");
        TCfgLinieEMail& m = d->LinieEMail[n];
        m.Ausl = 1;
        m.ImageBit2 = 1;
        m.Alle = 1;
        m.Nak = 1;
        m.Ziel[3] = 9;
        std::strcpy(m.Text, "Mail an die Leitstelle");
    }
};

TEST_F(ImageLines, EverySecurityFunctionSurvivesWriteAndRead) {
    for (std::uint32_t fkt : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 11u, 12u}) {
        for (int twoForm = 0; twoForm < 2; ++twoForm) {
            SCOPED_TRACE("security function " + std::to_string(fkt) + ", two-form " +
                         std::to_string(twoForm));
            Reset();
            d->Geraet.TextMode = static_cast<std::uint32_t>(twoForm);
            FillLine(17, fkt);
            const TCfgLinie line = d->Linie[17];
            const auto nsl = Bytes(d->LinieNsl[17]), sms = Bytes(d->LinieSms[17]),
                       voice = Bytes(d->LinieVoice[17]), mail = Bytes(d->LinieEMail[17]);
            const std::string ofs = img->WriteLineRecord(17, 0);
            ASSERT_NE(ofs, "0");

            std::memset(&d->Linie[17], 0, sizeof d->Linie[17]);
            std::memset(&d->LinieNsl[17], 0, sizeof d->LinieNsl[17]);
            std::memset(&d->LinieSms[17], 0, sizeof d->LinieSms[17]);
            std::memset(&d->LinieVoice[17], 0, sizeof d->LinieVoice[17]);
            std::memset(&d->LinieEMail[17], 0, sizeof d->LinieEMail[17]);
            Attach();
            ASSERT_EQ(Read(static_cast<std::uint16_t>(std::stoi(ofs))), 17);

            TCfgLinie want = line;
            want.LiNr = 200;
            EXPECT_EQ(Bytes(d->Linie[17]), Bytes(want));
            EXPECT_EQ(Bytes(d->LinieNsl[17]), nsl);
            EXPECT_EQ(Bytes(d->LinieSms[17]), sms);
            EXPECT_EQ(Bytes(d->LinieVoice[17]), voice);
            EXPECT_EQ(Bytes(d->LinieEMail[17]), mail);
        }
    }
}

TEST_F(ImageLines, SwitchedPortsAreMarkedWithTheirRole) {
    FillLine(4, 4);
    const std::string ofs = img->WriteLineRecord(4, 0);
    Attach();
    for (auto& b : img->ModulPortBasis)
        b = 0;
    img->ModulPortBasis[2] = 10;  // PortPara: slot 2 port 1
    img->ModulPortBasis[3] = 149; // PortParaFreig: slot 3 port 2 -> 151, the last port
    img->ModulPortBasis[4] = 150; // PortParaFolge: slot 4 port 3 -> 153, no such port
    ASSERT_EQ(Read(static_cast<std::uint16_t>(std::stoi(ofs))), 4);
    EXPECT_EQ(+d->Port[11].Belegt, 1u);
    EXPECT_EQ(+d->Port[11].LiFkt, 4u);
    EXPECT_EQ(+d->Port[11].LiRolle, 1u);
    EXPECT_EQ(+d->Port[151].LiRolle, 2u);
    int marked = 0;
    for (const TCfgPort& port : d->Port)
        marked += port.Belegt != 0;
    EXPECT_EQ(marked, 2);
}

TEST_F(ImageLines, HeadAndNslRecordLayout) {
    TCfgLinie& l = d->Linie[5];
    l.VirtLiNr = 3;
    l.RTyp = 25; // 20 and above is not carried
    l.Bereich = 6;
    l.LiVerz = 0x1234;
    l.Negiert = 1;
    l.ModulArt = 5;
    std::strcpy(l.Txt, "Tor");
    l.LiNr = 77;
    d->ZielNsl[1].Typ = 5;
    TCfgLinieNsl& ns = d->LinieNsl[5];
    ns.Ziel[0] = 2;
    ns.Ziel[9] = 3; // slots 9 to 12 are not carried
    ns.Code = 'q';
    ns.Nak = 0;
    k->OptFlags = kCfgOptPrimAlter | kCfgOptPrimFirst;
    d->ZielNsl[4].ParalleleUebertr = 1;
    k->UseSms = k->UseVoice = k->UseEMail = 0;

    EXPECT_EQ(img->WriteLineRecord(5, 0), "44");
    // "Tor" at 4, the NSL record at 8, the head at 44.
    const std::uint8_t* t = img->DynaSpeicher + 4;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t)), "Tor");
    const std::uint8_t* r = img->DynaSpeicher + 8;
    const std::vector<std::uint8_t> nslWant = {'q', 0xA7, 0x03, 0,   0,   0,   77,  0,   1, 255, 255, 255,
                                               255, 255,  255,  255, 255, 255, 255, 255, 1, 0,   0,   0,
                                               0,   0,    0,    0,   0,   0,   0,   0,   0, 0,   0,   0};
    // byte 1: both codes, bit 2, bit 5, OptBits bit 0 (bit 7); Nak 0 with the acknowledge option
    EXPECT_EQ(std::vector<std::uint8_t>(r, r + 36), nslWant);
    const std::uint8_t* h = img->DynaSpeicher + 44;
    const std::vector<std::uint8_t> headWant = {5, 2, 0x34, 0x12, 4, 0, 0x60, 0x14, 0, 0, 0, 0, 0, 0, 0,
                                                0, 0, 0,    0,    0, 8, 0,    0,    0, 0, 0, 0, 0, 0, 0,
                                                0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(h, h + 44), headWant);
    EXPECT_EQ(img->DynaFill, 44u + 44u);
}

TEST_F(ImageLines, WhatIsWrittenAndWhatIsNot) {
    // No function, no destination, no forcing flag: nothing but the text.
    std::strcpy(d->Linie[1].Txt, "leer");
    EXPECT_EQ(img->WriteLineRecord(1, 0), "0");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(img->DynaSpeicher + 4)), "leer");
    // Function 8 without destinations still gets a head with no records.
    d->Linie[2].LiFkt = 8;
    const std::string ofs = img->WriteLineRecord(2, 0);
    ASSERT_NE(ofs, "0");
    const std::uint8_t* h = img->DynaSpeicher + std::stoi(ofs);
    for (int at : {10, 20, 22, 24, 26})
        EXPECT_EQ(U16(h + at), 0) << at;
    // A channel switched off writes no routing.
    k->UseNsl = 0;
    d->LinieNsl[3].Ziel[0] = 1;
    EXPECT_EQ(img->WriteLineRecord(3, 0), "0");
}

TEST_F(ImageLines, AreaIsCarriedOnlyWithTheAreaOption) {
    k->OptBereich = 0;
    d->Linie[6].Bereich = 9;
    d->Linie[6].LiFkt = 8;
    const std::string ofs = img->WriteLineRecord(6, 0);
    Attach();
    d->Linie[6].Bereich = 0;
    ASSERT_EQ(Read(static_cast<std::uint16_t>(std::stoi(ofs))), 6);
    EXPECT_EQ(+d->Linie[6].Bereich, 0u);
}

TEST_F(ImageLines, ModuleLinesOfTheExtensionBusKeepTheirRouting) {
    FillLine(8, 8);
    const std::string ofs = img->WriteLineRecord(8, 0);
    std::memset(&d->LinieNsl[8], 0, sizeof d->LinieNsl[8]);
    d->LinieSms[8].Ausl = 0;
    Attach();
    ASSERT_EQ(Read(static_cast<std::uint16_t>(std::stoi(ofs)), 1), 8);
    EXPECT_EQ(+d->LinieNsl[8].Ziel[0], 0u);
    EXPECT_EQ(+d->LinieSms[8].Ausl, 0u);
    EXPECT_EQ(+d->Linie[8].LiFkt, 8u);
}

TEST_F(ImageLines, VirtualLinesRoundTrip) {
    TCfgVirtLinie& v2 = d->VirtLinie[2];
    v2.InUse = 1;
    v2.Bereich = 11;
    std::strcpy(v2.Txt, "Gruppe Nord");
    d->LinieNsl[2].Ziel[0] = 4;
    d->LinieNsl[2].Code = d->LinieNsl[2].CodeRuhe = 0x13;
    d->LinieNsl[2].Aktiv = 1;
    d->LinieEMail[2].Ziel[0] = 1;
    d->LinieEMail[2].ImageBit2 = d->LinieEMail[2].Alle = 1;
    d->Linie[2].LiNr = 9;
    d->VirtLinie[4].InUse = 1; // no routing: entry 0
    std::strcpy(d->VirtLinie[4].Txt, "ohne");

    const std::uint16_t table = img->BuildVirtLinien();
    ASSERT_NE(table, 0);
    EXPECT_EQ(U16(img->DynaSpeicher + table + 8), 0);
    EXPECT_NE(U16(img->DynaSpeicher + table + 4), 0);
    const auto nsl = Bytes(d->LinieNsl[2]), mail = Bytes(d->LinieEMail[2]);
    const auto virt = Bytes(d->VirtLinie[2]);
    std::memset(d->VirtLinie, 0, sizeof d->VirtLinie);
    std::memset(&d->LinieNsl[2], 0, sizeof d->LinieNsl[2]);
    std::memset(&d->LinieEMail[2], 0, sizeof d->LinieEMail[2]);
    d->Linie[2].LiNr = 0;
    Attach();
    ASSERT_TRUE(img->ParseVirtLinien(table));
    EXPECT_EQ(Bytes(d->VirtLinie[2]), virt);
    EXPECT_EQ(Bytes(d->LinieNsl[2]), nsl);
    EXPECT_EQ(Bytes(d->LinieEMail[2]), mail);
    EXPECT_EQ(+d->Linie[2].LiNr, 9u);
    EXPECT_EQ(+d->VirtLinie[4].InUse, 0u);
}

TEST_F(ImageLines, DamagedRecordsAreRefused) {
    FillLine(3, 3);
    const auto head = static_cast<std::uint16_t>(std::stoi(img->WriteLineRecord(3, 0)));
    const std::uint32_t fill = img->DynaFill;
    std::uint8_t* h = img->DynaSpeicher + head;
    struct Case {
        const char* what;
        int at; // byte of the head whose u16 is damaged, -1: the file ends inside the head
        std::uint16_t value;
    };
    const Case cases[] = {
        {"head cut off by the end of the file", -1, 0},
        {"text offset past the end", 4, 0x7FF0},
        {"security record past the end", 10, static_cast<std::uint16_t>(fill - 8)},
        {"NSL routing past the end", 20, static_cast<std::uint16_t>(fill - 2)},
        {"SMS routing past the end", 22, 0xFFFF},
        {"voice routing past the end", 24, static_cast<std::uint16_t>(fill)},
        {"e-mail routing past the end", 26, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> saved(h, h + 44);
        if (c.at >= 0) {
            h[c.at] = static_cast<std::uint8_t>(c.value);
            h[c.at + 1] = static_cast<std::uint8_t>(c.value >> 8);
            Attach(fill);
        } else {
            Attach(head + 40u);
        }
        EXPECT_EQ(Read(head), -1);
        std::memcpy(h, saved.data(), saved.size());
    }
    // A chained record of the 3-function pointing past the end.
    const std::uint16_t sec = U16(h + 10);
    img->DynaSpeicher[sec + 6] = 0xF0;
    img->DynaSpeicher[sec + 7] = 0x7F;
    Attach(fill);
    EXPECT_EQ(Read(head), -1);
    // A head outside the file's bytes, and a virtual-line table cut off.
    EXPECT_EQ(img->ReadLineRecord(img->DynAt(fill, Dyna_Speicher_Fkt::LineHeadSize(0)), 0, 0, 0), -1);
    EXPECT_FALSE(img->ParseVirtLinien(static_cast<std::uint16_t>(fill - 40)));
}

} // namespace
