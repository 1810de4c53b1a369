#include "RuleTableFixtures.h"

#include "rtl/Dialogs.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace ruletable {

namespace {

// Path type numbers (1 ISDN, 2 GSM, 3 IP, 4 X.31, 5 PSTN, 6 GPRS, 7 UMTS, 255 none) of the
// first and second path of each device type, written down here on their own so that the
// fixtures do not lean on the program's table.
constexpr int kPaths[13][2] = {{1, 4}, {1, 2}, {1, 3},   {3, 2},   {5, 2}, {5, 3}, {5, 255},
                               {3, 6}, {1, 6}, {3, 255}, {2, 255}, {7, 2}, {7, 6}};

// Item of the dialog's device-type list for each device type (the list shows them in the
// order 0, 1, 2, 8, 9, 3, 7, 6, 4, 5, 10, 11, 12).
constexpr int kTypeItem[13] = {0, 1, 2, 5, 8, 9, 7, 6, 3, 4, 10, 11, 12};

const char* const kAnsageKeys[16] = {"AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",
                                     "AnsIDX_EvtAck",  "AnsIDX_Code",  "AnsIDX_CR",      "AnsIDX_Back",
                                     "AnsIDX_Error",   "AnsIDX_Open",  "AnsIDX_Close",   "AnsIDX_FS_Schalt",
                                     "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};

bool HasPath(std::uint32_t devTyp, int wegTypNr) {
    return devTyp < 13 && (kPaths[devTyp][0] == wegTypNr || kPaths[devTyp][1] == wegTypNr);
}

void ChooseOperatorWhenRequired(std::uint32_t mode, std::uint32_t& code) {
    if ((mode == 1 || mode == 2) && code == 0) code = 26201;
}

} // namespace

void RouteLineNsl(TMainForm& f, int index, std::uint32_t dest) {
    f.Doc().CfgData.LinieNsl[index].Code = 0x10;
    f.Doc().CfgData.LinieNsl[index].Ziel[0] = dest;
}

void DefineNsl(TMainForm& f, int number, std::uint32_t weg, std::uint32_t protokoll) {
    TCfgZielNsl& z = f.Doc().CfgData.ZielNsl[number - 1];
    Put(z.Name, ("Zentrale " + std::to_string(number)).c_str());
    z.Weg = weg;
    z.Typ = protokoll;
}

// A new customer's record lists "no transmission path active" for most device types, because
// it leaves the paths off. A clean configuration of the type therefore gets:
// - every path of the device type switched on (ISDN protocol 1 where it is 0, the PSTN, X.31,
//   GSM/GPRS and UMTS activation words 1, the IP path's WAN side 1): no path-off finding, and
//   with every path on no source can depend only on a path that is off;
// - for an X.31 path, NSL destination 1 defined on the X.31 path (path word 1, 2 in device
//   variant 5): an X.31 path nobody uses is an error;
// - for a GSM/GPRS or UMTS path a SIM PIN, and an operator where the selection mode asks for
//   one (modes 1 and 2): a missing PIN is a warning, a missing operator an error;
// - for a UMTS path, interface record 0 in use with slot function 11 (the UMTS interface): a
//   UMTS path without it is a warning.
// The IP types keep the DHCP address of the fresh record, so the own-address rules do not
// apply; the SMS channel stays off, so no SMS server number is needed.
void MakeClean(TMainForm& f) {
    TCfgData& d = f.Doc().CfgData;
    const std::uint32_t t = d.Geraet.DevTyp;
    if (HasPath(t, 1) && d.WegISDN.Protokoll == 0) d.WegISDN.Protokoll = 1;
    if (HasPath(t, 5)) d.WegPSTN.Aktiv = 1;
    if (HasPath(t, 3)) d.WegIP.WanAktiv = 1;
    if (HasPath(t, 4)) {
        d.WegX31.Aktiv = 1;
        DefineNsl(f, 1, d.Geraet.DevSubTyp == 5 ? 2 : 1);
    }
    if (HasPath(t, 2) || HasPath(t, 6)) {
        d.WegGSM.Aktiv = 1;
        Put(d.WegGSM.Pin, "1234");
        std::uint32_t code = d.WegGSM.OpCode;
        ChooseOperatorWhenRequired(d.WegGSM.OpMode, code);
        d.WegGSM.OpCode = code;
    }
    if (HasPath(t, 7)) {
        d.WegUMTS.Aktiv = 1;
        Put(d.WegUMTS.Pin, "4321");
        std::uint32_t code = d.WegUMTS.OpCode;
        ChooseOperatorWhenRequired(d.WegUMTS.OpMode, code);
        d.WegUMTS.OpCode = code;
        d.SchnittstPort[0].Aktiv = 1;
        d.SchnittstPort[0].Funktion = 11;
    }
}

Texts::Texts(const std::string& languageFile) : ini_(languageFile) {}

std::string Texts::Get(const char* section, const char* key) {
    if (!ini_.ValueExists(section, key)) missing_.insert(std::string("[") + section + "] " + key);
    return ini_.ReadString(section, key, "**");
}

std::string Texts::PathName(int wegTypNr) {
    static const char* const keys[8] = {"",          "JQTYP_ISDN", "JQTYP_GSM",  "JQTYP_IP",
                                        "JQTYP_X31", "JQTYP_PSTN", "JQTYP_GPRS", "JQTYP_UMTS"};
    if (wegTypNr < 1 || wegTypNr > 7) return "----";
    return Get("MainForm", keys[wegTypNr]);
}

std::string Texts::FillPathNames(std::string text, int devTyp) {
    const std::string first = PathName(kPaths[devTyp][0]);
    const std::string second = PathName(kPaths[devTyp][1]);
    text = ReplaceFirst(text, "%1", first);
    return ReplaceFirst(text, "%2", second);
}

std::string ReplaceFirst(std::string text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

std::string DeleteFirst(std::string text, const std::string& placeholder) {
    return ReplaceFirst(std::move(text), placeholder, "");
}

TMainForm& RuleTableTest::OpenFresh(int devTyp, const std::vector<LangOverride>& overrides) {
    TMainForm& f = Start();
    EXPECT_FALSE(f.Exited);
    if (!overrides.empty()) {
        rtl::TIniFile lang(rtl::ToFsPath(f.LanguageFileName()));
        for (const LangOverride& o : overrides)
            EXPECT_TRUE(lang.WriteString(o.section, o.key, o.value)) << o.section << " " << o.key;
    }
    f.Show();
    EXPECT_FALSE(f.Exited);
    {
        // The standard announcements, so the fresh record finds them without a message.
        rtl::TIniFile settings(rtl::ToFsPath(f.SettingsFileName()));
        for (int i = 0; i < 16; ++i)
            settings.WriteString("G_Ansagen", kAnsageKeys[i], "G_Std" + std::to_string(i + 1));
    }
    const rtl::TIniFile lang(rtl::ToFsPath(f.LanguageFileName()));
    // Device types 11 and 12 ask whether the UMTS device is to be an IP device: No keeps the type.
    if (devTyp >= 11) dialogs.ExpectBox(lang.ReadString("FormKndNeu", "MsgUMTSoverZOQ", "**"), rtl::IDNO);
    {
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(&f));
        dlg->CBoxType->UserSelect(kTypeItem[devTyp]);
        dlg->ButtonKndOK->UserClick();
        loop.RunUntilIdle();
    }
    const std::uint32_t made = f.Doc().CfgData.Geraet.DevTyp;
    EXPECT_EQ(made, static_cast<std::uint32_t>(devTyp)) << "the new-customer dialog made another device type";
    f.TreeView->SetVisible(true);
    return f;
}

TData_Check& RuleTableTest::RunCheck(TMainForm& f) {
    // Owned by the main window, as the callers create it.
    return *new TData_Check(&f, f.DataCheckHost());
}

std::vector<std::string> RuleTableTest::ListedLines(const TData_Check& check) {
    return check.REditDataCh->Lines().ToVector();
}

std::vector<std::string> RuleTableTest::AsLines(const std::vector<Finding>& findings) {
    std::vector<std::string> out;
    for (const Finding& x : findings) {
        out.push_back(x.heading);
        std::size_t from = 0;
        for (;;) {
            const std::size_t lf = x.message.find('\n', from);
            std::string line =
                x.message.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
            if (lf == std::string::npos) break;
            from = lf + 1;
        }
    }
    return out;
}

std::string RuleTableTest::Describe(const std::vector<std::string>& lines) {
    if (lines.empty()) return "  (nothing)\n";
    std::ostringstream os;
    for (const std::string& line : lines)
        os << "  | " << line << "\n";
    return os.str();
}

Texts RuleTableTest::TextsOf(TMainForm& f) {
    return Texts(rtl::ToFsPath(f.LanguageFileName()));
}

} // namespace ruletable
