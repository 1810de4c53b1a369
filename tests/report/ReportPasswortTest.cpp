// The passwords block and the IP receiver's event groups; the password table's columns titled as
// the passwords page's in the shipped languages; and that no stored password, key or PIN of a
// full configuration reaches the report's text.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/fixtures/FullConfig.h"
#include "rtl/Cp1252.h"
#include "support/ShortenedTitle.h"

#include <algorithm>
#include <cstring>

namespace reporttest {
namespace {

// Checks the password table and the event groups against short made-up titles, then the table's
// titles against the shipped language files, and at last that stored secrets stay out of the whole
// report. Head and Row build the expected table from fixed column widths, and the tests cut the
// report's lines at the same widths, so a changed column has to be changed in each of these
// places. SetUp's titles are short enough to stand uncut; the tests on shipped texts load those
// over or instead of them. Secrets reads back from the record what the last test stored there and
// then searches for.
class ReportPasswort : public ReportTest {
protected:
    void SetUp() override {
        texts.Merge(
            "[Report]\nPasswoerter=Passwords\nPassText=Pwd\nLSp1=R1\nLSp2=R2\nLSp3=R3\nLSp4=R4\n"
            "LSp5=R5\nLSp6=R6\nLSp7=R7\nLSp8=R8\nLSp9=R9\nLSp10=R10\nLSp11=R11\nLSp12=R12\n"
            "LSp12a=R12a\nLSp12b=R12b\nLSp12c=R12c\nLSp13=R13\nLSp14=R14\n"
            "[Passwort]\nLabelRetry=Retries\nLabelLockTime=Lock\n"
            "[WartungsPara]\nLabelTimeMax=Max\nLabelTimeLead=Lead\nLabelTimeEnlarge=More\n"
            "[JulK5Evt]\nLabelAllg=Event groups\nLabelGrpName=Group\nChBoxOpt1=Option\nLabelStates=States\n");
        // State 7 is left without a text on purpose: the event group test expects "**" in its
        // place.
        for (int s = 0; s < 32; ++s)
            if (s != 7)
                texts.Merge("[JulK5Evt]\nState" + std::to_string(s) + "=S" + std::to_string(s) + "\n");
    }
    /// The title and the 14 right columns of the table.
    static std::string Head() {
        // The order is that of the screen, not of the numbers: R14 stands after R4. R12 is missing
        // because that column appears only with a suitable interface, and tests append it
        // themselves.
        return C("Pwd", 7) + C("R1", 5) + C("R2", 5) + C("R3", 6) + C("R4", 5) + C("R14", 5) + C("R5", 5) +
               C("R6", 6) + C("R7", 7) + C("R8", 7) + C("R9", 7) + C("R10", 11) + C("R11", 11) + C("R13", 8);
    }
    /// A row whose right words are 0 but the one of `word` (its value 2 shows as 2).
    static std::string Row(int col) {
        // The widths of Head without the 7 of the password column. `col` counts columns on the
        // screen, not indexes of Sp: right 14 is column 4 here.
        static constexpr int kWidths[] = {5, 5, 6, 5, 5, 5, 6, 7, 7, 7, 11, 11, 8};
        std::string row = C("*****", 7);
        for (int c = 0; c < 13; ++c)
            row += C(c == col ? "2" : "0", kWidths[c]);
        return row;
    }
};

TEST_F(ReportPasswort, PasswordsShowAsMaskWithTheirRights) {
    const std::string retries = C("Retries", 35) + " : ", lock = C("Lock", 35) + " : ";
    // Zero retries and zero lock time show as "---", and the table head is written even when no
    // password is set.
    EXPECT_EQ(Block("Passwords"),
              (Lines{Heading("Passwords"), retries + "---", lock + "---", Head(), End(), ""}));
    data.Geraet.PwdRetries = 3;
    data.Geraet.PwdLockTime = 15;
    data.Wartung.TimeLead = 4; // without a maximum time no maintenance lines
    EXPECT_EQ(Block("Passwords")[1], retries + "3");
    EXPECT_EQ(Block("Passwords")[2], lock + "15");
    // The head directly after the lock time proves that TimeLead alone brings no maintenance line.
    EXPECT_EQ(Block("Passwords")[3], Head());
    data.Wartung.TimeMax = 30;
    data.Wartung.TimeEnlarge = 10;
    rtl::ToRecordText(data.Passwort[0].Pwd, "abc");
    data.Passwort[0].Sp[13] = 2; // right 14 stands in the fifth column
    rtl::ToRecordText(data.Passwort[4].Pwd, "x");
    // Sp counts from 0, so index 12 is right 13, which stands in the last column and is therefore
    // expected as Row(12).
    data.Passwort[4].Sp[12] = 2;
    data.Passwort[2].Sp[0] = 1; // no password: no row
    // Entries 0 and 4 give two rows with nothing between them; the entries without a password
    // leave no gap.
    EXPECT_EQ(Block("Passwords"),
              (Lines{Heading("Passwords"), retries + "3", lock + "15", C("Max", 35) + " : 30",
                     C("Lead", 35) + " : 4", C("More", 35) + " : 10", Head(), Row(4), Row(12), End(), ""}));
    // 7 for the password and 88 for the rights. The interface column begins at this offset, which
    // the next test uses to cut it out.
    EXPECT_EQ(Head().size(), 95u);
}

TEST_F(ReportPasswort, InterfaceRightColumnIsNamedAfterTheInterfaceFunction) {
    rtl::ToRecordText(data.Passwort[1].Pwd, "p");
    // Index 10 is right 11, the one shown in the interface column, although the report's titles
    // for that column are the LSp12 keys.
    data.Passwort[1].Sp[10] = 1;
    struct Case {
        std::initializer_list<std::uint32_t> Functions;
        const char* Title;
    };
    // The title depends on the combination, not on one function: 3 alone gives "R12c", but 3
    // together with 4 gives "R12b".
    const Case cases[] = {{{8}, "R12"}, {{3}, "R12c"}, {{4, 3}, "R12b"}, {{4, 13}, "R12a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        int slot = 3;
        // All ports are cleared first, since a function left from the case before would form
        // another combination and so choose another title.
        for (auto& port : data.SchnittstPort)
            port = {};
        for (const std::uint32_t f : c.Functions) {
            data.SchnittstPort[slot].Funktion = f;
            data.SchnittstPort[slot].Aktiv = 1;
            ++slot;
        }
        const Lines block = Block("Passwords");
        ASSERT_GE(block.size(), 5u);
        EXPECT_EQ(block[3], Head() + C(c.Title, 8));
        // 95 characters of the fixed columns and 8 of the interface column.
        EXPECT_EQ(block[4].size(), 103u);
        EXPECT_EQ(block[4].substr(95), C("1", 8));
    }
}

TEST_F(ReportPasswort, TheTableHasThePagesColumnsInTheShippedLanguages) {
    // The page's rights in its screen order; the last one, the panel's, only with an interface
    // for a panel, under the caption the page gives it for that interface.
    static constexpr int kRights[] = {1, 2, 3, 4, 14, 5, 6, 7, 8, 9, 10, 12, 13};
    // One width for each possible caption: the password, the 13 rights and the panel's right.
    // Without a panel interface the last one is not used.
    static constexpr int kWidths[] = {7, 5, 5, 6, 5, 5, 5, 6, 7, 7, 7, 11, 11, 8, 8};
    struct Case {
        std::uint32_t Function;
        const char* PanelKey;
    };
    // Function 0 stands for no interface: the port stays inactive and the table must end after
    // right 13.
    const Case cases[] = {{0, nullptr}, {8, "LSp11"}, {3, "LSp11Daitem"}};
    for (const char* file : {"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk_German.txt"}) {
        // Drops the short titles of SetUp and the language loaded before, so that a key missing
        // from this file cannot be filled from them.
        texts.Clear();
        texts.Load(std::string(ORVELL_DATA_DIR) + "/" + file);
        // The report is in code page 1252, where an umlaut is one byte. Compared in UTF-8, the
        // captions would not match the titles cut out by width.
        const auto page = [this](const std::string& key) { return rtl::Utf8ToCp1252(texts.Text("Passwort", key)); };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + ", interface function " + std::to_string(c.Function));
            data.SchnittstPort[3] = {};
            data.SchnittstPort[3].Aktiv = c.Function != 0 ? 1 : 0;
            data.SchnittstPort[3].Funktion = c.Function;
            // The heading is translated too, so it is looked up in the language just loaded.
            const Lines block = Block(rtl::Utf8ToCp1252(texts.Text("Report", "Passwoerter")));
            ASSERT_GE(block.size(), 4u);
            const std::string& head = block[3];
            std::vector<std::string> captions{page("LabelPwd")};
            for (const int right : kRights)
                captions.push_back(page("LSp" + std::to_string(right)));
            if (c.PanelKey != nullptr) captions.push_back(page(c.PanelKey));
            std::size_t at = 0;
            for (std::size_t col = 0; col < captions.size(); ++col) {
                std::string title = head.substr(at, kWidths[col]);
                at += kWidths[col];
                // For a title of blanks only, find_last_not_of gives npos, and adding 1 wraps to
                // 0, so the whole string is erased as intended.
                title.erase(title.find_last_not_of(' ') + 1);
                testing_support::ExpectTitleOf(title, captions[col], kWidths[col]);
            }
            EXPECT_EQ(at, head.size()) << "no column the page lacks";
        }
    }
}

TEST_F(ReportPasswort, EventGroupsWithDestinations) {
    EXPECT_TRUE(Block("Event groups").empty()) << "SMS off";
    kunde.UseSms = 1;
    // This heading has 30 dashes before and 60 after its text, unlike the lines Heading builds, so
    // the test searches for it itself.
    const std::string title = std::string(30, '-') + "Event groups" + std::string(60, '-');
    auto block = [&] {
        const Lines all = Report();
        const auto at = std::find(all.begin(), all.end(), title);
        const auto end = std::find(at, all.end(), End());
        // Without the title, `at` is the end and the second search starts and ends there. The
        // empty result is what the last check of this test relies on.
        return at == all.end() || end == all.end() ? Lines{} : Lines(at, end + 1);
    };
    EXPECT_EQ(block(), (Lines{title, End()}));
    TCfgIpReceiverEvt& g = data.IpReceiverEvt[2];
    rtl::ToRecordText(g.Name, "Burglary");
    g.Opt1 = 1;
    g.Ziel[0] = 2;
    g.Ziel[5] = 5;
    // States 1 to 6 fill the first line as "S1;" to "S6;", and state 7, which has no text, begins
    // the next one as "**;".
    for (int s = 1; s <= 7; ++s)
        g.State[s] = 1;
    rtl::ToRecordText(data.IpReceiverEvt[1].Name, "No destination"); // not written
    data.IpReceiverEvt[1].State[0] = 1;
    const auto value = [](const char* label, const char* v) { return C(label, 55) + " : " + v; };
    // The destinations are joined as "2/5/": the slots between Ziel[0] and Ziel[5] are 0 and leave
    // nothing behind.
    EXPECT_EQ(block(), (Lines{title, value("Group", "Burglary"), value("Option", "yes"), value("States", ""),
                              "S1;S2;S3;S4;S5;S6;", "**;", "", "2/5/", "", "", End()}));
    alarmBox = true;
    EXPECT_TRUE(block().empty());
}

/// The bytes of every stored secret of the record: passwords, keys, PINs.
std::vector<std::string> Secrets(const TCfgData& d) {
    std::vector<std::string> out;
    auto add = [&](const char* text, std::size_t n) {
        // The length is limited to the field, as a text that fills it may have no terminator.
        const std::string s(text, strnlen(text, n));
        // Very short texts could turn up in a line by chance, and an empty one would be found in
        // every line, so neither can serve as a search text.
        if (s.size() >= 3) out.push_back(s);
    };
    for (const TCfgPasswort& p : d.Passwort)
        add(p.Pwd, sizeof p.Pwd);
    for (const TCfgZielNsl& z : d.ZielNsl)
        for (const auto& key : z.Schluessel)
            add(key, sizeof key);
    add(d.WegGSM.Pin, sizeof d.WegGSM.Pin);
    add(d.ExtUnit.Pin, sizeof d.ExtUnit.Pin);
    add(d.IpReceiver.Pwd, sizeof d.IpReceiver.Pwd);
    for (const TCfgPppZiel& p : d.PppZiel)
        add(p.Pwd, sizeof p.Pwd);
    for (const TCfgEMailKonto& k : d.EMailKonto)
        add(k.Pwd, sizeof k.Pwd);
    // A new secret field has to be added here and in the test below; otherwise it is not searched
    // for.
    for (const TCfgVpn& v : d.Vpn) {
        add(v.VPNKey, sizeof v.VPNKey);
        add(v.AuthKey, sizeof v.AuthKey);
    }
    return out;
}

TEST_F(ReportPasswort, NoStoredSecretReachesTheReport) {
    UseShippedTexts();
    kzvVisible = true;
    for (std::uint32_t t = 0; t < 13; ++t) {
        SCOPED_TRACE("device type " + std::to_string(t));
        // Comes before the secrets are written, so that filling the record does not overwrite
        // them.
        reportfx::FillFullConfig(doc, t);
        // Secrets of their own, unlike any other text of the record.
        int n = 0;
        auto secret = [&](auto& field) {
            // The running number makes each text different, such as "Qz0#s!" and "Qz1#s!", so a
            // failure message points to one field.
            rtl::ToRecordText(field, ("Qz" + std::to_string(n++) + "#s!").c_str());
        };
        for (TCfgPasswort& p : data.Passwort)
            secret(p.Pwd);
        for (TCfgZielNsl& z : data.ZielNsl)
            for (auto& key : z.Schluessel)
                secret(key);
        secret(data.WegGSM.Pin);
        secret(data.ExtUnit.Pin);
        secret(data.IpReceiver.Pwd);
        for (TCfgPppZiel& p : data.PppZiel)
            secret(p.Pwd);
        for (TCfgEMailKonto& k : data.EMailKonto)
            secret(k.Pwd);
        for (TCfgVpn& v : data.Vpn) {
            secret(v.VPNKey);
            secret(v.AuthKey);
        }
        // Read back instead of remembered, so the search uses what the fields really hold, even if
        // a text was cut to fit.
        const std::vector<std::string> secrets = Secrets(data);
        ASSERT_FALSE(secrets.empty());
        const Lines lines = Report();
        // Guards against an empty success: a report that left out the passwords altogether would
        // also contain no secret.
        EXPECT_TRUE(Has("*****")) << "the set passwords show as masks";
        for (const std::string& line : lines)
            for (const std::string& s : secrets)
                EXPECT_EQ(line.find(s), std::string::npos) << "secret " << s << " in: " << line;
    }
}

} // namespace
} // namespace reporttest
