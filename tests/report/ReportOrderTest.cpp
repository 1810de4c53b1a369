// The report as a whole: its blocks in their order, a damaged record, and the report in a second
// language.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/fixtures/FullConfig.h"
#include "rtl/Cp1252.h"
#include "support/Golden.h"

#include <cstring>
#include <random>

namespace reporttest {
namespace {

/// The texts of the heading lines (40 dashes, the text, dashes) and of the direct headings.
Lines Titles(const Lines& lines) {
    Lines out;
    for (const std::string& l : lines) {
        if (l.rfind(std::string(30, '-'), 0) != 0 && l.find(std::string(62, '-')) == std::string::npos)
            continue;
        std::string t = l;
        t.erase(0, t.find_first_not_of('-'));
        t.erase(t.find_last_not_of('-') + 1);
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        if (t != "End") out.push_back(t);
    }
    return out;
}

class ReportOrder : public ReportTest {
protected:
    void SetUp() override { UseShippedTexts(); }
};

TEST_F(ReportOrder, BlocksStandInTheirOrder) {
    kzvVisible = true;
    reportfx::FillFullConfig(doc, 3);
    EXPECT_EQ(
        Titles(Report()),
        (Lines{"General", "Announcements", "Customer", "Single detectors", "General system settings",
               "Interfaces", "Extended configuration", "PPP destinations", "Path GSM", "Path IP", "DSL modem",
               "Internal IP network", "Port forwarding", "DHCP server", "Path External unit  UMTS/GPRS",
               "IP receiver", "Panel-transparent destinations", "Destinations receiving centres",
               "Destinations SMS", "Destinations voice", "Destinations e-mail", "E-mail server accounts",
               "System messages receiving centres", "System messages SMS", "System messages voice",
               "System messages e-mail", "Routine calls receiving centres",
               "Fault routine when path IP fails", "Fault calls", "Routine calls SMS", "Routine calls voice",
               "Routine calls e-mail", "Passwords", "Remote access", "IP receiver event groups",
               "Central server", "Lines General", "Lines receiving centres", "Lines functions", "Lines SMS",
               "Lines voice", "Lines e-mail", "Summary fault port/Acknowledge port",
               // A port without a row of its own between two groups
               // heads the next group anew.
               "Output ports", "Output ports"}));
    // The alarm box between the paths and the DSL modem, and without the event and remote-access
    // blocks; the panel IP destinations in place of the receiver, with the ports' triggers; the
    // second WAN after the paths.
    alarmBox = true;
    reportfx::FillFullConfig(doc, 7);
    data.Geraet.DevSubTyp = 5;
    EXPECT_EQ(Titles(Report()), (Lines{"General",
                                       "Announcements",
                                       "Customer",
                                       "Single detectors",
                                       "PPP destinations",
                                       "Path GPRS",
                                       "Path IP1",
                                       "Alarm box",
                                       "DSL modem",
                                       "Path IP2",
                                       "Port forwarding",
                                       "DHCP server",
                                       "Path External unit  UMTS/GPRS",
                                       "Panel IP destinations",
                                       "Destinations receiving centres",
                                       "Destinations SMS",
                                       "Destinations voice",
                                       "Destinations e-mail",
                                       "E-mail server accounts",
                                       "Passwords",
                                       "Central server",
                                       "Port triggers",
                                       "Output ports",
                                       "Output ports"}));
}

TEST_F(ReportOrder, ADamagedRecordGivesWhatItCanAndNothingBeyondIt) {
    kzvVisible = kzvGma = true;
    alarmBox = true;
    // Every byte set: no text ends inside its field, every number is out of its range.
    std::memset(&data, 0xFF, sizeof data);
    std::memset(&kunde, 0xFF, sizeof kunde);
    for (TModulRange& range : doc.ModulRange)
        range = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    Lines lines = Report();
    EXPECT_GT(lines.size(), 50u);
    // A text without its terminator is the whole field, and no more.
    EXPECT_TRUE(Has(Value("City", std::string(51, '\xFF'))));
    EXPECT_TRUE(Has(Value("Account name", std::string(31, '\xFF'))));
    for (const std::string& l : lines)
        if (l.rfind(std::string(40, '-'), 0) == 0) {
            EXPECT_EQ(l.size(), 102u);
        }
    // Random records, and their texts in the window's UTF-8, which the file gives back whole.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        auto* bytes = reinterpret_cast<unsigned char*>(&data);
        for (std::size_t i = 0; i < sizeof data; ++i)
            bytes[i] = static_cast<unsigned char>(random() % 4 == 0 ? random() : random() % 3);
        data.Geraet.DevTyp = static_cast<std::uint32_t>(random() % 15);
        lines = Report();
        for (const std::string& l : lines)
            ASSERT_EQ(rtl::Utf8ToCp1252(rtl::Cp1252ToUtf8(l)), l);
    }
}

TEST_F(ReportOrder, ASecondLanguage) {
    // German texts over the English ones: the report takes every text from the language file in
    // use, and cuts the longer labels in characters of code page 1252.
    texts.Merge(R"([Report]
CfgAnsicht=Konfigurationsansicht
Allgemeines=Allgemein
KndName=Konfiguration
UserName=Benutzer der letzten Übertragung
JqTyp=Gerätetyp
CfgAnsagen=Ansagen
StrJa=ja
StrNein=nein
TxtBlockEnde=Ende
[Kunde]
LabelKunde=Kunde
LabelKndName=Kundenname
LabelFirma=Firma
LabelStrasse=Straße
LabelOrt=Ort
LabelFernzu=Fernzugang
LabelMemo=Bemerkung
[FrameSystem]
LabelSystem=Allgemeine Systemeinstellungen
LabelMeldung=Meldung über
CBoxMeldungNsl=Notruf- und Serviceleitstelle (NSL)
LabelUeberTragung=Übertragung
UeberTrgfortl=Fortlaufende Nummerierung über alle Geräte
LabelDelayStart=Startverzögerung
LabelZielWWCnt=Zielwahlwiederholungen für Sprachmeldungen
[PPP]
LabelPPP=PPP-Ziele
VbGehend=Gehend
LabelZielName=Zielname
ChBoxPermanet=Dauerverbindung
[FrameWeg]
WegCfg="Übertragungsweg "
LabelProtok=D-Kanal-Protokoll
Proto_BUS=Mehrgeräteanschluss
LabelSMSServAbs=Absendernummer für SMS-Dienste
[FormDSLModem]
FormName=DSL-Modem
LabelModemTyp=Modemtyp
ModemTypDatus=Externes DSL-Modem
)");
    kzvVisible = true;
    reportfx::FillFullConfig(doc, 2);
    Lines lines = Report();
    std::string bytes;
    for (const std::string& l : lines)
        bytes += l + "\r\n";
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "full-type-2-german", bytes);
    const auto cp = [](const char* utf8) { return rtl::Utf8ToCp1252(utf8); };
    EXPECT_EQ(lines[0], cp("Konfigurationsansicht : 01.02.2024 / 10:20:30"));
    EXPECT_EQ(lines[3], cp("Benutzer der letzten Über : Techniker"));
    EXPECT_TRUE(Has(Value("Notruf- und Serviceleitstelle (NSL)", "ja  Dial attempts  3", 45)));
    EXPECT_TRUE(Has(Value(cp("Zielwahlwiederholungen für Sprachmeldungen"), "2", 45)));
    EXPECT_TRUE(Has(Heading(cp("Übertragungsweg ISDN"))));
    EXPECT_TRUE(Has(Value(cp("Absendernummer für SMS-Dienste"), "0193010", 40)));
}

} // namespace
} // namespace reporttest
