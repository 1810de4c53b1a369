// Default values of system messages, routine calls, destinations, path and system settings.
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace core_tests {
namespace {

// A record word by value: the record is packed, so no reference may bind to its fields.
std::uint32_t Unpacked(std::uint32_t v) {
    // The argument is already a copy here, so EXPECT_EQ, which takes its operands by const
    // reference, binds to this temporary and not to a field that may be misaligned.
    return v;
}

// Tests prepare their input through d() and doc, call one gf method and read the result back from
// the same record. GoogleTest builds a new fixture object for each test, so nothing set in one
// test is carried to the next through it.
class GlobalfktDefaults : public CoreTest {
protected:
    TCfgData& d() { return doc.CfgData; }
    // Expected codes go through the same text-to-word conversion as the product uses. The tests
    // therefore check which code lands in which field, not how two letters are packed into a
    // number.
    std::uint32_t Word(const std::string& code) {
        return static_cast<std::uint32_t>(Global_Fkt::CodeTextToWord(code));
    }
};

// The argument selects the channel: 1 touches the SMS records, 5 reaches voice, e-mail and Nsl in
// one call, and 4 must change nothing.
TEST_F(GlobalfktDefaults, SystemMessagesPerChannel) {
    // The snapshot spans the entire record, so a stray write to any setting, not just to the
    // system messages, makes the memcmp differ.
    const auto before = std::make_unique<TCfgData>(d());
    gf.SetSysMeldDefaults(4); // no such channel
    EXPECT_EQ(std::memcmp(before.get(), &d(), sizeof(TCfgData)), 0);

    // This flag is a marker in another channel: it has to survive the SMS call and is cleared only
    // by the later call with 5.
    d().SysMeldVoice[2].AlleZiele = 1;
    gf.SetSysMeldDefaults(1);
    for (int r = 0; r < 4; ++r) {
        // Times depend on the message index: 3, 4 and 5 get 60, 15 and 5, while index 2 stays at
        // 0. The Nsl and e-mail checks in this loop show that the call kept to its channel.
        EXPECT_EQ(Unpacked(d().SysMeldSms[r].Zeit[3]), 60u);
        EXPECT_EQ(Unpacked(d().SysMeldSms[r].Zeit[4]), 15u);
        EXPECT_EQ(Unpacked(d().SysMeldSms[r].Zeit[5]), 5u);
        EXPECT_EQ(Unpacked(d().SysMeldSms[r].Zeit[2]), 0u);
        EXPECT_EQ(Unpacked(d().SysMeldNsl[r].Zeit[3]), 0u);
        EXPECT_EQ(Unpacked(d().SysMeldEMail[r].Zeit[3]), 0u);
    }
    EXPECT_EQ(Unpacked(d().SysMeldVoice[2].AlleZiele), 1u);

    // A plain assignment leaves kCfgOptSia clear, which selects the numeric codes below. With
    // kCfgOptPrimAlter set, AlleZiele is expected to be 1.
    doc.CfgKunde.OptFlags = kCfgOptPrimAlter;
    d().SysMeldNsl[1].KwzRuhe[4] = 77;
    gf.SetSysMeldDefaults(5);
    EXPECT_EQ(Unpacked(d().SysMeldVoice[2].AlleZiele), 0u);
    EXPECT_EQ(Unpacked(d().SysMeldEMail[3].Zeit[5]), 5u);
    EXPECT_EQ(Unpacked(d().SysMeldNsl[1].AlleZiele), 1u);
    // The position in this table is the message index. The 0 at index 2 is an expected value too,
    // not a gap in the test.
    const std::uint32_t fixed[11] = {58, 59, 0, 50, 51, 85, 82, 83, 99, 35, 65};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(Unpacked(d().SysMeldNsl[1].Kwz[c]), fixed[c]) << c;
    EXPECT_EQ(Unpacked(d().SysMeldNsl[1].KwzRuhe[4]), 77u); // restore codes kept without two-letter codes
}

TEST_F(GlobalfktDefaults, TwoLetterSystemMessageCodes) {
    // The file has to be written before the defaults are set. Each value holds two codes split at
    // the hyphen: "QA-QR" puts QA into Kwz[3] and QR into KwzRuhe[3]. The reset entry is spread
    // over two messages, XX to Kwz[6] and ZZ to KwzRuhe[7].
    WriteFile(SettingsFile(), "[SIA Meldungsarten]\r\nSysMeldNetz=QA-QR\r\nSysMeldReset=XX-ZZ\r\n");
    doc.CfgKunde.OptFlags = kCfgOptSia;
    gf.SetSysMeldDefaults(0);
    const TCfgSysMeldNsl& r = d().SysMeldNsl[3];
    // Only kCfgOptSia is set here, so AlleZiele stays 0; messages without an entry in the file,
    // such as LT and L2, get built-in codes.
    EXPECT_EQ(Unpacked(r.AlleZiele), 0u);
    EXPECT_EQ(Unpacked(r.Kwz[0]), Word("LT"));
    EXPECT_EQ(Unpacked(r.KwzRuhe[1]), Word("L2"));
    EXPECT_EQ(Unpacked(r.Kwz[3]), Word("QA")); // from the settings file
    EXPECT_EQ(Unpacked(r.KwzRuhe[3]), Word("QR"));
    EXPECT_EQ(Unpacked(r.Kwz[6]), Word("XX"));
    EXPECT_EQ(Unpacked(r.KwzRuhe[7]), Word("ZZ"));
    EXPECT_EQ(Unpacked(r.Kwz[9]), Word("TA"));
    EXPECT_EQ(Unpacked(r.KwzRuhe[10]), Word("ER"));
    EXPECT_EQ(Unpacked(d().SysMeldNsl[3].Zeit[4]), 15u);
}

TEST_F(GlobalfktDefaults, RoutineCallsAndNslEnables) {
    // Without any option flag the weekdays are filled in but the call itself stays off, so Eine is
    // 0 while WTag[6] is 1.
    gf.SetRoutineNslDefaults();
    EXPECT_EQ(Unpacked(d().RoutineNsl[0].Eine), 0u);
    EXPECT_EQ(Unpacked(d().RoutineNsl[3].WTag[6]), 1u);
    EXPECT_EQ(Unpacked(d().RoutineNsl[3].SiaCode), 0u);
    EXPECT_EQ(Unpacked(d().Stoerruf2Weg.Eine), 0u);

    doc.CfgKunde.OptFlags = kCfgOptPrimAlter | kCfgOptSia;
    gf.SetRoutineNslDefaults();
    EXPECT_EQ(Unpacked(d().RoutineNsl[2].Eine), 1u);
    EXPECT_EQ(Unpacked(d().Stoerruf2Weg.Eine), 1u);
    EXPECT_EQ(Unpacked(d().RoutineNsl[2].SiaCode), Word("RX"));

    // Both values are turned away from their defaults first, so the checks below prove that
    // SetNslEnableDefaults writes them. It depends on the option flags still set from the step
    // above.
    d().Stoerruf2Weg.Eine = 0;
    d().RoutineNsl[1].Altern = 1;
    gf.SetNslEnableDefaults();
    EXPECT_EQ(Unpacked(d().LinieNsl[255].NslOne), 1u);
    EXPECT_EQ(Unpacked(d().SysMeldNsl[3].AlleZiele), 1u);
    EXPECT_EQ(Unpacked(d().RoutineNsl[1].Altern), 0u);
    EXPECT_EQ(Unpacked(d().Stoerruf2Weg.Eine), 1u);
}

TEST_F(GlobalfktDefaults, VoiceMasksOfEnabledRecords) {
    d().SysMeldVoice[1].AlleZiele = 1;
    d().RoutineVoice[2].Eine = 1;
    d().LinieVoice[200].One = 1;
    gf.SetVoiceMaskDefaults();
    EXPECT_EQ(Unpacked(d().SysMeldVoice[1].QuittMask), 4095u);
    EXPECT_EQ(Unpacked(d().SysMeldVoice[0].QuittMask), 0u);
    EXPECT_EQ(Unpacked(d().RoutineVoice[2].QuittMask), 4095u);
    EXPECT_EQ(Unpacked(d().LinieVoice[200].QuittMaske), 4095u);
    EXPECT_EQ(Unpacked(d().LinieVoice[199].QuittMaske), 0u);
}

TEST_F(GlobalfktDefaults, Destinations) {
    gf.SetZielDefaults();
    const TCfgZielNsl& z = d().ZielNsl[5];
    EXPECT_EQ(Unpacked(z.Pollfre), 8u);
    EXPECT_EQ(Unpacked(z.Toleranz), 20u);
    EXPECT_EQ(Unpacked(z.MaxVbTime), 64800u);
    EXPECT_EQ(Unpacked(z.Pollfre2), 15u);
    std::uint32_t ipZeit = 0;
    // The value is read by its byte offset, 1397, which is odd, so memcpy is used and not a cast
    // pointer. Any change to the size or order of the fields before it moves this offset.
    std::memcpy(&ipZeit, reinterpret_cast<const std::uint8_t*>(&z) + 1397, 4);
    EXPECT_EQ(ipZeit, 60u);
    EXPECT_EQ(Unpacked(z.WegArt), 255u);
    EXPECT_EQ(Unpacked(z.Kozd), 1u);
    EXPECT_EQ(Unpacked(z.AutoS[3].TryTime), 10u);
    EXPECT_EQ(Unpacked(z.AutoS[3].TryDelay), 15u);
    EXPECT_EQ(Unpacked(d().ZielNsl[0].Typ), 0u);
    EXPECT_EQ(Unpacked(d().ZielVoice[31].Rufzeit), 30u);
    EXPECT_EQ(Unpacked(d().ZielVoice[31].Quitt), 1u);

    // Device kind and subtype are both set before the second call. Together they give the first
    // two destinations type 3 and leave the third at 0; destination 0 differs in Pollfre and
    // Toleranz, destination 1 only in Pollfre2 among the values checked.
    doc.CfgKunde.DevKind = 3;
    d().Geraet.DevSubTyp = 3;
    gf.SetZielDefaults();
    EXPECT_EQ(Unpacked(d().ZielNsl[5].Kozd), 0u);
    EXPECT_EQ(Unpacked(d().ZielNsl[0].Typ), 3u);
    EXPECT_EQ(Unpacked(d().ZielNsl[1].Typ), 3u);
    EXPECT_EQ(Unpacked(d().ZielNsl[2].Typ), 0u);
    EXPECT_EQ(Unpacked(d().ZielNsl[0].Pollfre), 6u);
    EXPECT_EQ(Unpacked(d().ZielNsl[0].Toleranz), 12u);
    EXPECT_EQ(Unpacked(d().ZielNsl[1].Pollfre2), 3u);
    EXPECT_EQ(Unpacked(d().ZielNsl[1].Pollfre), 8u);
}

TEST_F(GlobalfktDefaults, CentralServerConnections) {
    // The range runs past both ends of the accepted types 2, 5 and 8. Each pass must also undo the
    // one before: at 3 the ones written at 2 have to be zero again. Entries [0][0] and [3][3] are
    // the corners of the block that is set, and destination 4 lies just outside.
    for (int t = -1; t <= 13; ++t) {
        gf.SetCentralServerZielDefaults(t);
        const std::uint32_t v = (t == 2 || t == 5 || t == 8) ? 1 : 0;
        EXPECT_EQ(Unpacked(d().CentralServerZiel[0].WayIdx[0]), v) << t;
        EXPECT_EQ(Unpacked(d().CentralServerZiel[3].WayIdx[3]), v) << t;
        EXPECT_EQ(Unpacked(d().CentralServerZiel[4].WayIdx[0]), 0u) << t;
    }
}

TEST_F(GlobalfktDefaults, SystemAndPstnParameters) {
    gf.SetSysAllgDefaults();
    const TCfgSysAllg& s = d().SysAllg;
    // Initialising the array copies the packed fields into aligned words. The order must match
    // that of the expected values, as the two are compared by index.
    const std::uint32_t got[8] = {s.RetryCnt,         s.DelayStart,  s.DelayRetry, s.DelayEinzel,
                                  s.DtmfEingabePause, s.DtmfWaitOut, s.DtmfWaitIn, s.ZielWWCnt};
    const std::uint32_t want[8] = {1, 20, 20, 10, 5, 30, 60, 2};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(got[i], want[i]) << i;

    // Both fields get the same non-default value to show the difference: the update puts
    // DtmfWaitIn back to 60 but keeps the DelayStart of 9.
    d().SysAllg.DtmfWaitIn = 9;
    d().SysAllg.DelayStart = 9;
    gf.UpdateSysAllgDefaults();
    EXPECT_EQ(Unpacked(d().SysAllg.DtmfWaitIn), 60u);
    EXPECT_EQ(Unpacked(d().SysAllg.DelayStart), 9u);

    gf.SetWegPSTNDefaults();
    EXPECT_EQ(Unpacked(d().WegPSTN.PegelOffen), 500u);
    EXPECT_EQ(Unpacked(d().WegPSTN.HTon), 1u);
    EXPECT_EQ(Unpacked(d().WegPSTN.RingCnt), 2u);
    EXPECT_EQ(Unpacked(d().WegPSTN.HTonBusyCnt), 4u);
    EXPECT_EQ(Unpacked(d().WegPSTN.Aktiv), 0u);
}

TEST_F(GlobalfktDefaults, RemoteAccessModes) {
    // Modes 1 and 2 are kept. Otherwise the mode follows from the flags: 7 with Dtmf becomes 3, 5
    // without a flag becomes 0, and RRuf or Port alone also gives 3.
    auto& isdn = d().WegISDN.Fernzugang;
    isdn[0].Mode = 2;
    isdn[1].Mode = 7;
    isdn[1].Dtmf = 1;
    isdn[2].Mode = 5;
    d().WegPSTN.Fernzugang[7].RRuf = 1;
    d().WegGSM.Fernzugang[3].Port = 1;
    d().WegGSM.Fernzugang[4].Mode = 1;
    d().WegUMTS.Fernzugang[0].Port = 1;
    gf.UpdateFernzugangModes();
    EXPECT_EQ(Unpacked(isdn[0].Mode), 2u);
    EXPECT_EQ(Unpacked(isdn[1].Mode), 3u);
    EXPECT_EQ(Unpacked(isdn[2].Mode), 0u);
    EXPECT_EQ(Unpacked(d().WegPSTN.Fernzugang[7].Mode), 3u);
    EXPECT_EQ(Unpacked(d().WegGSM.Fernzugang[3].Mode), 3u);
    EXPECT_EQ(Unpacked(d().WegGSM.Fernzugang[4].Mode), 1u);
    EXPECT_EQ(Unpacked(d().WegUMTS.Fernzugang[0].Mode), 0u); // not one of the three paths
}

TEST_F(GlobalfktDefaults, PanelInterfaceNumberIntoFittedSlots) {
    // Port record 4 supplies the number to hand out. Slots 2 and 15 take it; slot 1 has no module
    // type and keeps 0, and so does slot 0 with type 1.
    d().SchnittstPort[4].Funktion = 1;
    d().SchnittstPort[4].SchnittstNr = 4;
    d().Modul[0].Typ = 1;
    d().Modul[2].Typ = 3;
    d().Modul[15].Typ = 9;
    gf.SetSchnittstOfModul();
    EXPECT_EQ(Unpacked(d().Modul[0].SchnittstNr), 0u);
    EXPECT_EQ(Unpacked(d().Modul[1].SchnittstNr), 0u);
    EXPECT_EQ(Unpacked(d().Modul[2].SchnittstNr), 4u);
    EXPECT_EQ(Unpacked(d().Modul[15].SchnittstNr), 4u);

    // Set to 1 beforehand, so that the 0 checked below can only come from the call.
    d().SchnittstAllg.S1GerSeparat = 1;
    gf.ClearSysMeldExtFlagSms(1, 0, "");
    EXPECT_EQ(Unpacked(d().SchnittstAllg.S1GerSeparat), 0u);
}

class GlobalfktLegacySchnittst : public GlobalfktDefaults {
protected:
    const TCfgSchnittstPort& R(int i) { return d().SchnittstPort[i]; }
};

TEST_F(GlobalfktLegacySchnittst, NothingSetLeavesRecordsUnused) {
    // Record 3 starts in use, so the zeros below show that a conversion with no input clears old
    // state; the baud rate still becomes 9600.
    d().SchnittstPort[3].Aktiv = 1;
    d().SchnittstPort[3].Funktion = 5;
    gf.ConvertLegacySchnittst(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 2; i <= 6; ++i) {
        EXPECT_EQ(Unpacked(R(i).Aktiv), 0u) << i;
        EXPECT_EQ(Unpacked(R(i).Funktion), 0u) << i;
        EXPECT_EQ(Unpacked(R(i).Baudrate), 9600u) << i;
    }
}

TEST_F(GlobalfktLegacySchnittst, ModemAndSerialPorts) {
    d().Geraet.DevTyp = 7;
    // Pair 1: GSM modem at index 2; pair 4: code 7 (function 5) at index 3.
    gf.ConvertLegacySchnittst(0, 0, 0, 2, 3, 0, 0, 0, 0, 3, 7);
    // The last eight arguments are four pairs of baud rate index and function code. Pair 1 is (2,
    // 3): index 2 gives 19200 and code 3 gives function 10.
    EXPECT_EQ(Unpacked(R(2).Aktiv), 1u);
    EXPECT_EQ(Unpacked(R(2).SchnittstNr), 2u);
    EXPECT_EQ(Unpacked(R(2).Funktion), 10u);
    EXPECT_EQ(Unpacked(R(2).Baudrate), 19200u);
    EXPECT_STREQ(R(2).TypName, "GPRS");
    EXPECT_EQ(Unpacked(R(2).Paritaet), static_cast<std::uint32_t>('n'));
    EXPECT_EQ(Unpacked(R(2).DatenBits), 8u);
    EXPECT_EQ(Unpacked(R(3).Aktiv), 1u); // pair 1 is set and the device kind is 0
    EXPECT_EQ(Unpacked(R(3).Funktion), 9u);
    EXPECT_EQ(Unpacked(R(3).Paritaet), static_cast<std::uint32_t>('e'));
    EXPECT_EQ(Unpacked(R(5).Aktiv), 1u);
    EXPECT_EQ(Unpacked(R(5).Funktion), 5u);
    EXPECT_EQ(Unpacked(R(5).Baudrate), 115200u);
    EXPECT_EQ(Unpacked(R(5).Paritaet), static_cast<std::uint32_t>('e'));
    EXPECT_EQ(Unpacked(R(6).Aktiv), 0u);

    // Out-of-range index and code: 9600 and function 0.
    gf.ConvertLegacySchnittst(0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 12);
    // A pair that is not zero puts the record in use even when neither number is valid, and the
    // 115200 of the first call is replaced.
    EXPECT_EQ(Unpacked(R(5).Aktiv), 1u);
    EXPECT_EQ(Unpacked(R(5).Baudrate), 9600u);
    EXPECT_EQ(Unpacked(R(5).Funktion), 0u);
}

TEST_F(GlobalfktLegacySchnittst, PanelModulesFromModuleCodes) {
    doc.CfgKunde.DevKind = 2;
    // Mode 1 (module code 2), pair 3 with function code 7: the panel on record 4.
    gf.ConvertLegacySchnittst(1, 0, 0, 0, 0, 0, 0, 3, 7, 0, 0);
    EXPECT_EQ(Unpacked(R(4).Aktiv), 1u);
    EXPECT_EQ(Unpacked(R(4).SchnittstNr), 4u);
    EXPECT_EQ(Unpacked(d().Modul[1].Variante), 21u);
    EXPECT_EQ(Unpacked(R(4).Funktion), 5u);
    EXPECT_EQ(Unpacked(R(4).Baudrate), 115200u);
    EXPECT_EQ(Unpacked(R(4).Paritaet), static_cast<std::uint32_t>('e'));
    // The link runs both ways: the port record describes the panel, and the module names that
    // record's number.
    EXPECT_EQ(Unpacked(d().Modul[1].SchnittstNr), 4u);

    // Code 3 of the X6 panel: record 6 described but not in use.
    d().SchnittstPort[6].Baudrate = 1200;
    gf.ConvertLegacySchnittst(0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Unpacked(R(6).Aktiv), 0u);
    EXPECT_EQ(Unpacked(R(6).SchnittstNr), 6u);
    EXPECT_EQ(Unpacked(R(6).Funktion), 8u);
    // The baud rate set before the call survives, unlike the conversion with all arguments zero,
    // which puts 9600 here.
    EXPECT_EQ(Unpacked(R(6).Baudrate), 1200u);
    EXPECT_EQ(Unpacked(d().Modul[1].Variante), 12u);
    EXPECT_EQ(Unpacked(d().Modul[1].Anbindung), 2u);
}

} // namespace
} // namespace core_tests
