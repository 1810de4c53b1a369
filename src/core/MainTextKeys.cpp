/*
 * Defines four constant key tables without any logic: a caller picks an entry by number, and the
 * position in the initializer is that number. Including the header gives these const arrays
 * external linkage; a const array at namespace scope is otherwise private to its source file, and
 * other files could not link to it. The sizes stand in both places and must change together, or
 * the definition does not compile. Two message keys contain an ß, whose bytes depend on this
 * file's encoding, so saving it in another one can change those keys.
 */
#include "core/MainTextKeys.h"

namespace mainform_keys {

// A key added or removed in the middle renumbers the ones after it, so a new key belongs at the
// end, with the bound raised here and in the header. The decade comments help to count:
// "MsgKonfigTestOk" is the fourth key from 100 on, so its index is 103. A lost comma still
// compiles, because neighbouring literals join into one key; later keys then move down by one and
// entry 154 becomes a null pointer. The empty string at 51 holds its place for the same reason:
// without it "MsgPwdChange" would slide from 52 to 51.
const char* const kMsgAllg[155] = {
    "MsgMainFileSpeichern", "MsgPcmDateiOK", "MsgKonvertError", "MsgSprachDatError", "MsgHilfe", "MsgNoFile",
    "MsgAktionTxt", "MsgDestError", "MsgIpError", "MsgDeviceID",
    // 10
    "MsgRufNr", "MsgDoppelteNamen", "MsgIPAdrError", "MsgIPSubNError", "MsgIPGatewError", "MsgSmsServError",
    "MsgIpErrorDatF", "MsgIPPortError", "MsgGSMPin", "MsgAnzLine",
    // 20
    "MsgSysMeld", "MsgRoutineMld", "MsgFernOnlyAtn", "MsgFernSameAtln", "MsgSystemNslUsed", "MsgKonfigError",
    "MsgBgNotAllow", "MsgIPNr", "MsgNoVoiceSelect", "MsgNoX31Dest",
    // 30
    "MsgTelimZiel32", "MsgSysMeldLiError", "MsgFernSameGsmNr", "MsgFernOnlyGsmNr", "MsgFernSameTcpAdr",
    "MsgFernOnlyTcpAdr", "MsgTelimID6st", "MsgRRufError", "MsgRRufFlagDel", "MsgTelimVirtLiError",
    // 40
    "MsgTelimSysMError", "MsgPWDWriteCfg", "MsgGSMS1", "MsgRoutMin", "MsgNoKeyFile", "MsgKeyError",
    "MsgCfgCsv", "MsgQIJErrorr", "MsgTypCSVError", "MsgCSVNichtgeladen",
    // 50; index 51 reads nothing
    "MsgCSVgeladen", "", "MsgPwdChange", "MsgPwdError", "MsgFileOpenError", "MsgTC_Error", "MsgStructError",
    "MsgVerbTime", "MsgLineDel", "MsgWegGSMModemError",
    // 60
    "MsgSystemGSMError", "MsgIpCfgError", "MsgIpSubError", "MsgQIJZielError", "MsgZieleIpGateError",
    "MsgNtpIntvError", "MsgZeitBisStoeMax", "MsgNoHelpFile", "MsgUpdate", "MsgVirtLiError",
    // 70
    "MsgAnsError", "MsgAuslError", "MsgMeldgError", "MsgVirtBereich", "MsgVirtBereich1", "MsgVirtBereich2",
    "MsgVirtBereich3", "MsgVirtJuv", "MsgServerChange", "MsgPortError",
    // 80
    "MsgX31ChanError", "MsgRoutineVorl", "MsgNoGsmProvider", "MsgGPRS_APNError", "MsgNoLiText",
    "MsgBereichError", "MsgAnzDestAltRoutine", "MsgNoSmsFmtDatei", "MsgNoMeldVirtLi", "MsgNoEventBySU",
    // 90
    "MsgRemPortError", "MsgLiIndexDefault", "MsgLiNrRoutineError", "MsgLiNrSysMldgError", "MsgLiNrLinieError",
    "MsgTelimWegSt", "MsgTelimSpgSt", "MsgRemoteRoutine", "MsgSonderIPAdrError", "MsgMehrfachLiNr",
    // 100
    "MsgNslSchaltError", "MsgMentalLockError", "MsgPortBereichError", "MsgKonfigTestOk",
    "MsgRoutine2WegBereich", "MsgPPPEinwKnotenError", "MsgPPPUserPwdError", "MsgPPPVerbindungError",
    "MsgIpFktError", "MsgCharError",
    // 110
    "MsgPwdOptionError", "MsgUnKnownTypError", "MsgKndSemikError", "MsgIpNichtAbschaltbar",
    "MsgLi7MehrfachMitJuv", "MsgDtmfSchaltError", "MsgHelpdeskSchaltError", "MsgDtmfPaßwError",
    "MsgHlpDskPaßwError", "MsgSystemSmsUsed",
    // 120
    "MsgSystemVoiceUsed", "MsgNoPPPZiel", "MsgVPNError", "MsgVPNNetzError", "MsgVPNNetzSubNError",
    "MsgLiOhneZielkonfiguriert", "MsgPollTimeFehler", "MsgBgNotAllowS1", "MsgNoWayActiv", "MsgCfgIsStored",
    // 130
    "MsgNslSchalten", "MsgMainFileSpeichern1", "MsgNoWayOnlyOneDest", "MsgMainFileSpeichern2",
    "MsgNoPPPZielVideo", "MsgStoerKOZD", "MsgNoCfgLesen", "MsgIPSourceError", "MsgHostPortError",
    "MsgKWZLost",
    // 140
    "MsgKYZ_ISJQIJQA", "MsgKYZ_NoHaq", "MsgKYZ_NeedHaq", "MsgSCCardKeyLost", "MsgEMailError",
    "MsgNoSysMeldByWart", "MsgPortbeiAnruf", "MsgIpSourcePortZielError", "MsgSprachUmschNotPossible",
    "MsgJulK5Grp",
    // 150
    "MsgGMAOhneLi", "MsgEMailServerError", "MsgSystemEMailUsed", "MsgSintonyZieleError",
    "MsgAbSchaltLineOhneSULinie"};

// Entries 7, 8 and 12 are the ones with GPRS in the key, and core/MobilePath.cpp tests
// Geraet.DevTyp for the same three numbers, so reordering this table would part the names from
// that logic.
const char* const kDevTyp[13] = {"JQTYP_ISDN",     "JQTYP_ISDNGSM", "JQTYP_ISDNTCP", "JQTYP_IPGSM",
                                 "JQTYP_PSTNGSM",  "JQTYP_PSTNIP",  "JQTYP_PSTN",    "JQTYP_IPGPRS",
                                 "JQTYP_ISDNGPRS", "JQTYP_IP",      "JQTYP_GSM",     "JQTYP_UMTSGSM",
                                 "JQTYP_UMTSGPRS"};

// A plain array checks no bounds, so a number taken from a record has to be known to lie in 0 to 5
// before it is used as an index here.
const char* const kIpTyp[6] = {"IPTYP_NO",  "IPTYP_INTRANET", "IPTYP_SECURE",
                               "IPTYP_QIJ", "IPTYP_VID",      "IPTYP_DIP"};

// Each key starts with its own index in decimal, which makes a misplaced entry visible:
// "13_System" has to be the fourteenth string. The number is part of the key, so moving a node
// means renaming it too, and a key inserted in the middle breaks the match for those behind it.
const char* const kTreeNode[51] = {"0_Leer",
                                   "1_ISDN",
                                   "2_GSM",
                                   "3_X31",
                                   "4_ISDNGPRS",
                                   "5_TCP",
                                   "6_IPGSM",
                                   "7_IPGPRS",
                                   "8_ANALOG",
                                   "9_ANALOGGSM",
                                   "10_ANALOGIP",
                                   "11_GPRS",
                                   "12_UMTS",
                                   "13_System",
                                   "14_PPP",
                                   "15_Weg",
                                   "16_Ziele",
                                   "17_Knd",
                                   "18_SysMeld",
                                   "19_Routine",
                                   "20_StoerRufKOZD",
                                   "21_Pwd",
                                   "22_FernZu",
                                   "23_Linien",
                                   "24_Port",
                                   "25_JVY",
                                   "26_JIV",
                                   "27_JUV",
                                   "28_JIQ3",
                                   "29_JIQ3EM",
                                   "30_JOQ1",
                                   "31_JOQ3",
                                   "32_GMAT",
                                   "33_GMAABI",
                                   "34_VIRTDEV",
                                   "35_GMA3216",
                                   "36_GMAABIEINZEL",
                                   "37_JIV_JAV",
                                   "38_GMAVDS",
                                   "39_JEZ",
                                   "40_KZV",
                                   "41_IO_PORTS",
                                   "42_System_Schnittst",
                                   "43_JUQ",
                                   "44_JYPORT",
                                   "45_JIZ",
                                   "46_JEQ",
                                   "47_JEQ_EM",
                                   "48_GMASECONET",
                                   "49_GMACM2031",
                                   "50_GMA_TranspZiele"};

} // namespace mainform_keys
