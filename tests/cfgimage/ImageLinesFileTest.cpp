// The record lists of the common block through the whole file: virtual lines, system
// messages, routine calls and fault calls with values apart from their defaults survive
// writing and reading the file byte for byte.
#include "cfgimage/ImageRoundTrip.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace imagert {

void FillLists(TCfgDocument& f) {
    TCfgData& d = f.CfgData;
    TCfgKunde& k = f.CfgKunde;
    const bool sia = (k.OptFlags & kCfgOptSia) != 0;
    k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
    k.OptStoerR = 1;
    k.OptFlags |= kCfgOptStoerRKOZD;

    // Virtual line 5 reports by NSL and e-mail.
    TCfgVirtLinie& v = d.VirtLinie[5];
    v.InUse = 1;
    std::strcpy(v.Txt, "Gruppe 6");
    if (k.OptBereich) v.Bereich = 4;
    d.LinieNsl[5].Ziel[1] = 2;
    d.LinieNsl[5].Code = d.LinieNsl[5].CodeRuhe = sia ? 0 : 0x31;
    d.LinieNsl[5].Zusatz = 0x1234;
    d.LinieEMail[5].Ziel[0] = 3;
    d.LinieEMail[5].ImageBit2 = d.LinieEMail[5].Alle = 1;
    std::strcpy(d.LinieEMail[5].Text, "Gruppe 6 meldet");

    TCfgSysMeldSms& s = d.SysMeldSms[1];
    s.Ein[3] = s.Ein[8] = 1;
    s.AlleZiele = 1;
    s.Zeit[6] = 100;
    s.Ziel[2] = 4;
    for (int t = 0; t < 10; ++t)
        std::snprintf(s.Txt[t], sizeof s.Txt[t], "Meldung %d", t);
    TCfgSysMeldNsl& n = d.SysMeldNsl[0];
    n.Ein[4] = 1;
    n.ResetArt = 1;
    n.LiNr[3] = 77;
    n.Ziel[0] = 1;

    TCfgRoutineNsl& r = d.RoutineNsl[2];
    r.LiNr = 12;
    r.RRuf = 1;
    r.BerNr = 7;
    r.AuslStd = 9;
    r.AuslMin = 31;
    r.IntervTage = 1;
    r.IntervStd = 2;
    r.IntervMin = 3;
    for (int wd = 0; wd < 7; ++wd)
        r.WTag[wd] = wd != 6 ? 1 : 0;
    r.Vorl = 15;
    r.Time2TrblWay2 = 40;
    r.Ziel[0] = 2;
    if (sia) r.SiaCode = 0x5250;
    TCfgRoutineEMail& m = d.RoutineEMail[3];
    m.Gma = 1;
    for (int wd = 0; wd < 7; ++wd)
        m.WTag[wd] = 1;
    m.Ziel[5] = 6;
    std::strcpy(m.Txt, "Routine Mail");

    TCfgStoerruf& w = d.Stoerruf2Weg;
    w.LineNo = 5;
    w.DelayMin = 10;
    w.DelayMax = 20;
    w.Window[0] = {6, 30, 5, 10};
    w.Ziel[0] = 1;
    TCfgStoerruf& z = d.Stoerruf[1];
    z.LineNo = 6;
    z.KozdZiel = 2;
    z.DelayInMinutes = 1;
    z.Window[2] = {99, 99, 1, 2};
    z.Ziel[7] = 8;
}

} // namespace imagert

namespace {

class ImageLinesFile : public imagert::ImageTest {};

TEST_F(ImageLinesFile, FilledListsSurviveTheFile) {
    for (int t : {3, 9}) {
        SCOPED_TRACE("device type " + std::to_string(t));
        FreshRecord(t);
        imagert::FillNonDefault(*f, t);
        imagert::FillLists(*f);
        const auto data = std::make_unique<TCfgData>(f->CfgData);
        const std::string name = Path("lists.kfg");
        ASSERT_TRUE(WriteImage(name));
        EXPECT_EQ(imagert::DiffData(*data, f->CfgData, {}), "") << "writing changed the record";
        ASSERT_EQ(ReadImage(name), 1);
        EXPECT_EQ(imagert::DiffData(*data, f->CfgData, imagert::KnownLosses()), "");
        EXPECT_EQ(+f->CfgData.VirtLinie[5].InUse, 1u);
        EXPECT_EQ(+f->CfgData.Stoerruf[1].KozdZiel, 2u);
        EXPECT_EQ(+f->CfgData.RoutineNsl[2].Time2TrblWay2, 40u);
    }
}

} // namespace
