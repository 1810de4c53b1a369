// An update file with every key applied to a received configuration, then stored as an image
// and read back: what the update wrote comes back from the image, section by section (the
// fields the image of the device type carries).
#include "cfgimage/ImageRoundTrip.h"
#include "core/UpdateFile.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "update/FullUpdateFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class UpdateFileImage : public imagert::ImageTest {};

TEST_F(UpdateFileImage, AFullFileOnAReceivedConfigurationSurvivesTheImage) {
    FreshRecord(3);
    imagert::FillNonDefault(*f, 3);
    f->FramesReady = 1;
    const std::string file = Path("full.ini");
    ASSERT_TRUE(rtl::WriteFileAtomic(file, rtl::Utf8ToCp1252(update_fixtures::FullUpdateFile())));
    const update::TUpdateResult r = update::ApplyUpdateFile(*f, file);
    ASSERT_TRUE(r.Read);
    for (const update::TUpdateMessage& m : r.Messages)
        ADD_FAILURE() << m.Section << "/" << m.Key << ": " << m.Text;
    EXPECT_EQ(f->CfgModified, 1);

    const std::string image = Path("updated.kfg");
    ASSERT_TRUE(WriteImage(image));
    FreshRecord(9);
    ASSERT_EQ(ReadImage(image), 1);
    const TCfgData& d = f->CfgData;
    const TCfgKunde& k = f->CfgKunde;
    EXPECT_EQ(+d.Geraet.DevTyp, 3u);
    // Kunde, System.
    EXPECT_EQ(rtl::Cp1252ToUtf8(k.KndName), "Neu Name");
    EXPECT_STREQ(k.Plz, "12345");
    EXPECT_EQ(+d.SumStoerPort.Sabo, 1u);
    EXPECT_EQ(+d.SumStoerPort.DelayWay1, 120u);
    EXPECT_EQ(+d.PortAllg.ZeitBisStoe, 600u);
    // Weg.
    EXPECT_EQ(+d.WegIP.OwnAdr[0], 10u);
    EXPECT_EQ(+d.WegIP.OwnAdr[3], 3u);
    EXPECT_EQ(+d.WegIP.TcpRPort, 2101u);
    EXPECT_EQ(+d.WegIP.WanAktiv, 1u);
    EXPECT_STREQ(d.WegIP.NtpServ, "10.1.0.5");
    // Ziele: destination 3 took destination 1's identifier.
    EXPECT_STREQ(d.ZielNsl[0].Name, "Leitstelle 1");
    EXPECT_STREQ(d.ZielNsl[4].RufNr[3], "03010004");
    EXPECT_STREQ(d.ZielNsl[2].ID[0], "123451");
    // SysMeld, Routine, fault calls, Pwd.
    EXPECT_EQ(+d.SysMeldNsl[0].Ein[3], 1u);
    EXPECT_EQ(+d.SysMeldNsl[0].Ziel[11], 4u);
    EXPECT_EQ(+d.RoutineNsl[1].AuslStd, 8u);
    EXPECT_EQ(+d.RoutineNsl[1].AuslMin, 21u);
    EXPECT_EQ(+d.Stoerruf2Weg.Window[3].IntvMax, 20u);
    EXPECT_EQ(+d.Stoerruf[2].Window[0].Minute, 15u);
    EXPECT_NE(k.OptFlags & kCfgOptStoerRKOZD, 0u);
    EXPECT_EQ(+d.Geraet.PwdRetries, 3u);
    EXPECT_EQ(+d.Geraet.PwdLockTime, 15u);
    // Fernzu, KZV.
    EXPECT_EQ(+d.WegIP.Fernzugang[3].IpAdr[3], 4u);
    EXPECT_STREQ(d.WegGSM.Fernzugang[0].Nr, "017231");
    EXPECT_STREQ(d.CentralServerZiel[1].Name, "Server 2");
    EXPECT_EQ(+d.CentralServerZiel[0].ValidTime, 120u);
}

} // namespace
