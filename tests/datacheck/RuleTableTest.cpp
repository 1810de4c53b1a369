// The plausibility rules one by one: each row starts from a clean configuration of a device
// type whose paths fit the rule, changes only what the rule looks at, and expects exactly the
// findings of that rule (heading and message as the language file gives them) and the flag of
// its kind. A second table holds near misses that must list nothing; the tests after them show
// the list texts and placeholders of the path-redundancy rule, the gates of the two ESPA rules
// and the order of the run.
#include "RuleTableFixtures.h"

#include "ui/cfgimage/DataCheck.h"
#include "vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ruletable::DefineNsl;
using ruletable::DeleteFirst;
using ruletable::MakeClean;
using ruletable::Put;
using ruletable::ReplaceFirst;
using ruletable::RouteLineNsl;
using ruletable::Texts;

/// An expected finding with its kind.
struct Expect {
    bool error;
    std::string heading;
    std::string message;
};
Expect E(std::string heading, std::string message) {
    return {true, std::move(heading), std::move(message)};
}
Expect W(std::string heading, std::string message) {
    return {false, std::move(heading), std::move(message)};
}

using Setup = void (*)(TMainForm&);
using Expected = std::vector<Expect> (*)(Texts&);

struct RuleCase {
    const char* name;
    int devTyp;
    Setup setup;
    Expected expected;
};

std::ostream& operator<<(std::ostream& os, const RuleCase& c) {
    return os << c.name;
}

// Message of the path-redundancy rule for one reported list (1, 2 or 3) of sources of `area`.
std::string OneWayMessage(Texts& tx, const char* area, const std::string& list, int which, int devTyp) {
    std::string m = tx.Allg("MsgNoWayOnlyOneDest") + " " + tx.CheckData(area) + ": " + list;
    m = DeleteFirst(m, which == 2 ? "%1" : "%2");
    return tx.FillPathNames(m, devTyp);
}

// Remote-access rows of the three dial paths.
TCfgFernzugangIsdn& IsdnRow(TMainForm& f, int row) {
    return f.Doc().CfgData.WegISDN.Fernzugang[row];
}
TCfgFernzugangGsm& GsmRow(TMainForm& f, int row) {
    return f.Doc().CfgData.WegGSM.Fernzugang[row];
}
TCfgFernzugangPstn& PstnRow(TMainForm& f, int row) {
    return f.Doc().CfgData.WegPSTN.Fernzugang[row];
}

// Interface record 5 (X1) in use as the ESPA interface.
void FitEspa(TMainForm& f) {
    f.Doc().CfgData.SchnittstPort[5].Aktiv = 1;
    f.Doc().CfgData.SchnittstPort[5].Funktion = 7;
}

void OwnStaticAddress(TMainForm& f, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    TCfgWegIP& ip = f.Doc().CfgData.WegIP;
    ip.DhcpIP = 0;
    ip.OwnAdr[0] = a, ip.OwnAdr[1] = b, ip.OwnAdr[2] = c, ip.OwnAdr[3] = d;
    ip.SubAdr[0] = 255, ip.SubAdr[1] = 255, ip.SubAdr[2] = 255, ip.SubAdr[3] = 0;
}

// Lines 5 and 9 may be blocked by SMS destinations 1 and 4 (line 9 twice); a value beyond the
// lines and the empty values are passed over.
void BlockLinesBySms(TMainForm& f) {
    f.Doc().CfgData.SysErw.EspaTyp = 1;
    for (TCfgZielSms& z : f.Doc().CfgData.ZielSms)
        for (int k = 0; k < 4; ++k)
            z.SperrLinie[k] = 255;
    TCfgZielSms& first = f.Doc().CfgData.ZielSms[0];
    first.SperrLinie[0] = 5, first.SperrLinie[1] = 9, first.SperrLinie[2] = 0;
    f.Doc().CfgData.ZielSms[3].SperrLinie[2] = 9;
    f.Doc().CfgData.ZielSms[7].SperrLinie[0] = 300;
}

// Every slot of the line's NSL routing set to the value (fields are packed: no references).
void SetAllNslSlots(TMainForm& f, int line, std::uint32_t value) {
    for (int k = 0; k < 12; ++k)
        f.Doc().CfgData.LinieNsl[line].Ziel[k] = value;
}

void ClearHelpdeskRight(TMainForm& f) {
    for (TCfgPasswort& p : f.Doc().CfgData.Passwort)
        p.Sp[6] = 0;
}

const RuleCase kRules[] = {
    {"R1_NoPathActive", 6, [](TMainForm& f) { f.Doc().CfgData.WegPSTN.Aktiv = 0; },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Wege"), tx.Allg("MsgNoWayActiv"))}; }},

    // ISDN on, GSM off: the lines' only destination is on the second path.
    {"R2_NslLinesOnlyOnPathThatIsOff", 1,
     [](TMainForm& f) {
         f.Doc().CfgData.WegGSM.Aktiv = 0;
         DefineNsl(f, 1, 1);
         for (int line : {2, 16, 41})
             RouteLineNsl(f, line, 1);
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Linie") + " " + tx.Page("PageCtrlNsl"),
                                      OneWayMessage(tx, "Linie", "3,17,42,", 2, 1))};
     }},
    // PSTN off, GSM on: SMS system-message sets 2 and 4 only reach an SMS destination sent
    // over the first path.
    {"R2_SmsSystemMessagesOnFirstPathOff", 4,
     [](TMainForm& f) {
         f.Doc().CfgData.WegPSTN.Aktiv = 0;
         Put(f.Doc().CfgData.ZielSms[2].Name, "Bereitschaft");
         f.Doc().CfgData.ZielSms[2].ServerCode = 4;
         f.Doc().CfgData.SysMeldSms[1].Ziel[0] = 3;
         f.Doc().CfgData.SysMeldSms[3].Ziel[2] = 3;
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("System") + " " + tx.Page("PageCtrlSMS"),
                                      OneWayMessage(tx, "System", "2,4,", 1, 4))};
     }},
    // ISDN off, GPRS on: a voice routine call whose destination is on the ISDN path.
    {"R2_VoiceRoutineOnFirstPathOff", 8,
     [](TMainForm& f) {
         f.Doc().CfgData.WegISDN.Protokoll = 0;
         Put(f.Doc().CfgData.ZielVoice[1].Name, "Hausmeister");
         f.Doc().CfgData.ZielVoice[1].Weg = 0;
         f.Doc().CfgData.RoutineVoice[0].Ziel[5] = 2;
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Routine") + " " + tx.Page("PageCtrlVoice"),
                                      OneWayMessage(tx, "Routine", "1,", 1, 8))};
     }},
    // Device variant 5: the third path word (the LAN side) is off and the line's receiving
    // centre uses it, so the line goes to list 3, reported with the first path's name.
    {"R2_Variant5LanSideOff", 3,
     [](TMainForm& f) {
         f.Doc().CfgData.Geraet.DevSubTyp = 5;
         f.Doc().CfgData.WegIP.LanFunction = 0;
         DefineNsl(f, 1, 1);
         RouteLineNsl(f, 4, 1);
     },
     [](Texts& tx) {
         return std::vector<Expect>{
             W(tx.CheckData("Linie") + " " + tx.Page("PageCtrlNsl"), OneWayMessage(tx, "Linie", "5,", 3, 3))};
     }},

    // ISDN off: lines routed to the receiving centre whose slots are empty (0, 255) or name
    // no destination (9) cannot reach any path.
    {"R2_RoutedLinesWithoutUsableSlots", 1,
     [](TMainForm& f) {
         f.Doc().CfgData.WegISDN.Protokoll = 0;
         RouteLineNsl(f, 9, 0);
         RouteLineNsl(f, 10, 255);
         f.Doc().CfgData.LinieNsl[10].Ziel[1] = 9;
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Linie") + " " + tx.Page("PageCtrlNsl"),
                                      OneWayMessage(tx, "Linie", "10,11,", 1, 1))};
     }},

    // The own address and source port appear in an undefined and in a defined destination:
    // one finding.
    {"R3_DestinationIsOwnAddress", 9,
     [](TMainForm& f) {
         OwnStaticAddress(f, 10, 0, 0, 5);
         f.Doc().CfgData.WegIP.SourcePort = 5000;
         Put(f.Doc().CfgData.ZielNsl[0].RufNr[1], "10.0.0.5:5000");
         DefineNsl(f, 3, 0);
         Put(f.Doc().CfgData.ZielNsl[2].RufNr[0], "10.0.0.5:5000");
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Ziele"), tx.Allg("MsgIpSourcePortZielError"))};
     }},

    {"R4_IsdnSmsWithoutServerNumber", 1, [](TMainForm& f) { f.Doc().CfgKunde.UseSms = 1; },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Wege"), tx.Allg("MsgSmsServError"))}; }},
    // Device type 4 has no ISDN path: an ISDN protocol word left on does not count there.
    {"R5_PstnSmsWithoutServerNumber", 4,
     [](TMainForm& f) {
         f.Doc().CfgKunde.UseSms = 1;
         f.Doc().CfgData.WegISDN.Protokoll = 1;
     },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Wege"), tx.Allg("MsgSmsServError"))}; }},

    {"R6_UmtsWithoutUmtsInterface", 11, [](TMainForm& f) { f.Doc().CfgData.SchnittstPort[0].Aktiv = 0; },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Schnittst"), tx.Schnittst("MsgUmtsError"))};
     }},

    {"R7_X31WithoutDestination", 0, [](TMainForm& f) { f.Doc().CfgData.ZielNsl[0].Weg = 0; },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Ziele"), tx.Allg("MsgNoX31Dest"))}; }},

    // Line 32 may use TELIM; line 33 names two TELIM destinations: two findings.
    {"R8_TelimBeyondLine32", 0,
     [](TMainForm& f) {
         f.Doc().CfgKunde.OptLiNr = 1;
         f.Doc().CfgData.ZielNsl[0].Typ = 1;
         DefineNsl(f, 2, 0, 1);
         RouteLineNsl(f, 31, 1);
         RouteLineNsl(f, 32, 1);
         f.Doc().CfgData.LinieNsl[32].Ziel[5] = 2;
     },
     [](Texts& tx) {
         const std::string m = tx.Allg("MsgTelimZiel32") + "33";
         return std::vector<Expect>{E(tx.CheckData("Linie"), m), E(tx.CheckData("Linie"), m)};
     }},

    {"R9_NoGsmPin", 1, [](TMainForm& f) { Put(f.Doc().CfgData.WegGSM.Pin, ""); },
     [](Texts& tx) { return std::vector<Expect>{W(tx.CheckData("Wege") + " (GSM)", tx.Allg("MsgGSMPin"))}; }},
    {"R9_NoGprsPin", 7, [](TMainForm& f) { Put(f.Doc().CfgData.WegGSM.Pin, ""); },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Wege") + " (GPRS)", tx.Allg("MsgGSMPin"))};
     }},
    {"R9_NoUmtsPin", 12, [](TMainForm& f) { Put(f.Doc().CfgData.WegUMTS.Pin, ""); },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Wege") + " (UMTS)", tx.Allg("MsgGSMPin"))};
     }},
    {"R9_NoExternalUnitPin", 9,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.TcpFct = 2;
         f.Doc().CfgData.ExtUnit.Aktiv = 1;
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Wege") + " IP (UMTS/GPRS)", tx.Allg("MsgGSMPin"))};
     }},

    // Row numbers 1 (ISDN and GSM), 2 (ISDN) and 5 (PSTN) ask for a routine call: three findings.
    {"R10_RemoteRoutineWithoutRoutineCall", 1,
     [](TMainForm& f) {
         IsdnRow(f, 0).RRuf = 1;
         GsmRow(f, 0).RRuf = 1;
         IsdnRow(f, 1).RRuf = 1;
         PstnRow(f, 4).RRuf = 1;
     },
     [](Texts& tx) {
         const Expect w = W(tx.CheckData("Remote"), tx.Allg("MsgRemoteRoutine"));
         return std::vector<Expect>{w, w, w};
     }},

    // Lines 1 and 5 (in use by their SMS texts) of virtual line 3 lie in areas 0 and 2.
    {"R11_VirtualLineAcrossAreas", 6,
     [](TMainForm& f) {
         f.Doc().CfgData.SchnittstAllg.LiBuendel = 1;
         f.Doc().CfgKunde.OptBereich = 1;
         for (int i : {0, 4}) {
             Put(f.Doc().CfgData.LinieSms[i].Txt, "Einbruch");
             f.Doc().CfgData.Linie[i].VirtLiNr = 3;
         }
         f.Doc().CfgData.Linie[4].Bereich = 2;
     },
     [](Texts& tx) {
         const std::string one = tx.Allg("MsgVirtBereich1"), two = tx.Allg("MsgVirtBereich2"),
                           three = tx.Allg("MsgVirtBereich3");
         const std::string m = tx.Allg("MsgVirtBereich") + " \n" + one + "1" + "  " + two + "3" + "  " +
                               three + "0" + " \n" + one + "5" + "  " + two + "3" + "  " + three + "2";
         return std::vector<Expect>{E(tx.CheckData("Linie"), m)};
     }},

    // Two SMS destinations over fixed-network servers: one finding.
    {"R12_FixedNetworkSmsServer", 4,
     [](TMainForm& f) {
         Put(f.Doc().CfgData.ZielSms[1].Name, "Handy");
         f.Doc().CfgData.ZielSms[1].ServerCode = 3;
         Put(f.Doc().CfgData.ZielSms[4].Name, "Buero");
         f.Doc().CfgData.ZielSms[4].ServerCode = 2;
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Ziele"), tx.CheckData("MsgFestNetzServerError"))};
     }},

    {"R13_NoOwnAddress", 9, [](TMainForm& f) { f.Doc().CfgData.WegIP.DhcpIP = 0; },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Wege"), tx.Allg("MsgIpNichtAbschaltbar"))};
     }},
    {"R13_RemotePortMissing", 9,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.Fernzugang[2].Gma = 1;
         f.Doc().CfgData.WegIP.TcpGMARPort = 0;
     },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Wege"), tx.Allg("MsgRemPortError"))}; }},
    {"R13_RemotePortsEqual", 9,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.TcpRPort = 23;
         f.Doc().CfgData.WegIP.TcpSerialRPort = 23;
     },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Wege"), tx.Allg("MsgPortError"))}; }},
    // Two addresses outside the own subnet in one destination: one finding.
    {"R13_DestinationOutsideSubnetWithoutGateway", 9,
     [](TMainForm& f) {
         OwnStaticAddress(f, 192, 168, 1, 5);
         DefineNsl(f, 1, 0);
         Put(f.Doc().CfgData.ZielNsl[0].RufNr[0], "192.168.2.10:4000");
         Put(f.Doc().CfgData.ZielNsl[0].RufNr[2], "192.168.3.10:4000");
     },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Ziele"), tx.Allg("MsgZieleIpGateError"))}; }},

    // A missing remote port and two equal ones are independent findings.
    {"R13_RemotePortMissingAndPortsEqual", 9,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.Fernzugang[6].Gma = 1;
         f.Doc().CfgData.WegIP.TcpGMARPort = 0;
         f.Doc().CfgData.WegIP.TcpRPort = 23;
         f.Doc().CfgData.WegIP.TcpSerialRPort = 23;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Wege"), tx.Allg("MsgRemPortError")),
                                    E(tx.CheckData("Wege"), tx.Allg("MsgPortError"))};
     }},

    {"R14_PortFunctionWithoutArea", 6,
     [](TMainForm& f) {
         f.Doc().CfgData.Port[4].Fkt = 3;
         for (int k = 0; k < 16; ++k)
             f.Doc().CfgData.Port[4].Bereiche[k] = 0;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Port"), "5" + tx.Allg("MsgPortBereichError"))};
     }},
    {"R15_TwoSwitchOffRelevantLinesInOneArea", 6,
     [](TMainForm& f) {
         f.Doc().CfgData.Linie[1].LiFkt = 2;
         f.Doc().CfgData.Linie[6].LiFkt = 4;
         f.Doc().CfgData.Linie[1].Bereich = 3;
         f.Doc().CfgData.Linie[6].Bereich = 3;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Linie"), "3" + tx.Allg("MsgBereichError") + "2/7")};
     }},
    {"R16_Function9WithoutFunction4", 6, [](TMainForm& f) { f.Doc().CfgData.Linie[3].LiFkt = 9; },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Linie"), "4" + tx.Allg("MsgMentalLockError"))};
     }},
    {"R17_SwitchOffLineWithoutSupervisionLine", 6,
     [](TMainForm& f) { f.Doc().CfgData.Linie[9].Abschaltbar = 1; },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Linie"), "10" + tx.Allg("MsgAbSchaltLineOhneSULinie"))};
     }},

    {"R18_CentreSwitchingWithoutDestination1", 1, [](TMainForm& f) { IsdnRow(f, 0).Nsl = 1; },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Ziele"), tx.Allg("MsgNslSchalten"))}; }},
    {"R18_CentreSwitchingToTelimDestination1", 4,
     [](TMainForm& f) {
         PstnRow(f, 2).Nsl = 1;
         DefineNsl(f, 1, 0, 1);
     },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Ziele"), tx.Allg("MsgNslSchalten"))}; }},

    {"R19_DtmfPortWithoutDtmfPassword", 1,
     [](TMainForm& f) {
         f.Doc().CfgData.Port[2].Dtmf = 1;
         GsmRow(f, 1).Dtmf = 1;
     },
     [](Texts& tx) { return std::vector<Expect>{W(tx.CheckData("Paßw"), tx.Allg("MsgDtmfPaßwError"))}; }},
    {"R19_DtmfPortWithoutDtmfRow", 1,
     [](TMainForm& f) {
         f.Doc().CfgData.Port[2].Dtmf = 1;
         f.Doc().CfgData.Passwort[4].Sp[3] = 1;
     },
     [](Texts& tx) { return std::vector<Expect>{W(tx.CheckData("Remote"), tx.Allg("MsgDtmfSchaltError"))}; }},

    {"R20_HelpdeskPortWithoutHelpdeskAccess", 6,
     [](TMainForm& f) {
         f.Doc().CfgKunde.FernzuOn = 1;
         f.Doc().CfgData.Port[0].HlpDsk = 1;
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Remote"), tx.Allg("MsgHelpdeskSchaltError"))};
     }},
    {"R20_HelpdeskPortWithoutHelpdeskPassword", 9,
     [](TMainForm& f) {
         f.Doc().CfgKunde.FernzuOn = 1;
         f.Doc().CfgData.Port[0].HlpDsk = 1;
         f.Doc().CfgData.WegIP.Fernzugang[0].Qev = 1;
         ClearHelpdeskRight(f);
     },
     [](Texts& tx) { return std::vector<Expect>{W(tx.CheckData("Paßw"), tx.Allg("MsgHlpDskPaßwError"))}; }},
    // Alarm-box mode needs no helpdesk access row, but still a password with the right.
    {"R20_AlarmBoxModeKeepsPasswordWarning", 9,
     [](TMainForm& f) {
         f.Ctx().AlarmBox = 1;
         f.Doc().CfgKunde.FernzuOn = 1;
         f.Doc().CfgData.Port[0].HlpDsk = 1;
         ClearHelpdeskRight(f);
     },
     [](Texts& tx) { return std::vector<Expect>{W(tx.CheckData("Paßw"), tx.Allg("MsgHlpDskPaßwError"))}; }},

    {"R21_PppDestinationWithoutTimes", 9,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.LanPppZiel = 2;
         f.Doc().CfgData.PppZiel[2].Perma = 0;
         f.Doc().CfgData.PppZiel[2].VBTime = 0;
         f.Doc().CfgData.PppZiel[2].IdelTime = 0;
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("PPP"), tx.Allg("MsgPPPVerbindungError") + "3")};
     }},

    {"R22_NoGsmOperator", 1,
     [](TMainForm& f) {
         f.Doc().CfgData.WegGSM.OpMode = 2;
         f.Doc().CfgData.WegGSM.OpCode = 0;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Wege") + " (GSM)", tx.Allg("MsgNoGsmProvider"))};
     }},
    {"R22_NoGprsOperator", 8,
     [](TMainForm& f) {
         f.Doc().CfgData.WegGSM.OpMode = 1;
         f.Doc().CfgData.WegGSM.OpCode = 0;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Wege") + " (GPRS)", tx.Allg("MsgNoGsmProvider"))};
     }},
    {"R23_NoUmtsOperator", 11,
     [](TMainForm& f) {
         f.Doc().CfgData.WegUMTS.OpMode = 1;
         f.Doc().CfgData.WegUMTS.OpCode = 0;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Wege") + " (UMTS)", tx.Allg("MsgNoGsmProvider"))};
     }},
    {"R24_NoExternalUnitOperator", 9,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.TcpFct = 2;
         f.Doc().CfgData.ExtUnit.Aktiv = 1;
         Put(f.Doc().CfgData.ExtUnit.Pin, "1111");
         f.Doc().CfgData.ExtUnit.OpMode = 1;
         f.Doc().CfgData.ExtUnit.OpCode = 0;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Wege") + " (UMTS/GPRS)", tx.Allg("MsgNoGsmProvider"))};
     }},

    // Poll request interval 30 against the PPP idle time 30 of the first path: equal counts.
    {"R25_PollIntervalNotBelowPppIdleTime", 9,
     [](TMainForm& f) {
         DefineNsl(f, 1, 0);
         f.Doc().CfgData.ZielNsl[0].PollReqIntv = 30;
         f.Doc().CfgData.PppZiel[0].IdelTime = 30;
     },
     [](Texts& tx) {
         return std::vector<Expect>{W(tx.CheckData("Wege") + "/" + tx.CheckData("Ziele"),
                                      tx.CheckData("MsgZieleWegePPPVerbindungError"))};
     }},

    {"R26_VideoLanSideWithoutPppDestination", 9,
     [](TMainForm& f) {
         f.Doc().CfgData.Geraet.DevSubTyp = 4;
         f.Doc().CfgData.WegIP.LanFunction = 1;
         f.Doc().CfgData.WegIP.LanPppZiel = 255;
     },
     [](Texts& tx) { return std::vector<Expect>{W(tx.CheckData("Wege"), tx.Allg("MsgNoPPPZielVideo"))}; }},

    // Two passwords with the helpdesk right but without the reading right: one finding.
    {"R27_HelpdeskRightWithoutReadingRight", 6,
     [](TMainForm& f) {
         f.Doc().CfgData.Passwort[1].Sp[6] = 1;
         f.Doc().CfgData.Passwort[1].Sp[7] = 0;
         f.Doc().CfgData.Passwort[3].Sp[6] = 1;
     },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("Paßw"), tx.Allg("MsgNoCfgLesen"))}; }},

    {"R28_JulK5WithoutReceiverDestination", 9, [](TMainForm& f) { f.Doc().CfgData.Geraet.GrpTyp = 1; },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Schnittst"), tx.Schnittst("MsgJulK5Error"))};
     }},
    {"R29_ReceiverOnLanSideThatIsOff", 9, [](TMainForm& f) { f.Doc().CfgData.IpReceiver.Opt1 = 1; },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Schnittst"), tx.CheckData("MsgJulK5IPNotAktiv"))};
     }},
    {"R29_ReceiverOnWanSideThatIsOff", 3,
     [](TMainForm& f) {
         f.Doc().CfgData.Geraet.GrpTyp = 3;
         Put(f.Doc().CfgData.IpReceiver.Name, "Empfaenger");
         f.Doc().CfgData.IpReceiver.Opt1 = 0;
         f.Doc().CfgData.WegIP.WanAktiv = 0;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Schnittst"), tx.CheckData("MsgJulK5IPNotAktiv"))};
     }},

    // Two receiving centres on the first path, PPP destination 1 unnamed: one finding.
    {"R30_PppoeWithoutPppDestination", 3,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.TcpFct = 1;
         DefineNsl(f, 1, 0);
         DefineNsl(f, 2, 0);
     },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("PPP"), tx.Allg("MsgNoPPPZiel"))}; }},

    // Device type 12 needs both PPP destinations named; the second is not.
    {"R30_PppoeType12NeedsBothPppDestinations", 12,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.TcpFct = 1;
         Put(f.Doc().CfgData.PppZiel[0].Name, "Provider");
         DefineNsl(f, 4, 0);
     },
     [](Texts& tx) { return std::vector<Expect>{E(tx.CheckData("PPP"), tx.Allg("MsgNoPPPZiel"))}; }},

    {"R31_PortFunction14WithoutPortOnCallRow", 1, [](TMainForm& f) { f.Doc().CfgData.Port[7].Fkt = 14; },
     [](Texts& tx) { return std::vector<Expect>{W(tx.CheckData("Remote"), tx.Allg("MsgPortbeiAnruf"))}; }},
    {"R31_PortOnCallRowWithoutPortFunction14", 4, [](TMainForm& f) { GsmRow(f, 1).Port = 1; },
     [](Texts& tx) { return std::vector<Expect>{W(tx.CheckData("Remote"), tx.Allg("MsgPortbeiAnruf"))}; }},

    {"R32_LinesBlockedBySmsDoNothing", 6, BlockLinesBySms,
     [](Texts& tx) {
         return std::vector<Expect>{
             W(tx.CheckData("Linie"), ReplaceFirst(tx.CheckData("MsgSperrLiError"), "%1", "5;9"))};
     }},

    {"R33_EspaWithoutReleaseLine", 6, FitEspa,
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Linie"), tx.CheckData("MsgFreigabeLiError"))};
     }},
    // Only the first release line is looked at; its slots all hold 255.
    {"R33_ReleaseLineWithoutDestination", 6,
     [](TMainForm& f) {
         FitEspa(f);
         f.Doc().CfgData.Linie[11].EspaFreigabe = 1;
         SetAllNslSlots(f, 11, 255);
         f.Doc().CfgData.Linie[20].EspaFreigabe = 1;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Linie"), tx.CheckData("MsgNoNSLDestByESPALine") + " 12")};
     }},

    // The record keeps an empty slot as 0 (defaults, reader and page all write 0), so a
    // release line whose slots all hold 0 reaches no receiving centre either.
    {"R33_ReleaseLineSlotsZero", 6,
     [](TMainForm& f) {
         FitEspa(f);
         f.Doc().CfgData.Linie[11].EspaFreigabe = 1;
         SetAllNslSlots(f, 11, 0);
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("Linie"), tx.CheckData("MsgNoNSLDestByESPALine") + " 12")};
     }},

    {"R34_SintonyWithoutTransparentDestinations", 6,
     [](TMainForm& f) {
         f.Doc().CfgData.Modul[3].Typ = 10;
         f.Doc().CfgData.Modul[3].Variante = 26;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("SintonyDest"), tx.Allg("MsgSintonyZieleError"))};
     }},

    // The reset event of set 2 goes to TELIM destination 2 in slots 1 and 4; slot 6 names no
    // destination.
    {"R35_TelimResetMessage", 6,
     [](TMainForm& f) {
         DefineNsl(f, 2, 0, 1);
         TCfgSysMeldNsl& s = f.Doc().CfgData.SysMeldNsl[1];
         s.Ein[7] = 1;
         s.Ziel[0] = 2, s.Ziel[3] = 2, s.Ziel[5] = 9;
     },
     [](Texts& tx) {
         const std::string m = tx.Allg("MsgTelimSysMError");
         return std::vector<Expect>{E(tx.CheckData("System"), m + "1"), E(tx.CheckData("System"), m + "4")};
     }},
    {"R35_TelimS1DeviceMessage", 6,
     [](TMainForm& f) {
         DefineNsl(f, 1, 0, 1);
         f.Doc().CfgData.SysMeldNsl[3].EinS1Dev = 1;
         f.Doc().CfgData.SysMeldNsl[3].Ziel[11] = 1;
     },
     [](Texts& tx) {
         return std::vector<Expect>{E(tx.CheckData("System"), tx.Allg("MsgTelimSysMError") + "12")};
     }},
};

class RuleTable : public ruletable::RuleTableTest {
protected:
    // Runs the check on the prepared record and compares the list and both flags; tx must be
    // the texts the expectations were built from, so that missing language entries are named.
    void CheckFindings(const std::string& name, TMainForm& f, const Texts& tx,
                       const std::vector<Expect>& want) {
        TData_Check& check = RunCheck(f);
        const std::vector<std::string> got = ListedLines(check);
        std::vector<ruletable::Finding> wantFindings;
        bool wantError = false, wantWarning = false;
        for (const Expect& x : want) {
            wantFindings.push_back({x.heading, x.message});
            (x.error ? wantError : wantWarning) = true;
        }
        std::string missing;
        for (const std::string& k : tx.Missing())
            missing += k + "; ";
        EXPECT_TRUE(missing.empty()) << name << ": the language file lacks " << missing;
        const std::vector<std::string> wantLines = AsLines(wantFindings);
        EXPECT_EQ(got, wantLines) << name << ": expected\n"
                                  << Describe(wantLines) << "listed\n"
                                  << Describe(got);
        EXPECT_EQ(check.ErrorFound, wantError) << name << ": ErrorFound";
        EXPECT_EQ(check.WarningFound, wantWarning) << name << ": WarningFound";
    }
    void CheckNothing(const std::string& name, TMainForm& f) { CheckFindings(name, f, TextsOf(f), {}); }
};

class EachRule : public RuleTable, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(EachRule, ListsExactlyItsFinding) {
    const RuleCase& c = GetParam();
    TMainForm& f = OpenFresh(c.devTyp);
    MakeClean(f);
    c.setup(f);
    Texts tx = TextsOf(f);
    const std::vector<Expect> want = c.expected(tx);
    CheckFindings(c.name, f, tx, want);
}

INSTANTIATE_TEST_SUITE_P(Rules, EachRule, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<RuleCase>& p) {
                             return std::string(p.param.name);
                         });

// Near misses: each sits on the quiet side of a rule's condition and lists nothing.
const RuleCase kQuiet[] = {
    {"R2_BothPathsOnAndOneReached", 1,
     [](TMainForm& f) {
         DefineNsl(f, 1, 1);
         RouteLineNsl(f, 0, 1);
     },
     nullptr},
    {"R2_VoiceLineWithoutAnnouncement", 8,
     [](TMainForm& f) {
         f.Doc().CfgData.WegISDN.Protokoll = 0;
         Put(f.Doc().CfgData.ZielVoice[0].Name, "Hausmeister");
         Put(f.Doc().CfgData.LinieVoice[3].Ansage, "-----");
         f.Doc().CfgData.LinieVoice[3].Ziel[0] = 1;
     },
     nullptr},
    // An SMS destination sent over the second path (sending way 1) is reached while that path is on.
    {"R2_SmsDestinationOnSecondPath", 4,
     [](TMainForm& f) {
         f.Doc().CfgData.WegPSTN.Aktiv = 0;
         Put(f.Doc().CfgData.ZielSms[2].Name, "Bereitschaft");
         f.Doc().CfgData.ZielSms[2].ServerCode = 1;
         f.Doc().CfgData.SysMeldSms[1].Ziel[0] = 3;
     },
     nullptr},
    {"R3_OwnAddressWithDhcp", 9,
     [](TMainForm& f) {
         OwnStaticAddress(f, 10, 0, 0, 5);
         f.Doc().CfgData.WegIP.DhcpIP = 1;
         f.Doc().CfgData.WegIP.SourcePort = 5000;
         Put(f.Doc().CfgData.ZielNsl[0].RufNr[1], "10.0.0.5:5000");
     },
     nullptr},
    // Names are not looked at: an undefined destination on the X.31 path is enough.
    // Interface record 6 answers whether or not it is marked in use.
    {"R6_UmtsFunctionOnRecord6", 11,
     [](TMainForm& f) {
         f.Doc().CfgData.SchnittstPort[0].Aktiv = 0;
         f.Doc().CfgData.SchnittstPort[6].Aktiv = 0;
         f.Doc().CfgData.SchnittstPort[6].Funktion = 11;
     },
     nullptr},
    {"R7_UndefinedDestinationOnX31", 0, [](TMainForm& f) { Put(f.Doc().CfgData.ZielNsl[0].Name, ""); },
     nullptr},
    {"R8_Line32ToTelim", 0,
     [](TMainForm& f) {
         f.Doc().CfgKunde.OptLiNr = 1;
         f.Doc().CfgData.ZielNsl[0].Typ = 1;
         RouteLineNsl(f, 31, 1);
     },
     nullptr},
    {"R8_LineNumberOptionOff", 0,
     [](TMainForm& f) {
         f.Doc().CfgData.ZielNsl[0].Typ = 1;
         RouteLineNsl(f, 40, 1);
     },
     nullptr},
    {"R9_SoAktivSkipsPinCheck", 1,
     [](TMainForm& f) {
         f.Ctx().SoAktiv = 1;
         Put(f.Doc().CfgData.WegGSM.Pin, "");
     },
     nullptr},
    {"R10_RoutineCallAnswersRemoteRequest", 1,
     [](TMainForm& f) {
         IsdnRow(f, 0).RRuf = 1;
         f.Doc().CfgData.RoutineSms[2].RRuf = 1;
     },
     nullptr},
    // The virtual-line check needs both the extension-bus word and the customer's option.
    {"R11_OnlyExtensionBusOn", 6,
     [](TMainForm& f) {
         f.Doc().CfgData.SchnittstAllg.LiBuendel = 1;
         for (int i : {0, 4}) {
             Put(f.Doc().CfgData.LinieSms[i].Txt, "Einbruch");
             f.Doc().CfgData.Linie[i].VirtLiNr = 3;
         }
         f.Doc().CfgData.Linie[4].Bereich = 2;
     },
     nullptr},
    {"R11_OnlyOptionOn", 6,
     [](TMainForm& f) {
         f.Doc().CfgKunde.OptBereich = 1;
         for (int i : {0, 4}) {
             Put(f.Doc().CfgData.LinieSms[i].Txt, "Einbruch");
             f.Doc().CfgData.Linie[i].VirtLiNr = 3;
         }
         f.Doc().CfgData.Linie[4].Bereich = 2;
     },
     nullptr},
    {"R12_UndefinedSmsDestination", 4, [](TMainForm& f) { f.Doc().CfgData.ZielSms[0].ServerCode = 2; },
     nullptr},
    {"R13_PppoeWithoutAddress", 9,
     [](TMainForm& f) {
         f.Doc().CfgData.WegIP.TcpFct = 1;
         f.Doc().CfgData.WegIP.DhcpIP = 0;
     },
     nullptr},
    {"R13_OutsideSubnetWithGateway", 9,
     [](TMainForm& f) {
         OwnStaticAddress(f, 192, 168, 1, 5);
         f.Doc().CfgData.WegIP.Gate1Adr[0] = 192, f.Doc().CfgData.WegIP.Gate1Adr[1] = 168;
         f.Doc().CfgData.WegIP.Gate1Adr[2] = 1, f.Doc().CfgData.WegIP.Gate1Adr[3] = 1;
         DefineNsl(f, 1, 0);
         Put(f.Doc().CfgData.ZielNsl[0].RufNr[0], "192.168.2.10:4000");
     },
     nullptr},
    {"R13_HostNameDestination", 9,
     [](TMainForm& f) {
         OwnStaticAddress(f, 192, 168, 1, 5);
         DefineNsl(f, 1, 0);
         Put(f.Doc().CfgData.ZielNsl[0].RufNr[0], "alarm.example:4000");
     },
     nullptr},
    {"R13_AllRemotePortsZero", 9, [](TMainForm& f) { f.Doc().CfgData.WegIP.TcpRPort = 0; }, nullptr},
    {"R18_Destination1OtherProtocol", 1,
     [](TMainForm& f) {
         IsdnRow(f, 0).Nsl = 1;
         DefineNsl(f, 1, 0, 0);
     },
     nullptr},
    {"R20_CentralServerGivesHelpdeskAccess", 6,
     [](TMainForm& f) {
         f.Doc().CfgKunde.FernzuOn = 1;
         f.Doc().CfgData.Port[0].HlpDsk = 1;
         f.Doc().CfgData.CentralServerZiel[2].Fernz = 1;
     },
     nullptr},
    {"R25_PollIntervalBelowIdleTime", 9,
     [](TMainForm& f) {
         DefineNsl(f, 1, 0);
         f.Doc().CfgData.ZielNsl[0].PollReqIntv = 29;
         f.Doc().CfgData.PppZiel[0].IdelTime = 30;
     },
     nullptr},
    {"R31_PortOnCallRowAndFunction14", 1,
     [](TMainForm& f) {
         IsdnRow(f, 3).Port = 1;
         f.Doc().CfgData.Port[7].Fkt = 14;
     },
     nullptr},
    {"R35_EventWordsClear", 6,
     [](TMainForm& f) {
         DefineNsl(f, 2, 0, 1);
         f.Doc().CfgData.SysMeldNsl[0].Ziel[0] = 2;
     },
     nullptr},
};

class QuietCase : public RuleTable, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(QuietCase, ListsNothing) {
    const RuleCase& c = GetParam();
    TMainForm& f = OpenFresh(c.devTyp);
    MakeClean(f);
    c.setup(f);
    CheckNothing(c.name, f);
}

INSTANTIATE_TEST_SUITE_P(NearMisses, QuietCase, ::testing::ValuesIn(kQuiet),
                         [](const ::testing::TestParamInfo<RuleCase>& p) {
                             return std::string(p.param.name);
                         });

// Every device type has a clean configuration: the new customer's record with the paths
// switched on and what MakeClean lists.
class CleanType : public RuleTable, public ::testing::WithParamInterface<int> {};

TEST_P(CleanType, ListsNothing) {
    const int t = GetParam();
    TMainForm& f = OpenFresh(t);
    MakeClean(f);
    CheckNothing("clean device type " + std::to_string(t), f);
}

INSTANTIATE_TEST_SUITE_P(DeviceTypes, CleanType, ::testing::Range(0, 13),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Type" + std::to_string(p.param);
                         });

// The path-redundancy message with a text that holds both placeholders: the placeholder of the
// path that is not meant is deleted, the other filled with that path's name. The list keeps its
// last comma.
struct PlaceholderCase {
    const char* name;
    int devTyp;
    Setup setup;
    const char* area;    // heading key, also the area named in the message
    const char* channel; // PageCtrl key
    const char* list;
    int which;        // reported list: 2 names the second path, 1 and 3 the first
    const char* path; // language key of the path name the message must carry
};

std::ostream& operator<<(std::ostream& os, const PlaceholderCase& c) {
    return os << c.name;
}

const PlaceholderCase kPlaceholders[] = {
    {"SecondPathOffNamesSecondPath", 1,
     [](TMainForm& f) {
         f.Doc().CfgData.WegGSM.Aktiv = 0;
         DefineNsl(f, 1, 1);
         for (int line : {2, 16, 41})
             RouteLineNsl(f, line, 1);
     },
     "Linie", "PageCtrlNsl", "3,17,42,", 2, "JQTYP_GSM"},
    {"FirstPathOffNamesFirstPath", 1,
     [](TMainForm& f) {
         f.Doc().CfgData.WegISDN.Protokoll = 0;
         DefineNsl(f, 2, 0);
         RouteLineNsl(f, 6, 2);
     },
     "Linie", "PageCtrlNsl", "7,", 1, "JQTYP_ISDN"},
    {"ThirdWordOffNamesFirstPath", 3,
     [](TMainForm& f) {
         f.Doc().CfgData.Geraet.DevSubTyp = 5;
         f.Doc().CfgData.WegIP.LanFunction = 0;
         DefineNsl(f, 1, 1);
         f.Doc().CfgData.RoutineNsl[2].Ziel[7] = 1;
     },
     "Routine", "PageCtrlNsl", "3,", 3, "JQTYP_IP"},
};

class PathNames : public RuleTable, public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(PathNames, OnlyTheMeantPathIsNamed) {
    const PlaceholderCase& c = GetParam();
    TMainForm& f = OpenFresh(c.devTyp, {{"Allg", "MsgNoWayOnlyOneDest", "Reached only over %1 %2"}});
    MakeClean(f);
    c.setup(f);
    Texts tx = TextsOf(f);
    const std::string name = tx.Get("MainForm", c.path);
    const std::string body = c.which == 2 ? "Reached only over  " + name : "Reached only over " + name + " ";
    CheckFindings(c.name, f, tx,
                  {W(tx.CheckData(c.area) + " " + tx.Page(c.channel),
                     body + " " + tx.CheckData(c.area) + ": " + c.list)});
}

INSTANTIATE_TEST_SUITE_P(OneWayMessage, PathNames, ::testing::ValuesIn(kPlaceholders),
                         [](const ::testing::TestParamInfo<PlaceholderCase>& p) {
                             return std::string(p.param.name);
                         });

// The blocked-lines message puts the list where its text holds "%1": lines 5 and 9, each once.
TEST_F(RuleTable, BlockedLinesListFillsThePlaceholder) {
    TMainForm& f = OpenFresh(6, {{"CheckData", "MsgSperrLiError", "Lines %1 do nothing"}});
    MakeClean(f);
    BlockLinesBySms(f);
    Texts tx = TextsOf(f);
    CheckFindings("R32 list", f, tx, {W(tx.CheckData("Linie"), "Lines 5;9 do nothing")});
}

// An error must not hide behind a warning: the ESPA release-line rule runs after any earlier
// warning, while the blocked-lines warning keeps its gate.
struct GateCase {
    const char* name;
    Setup earlierWarning;
    Expect (*warning)(Texts&);
};

std::ostream& operator<<(std::ostream& os, const GateCase& c) {
    return os << c.name;
}

const GateCase kGates[] = {
    {"AfterMissingPin", [](TMainForm& f) { Put(f.Doc().CfgData.WegGSM.Pin, ""); },
     [](Texts& tx) { return W(tx.CheckData("Wege") + " (GSM)", tx.Allg("MsgGSMPin")); }},
    {"AfterPortOnCall", [](TMainForm& f) { f.Doc().CfgData.Port[7].Fkt = 14; },
     [](Texts& tx) { return W(tx.CheckData("Remote"), tx.Allg("MsgPortbeiAnruf")); }},
    {"AfterPathRedundancy",
     [](TMainForm& f) {
         f.Doc().CfgData.WegGSM.Aktiv = 0;
         DefineNsl(f, 1, 1);
         for (int line : {2, 16, 41})
             RouteLineNsl(f, line, 1);
     },
     [](Texts& tx) {
         return W(tx.CheckData("Linie") + " " + tx.Page("PageCtrlNsl"),
                  OneWayMessage(tx, "Linie", "3,17,42,", 2, 1));
     }},
};

class AfterWarning : public RuleTable, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AfterWarning, EspaReleaseLineErrorIsStillListed) {
    const GateCase& c = GetParam();
    TMainForm& f = OpenFresh(1);
    MakeClean(f);
    c.earlierWarning(f);
    FitEspa(f);
    Texts tx = TextsOf(f);
    const Expect warning = c.warning(tx);
    CheckFindings(std::string("R33 ") + c.name, f, tx,
                  {warning, E(tx.CheckData("Linie"), tx.CheckData("MsgFreigabeLiError"))});
}

TEST_P(AfterWarning, EspaReleaseLineWithoutDestinationIsStillListed) {
    const GateCase& c = GetParam();
    TMainForm& f = OpenFresh(1);
    MakeClean(f);
    c.earlierWarning(f);
    FitEspa(f);
    f.Doc().CfgData.Linie[0].EspaFreigabe = 1;
    SetAllNslSlots(f, 0, 255);
    Texts tx = TextsOf(f);
    const Expect warning = c.warning(tx);
    CheckFindings(std::string("R33 ") + c.name, f, tx,
                  {warning, E(tx.CheckData("Linie"), tx.CheckData("MsgNoNSLDestByESPALine") + " 1")});
}

TEST_P(AfterWarning, BlockedLinesWarningStaysQuiet) {
    const GateCase& c = GetParam();
    TMainForm& f = OpenFresh(1);
    MakeClean(f);
    c.earlierWarning(f);
    BlockLinesBySms(f);
    Texts tx = TextsOf(f);
    const Expect warning = c.warning(tx);
    CheckFindings(std::string("R32 ") + c.name, f, tx, {warning});
}

INSTANTIATE_TEST_SUITE_P(Gates, AfterWarning, ::testing::ValuesIn(kGates),
                         [](const ::testing::TestParamInfo<GateCase>& p) {
                             return std::string(p.param.name);
                         });

// Several faults at once are listed in the fixed order of the rules, each with its own kind,
// and a path that is off does not stop the later rules.
TEST_F(RuleTable, FindingsFollowTheOrderOfTheRules) {
    TMainForm& f = OpenFresh(1);
    MakeClean(f);
    f.Doc().CfgData.Modul[3].Typ = 10; // R34
    f.Doc().CfgData.Modul[3].Variante = 26;
    f.Doc().CfgData.Port[7].Fkt = 14;      // R31
    f.Doc().CfgData.Passwort[3].Sp[6] = 1; // R27
    IsdnRow(f, 5).RRuf = 1;          // R10
    Put(f.Doc().CfgData.WegGSM.Pin, ""); // R9
    f.Doc().CfgKunde.UseSms = 1;         // R4
    DefineNsl(f, 2, 0, 1);           // R35
    f.Doc().CfgData.SysMeldNsl[0].Ein[7] = 1;
    f.Doc().CfgData.SysMeldNsl[0].Ziel[2] = 2;
    Texts tx = TextsOf(f);
    CheckFindings("order", f, tx,
                  {E(tx.CheckData("Wege"), tx.Allg("MsgSmsServError")),
                   W(tx.CheckData("Wege") + " (GSM)", tx.Allg("MsgGSMPin")),
                   W(tx.CheckData("Remote"), tx.Allg("MsgRemoteRoutine")),
                   E(tx.CheckData("Paßw"), tx.Allg("MsgNoCfgLesen")),
                   W(tx.CheckData("Remote"), tx.Allg("MsgPortbeiAnruf")),
                   E(tx.CheckData("SintonyDest"), tx.Allg("MsgSintonyZieleError")),
                   E(tx.CheckData("System"), tx.Allg("MsgTelimSysMError") + "3")});
}

TEST_F(RuleTable, NoActivePathStillRunsTheLaterRules) {
    TMainForm& f = OpenFresh(6);
    MakeClean(f);
    f.Doc().CfgData.WegPSTN.Aktiv = 0;
    DefineNsl(f, 1, 0);
    RouteLineNsl(f, 0, 1); // would be a path-redundancy finding, but R1 stands for it
    f.Doc().CfgData.Modul[0].Typ = 10;
    f.Doc().CfgData.Modul[0].Variante = 26;
    Texts tx = TextsOf(f);
    CheckFindings("R1 then R34", f, tx,
                  {E(tx.CheckData("Wege"), tx.Allg("MsgNoWayActiv")),
                   E(tx.CheckData("SintonyDest"), tx.Allg("MsgSintonyZieleError"))});
}

} // namespace
