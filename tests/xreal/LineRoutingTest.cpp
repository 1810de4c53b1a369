// The line page's routing tabs, its bit patterns and the single-detector page on the real X
// server, worked with the mouse and the keys: an e-mail row typed and routed, a voice
// destination chosen with its acknowledgement, the bit-pattern file imported by its button,
// and a single-detector slot given a centre; each page and tab looked at for its layout.
#include "LayoutCheck.h"
#include "LineSteps.h"

#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameBitMuster.h"
#include "ui/lines/FrameEinzelMelder.h"
#include "ui/lines/FrameLiEMailRec.h"
#include "ui/lines/FrameLiSecFkt.h"
#include "ui/lines/FrameLinie.h"
#include "ui/lines/LinieSecFktRows.h"
#include "ui/main/Main.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace xreal {

// Adds to the line page steps what the routing scenarios share: a playable recording, the lookup
// of a tree node by part of its text, and a layout check with a screenshot. The scenarios prepare
// the document directly, work the page like a user, and read the document back after leaving the
// tab or page, because that is when the rows are stored.
class LineRouting : public LineSteps {
protected:
    /// A recording the device form can be made of: a tenth of a second of 8-bit PCM at 8 kHz.
    static void WriteRecording(const std::string& path) {
        // Writes the low byte first, as RIFF requires, whatever the byte order of the machine:
        // 8000 is 0x1F40 and becomes 40 1F 00 00.
        const auto u32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
        };
        // 800 samples at 8000 per second last 0.1 s. 8-bit PCM is unsigned, so 0x80 is its middle
        // and the recording is silent.
        const std::string samples(800, static_cast<char>(0x80));
        // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data header make 36, and with 800 samples 836.
        std::string wav =
            "RIFF" + u32(36 + static_cast<std::uint32_t>(samples.size())) + "WAVEfmt " + u32(16);
        // The explicit length 4 keeps the zero bytes; without it each literal would end at its
        // first one. The fields are PCM and one channel, 8000 samples and 8000 bytes per second,
        // then one byte per frame and 8 bits per sample.
        wav +=
            std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(8000) + std::string("\x01\x00\x08\x00", 4);
        wav += "data" + u32(static_cast<std::uint32_t>(samples.size())) + samples;
        // The temporary stream closes at the end of this statement, so the file is complete on
        // return. A stream creates no folders, so the folder must exist beforehand.
        std::ofstream(rtl::ToFsPath(path), std::ios::binary) << wav;
    }
    /// The text of the first tree node that holds `part`; "" when none does.
    std::string NodeText(User& u, const std::string& part) {
        // The part may stand anywhere in the text, and the lowest index wins, so it has to be
        // distinctive enough for the node that is meant.
        return u.Ask([this, &part] {
            const TTreeNodes& items = form->TreeView->Items();
            for (int i = 0; i < items.Count(); ++i)
                if (items.Item(i)->Text().find(part) != std::string::npos) return items.Item(i)->Text();
            return std::string();
        });
    }
    void ExpectWhole(User& u, const std::string& what) {
        // A finding does not end the scenario: the expectation is not fatal, so the screenshot
        // that shows the finding is still taken.
        const std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
        EXPECT_TRUE(findings.empty()) << what << ":" << FindingLines(findings);
        // The screen size goes into the picture's name, so runs on different screens keep separate
        // pictures, for example "line-email-tab-1280x1024".
        const QRect r = QGuiApplication::primaryScreen()->geometry();
        Shot(u, what + "-" + std::to_string(r.width()) + "x" + std::to_string(r.height()));
    }
};

TEST_F(LineRouting, AnEMailRowAndAVoiceSelectorAreTypedAndRoutedByMouseAndKeys) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // All this is set before the page opens. The destinations sit at index 2 (e-mail) and 1
        // (voice) rather than 0, so a stored list position could not pass for the destination's
        // number.
        u.Ask([this] {
            form->Doc().CfgKunde.UseEMail = 1;
            form->Doc().CfgKunde.UseVoice = 1;
            form->Doc().CfgKunde.OptNakPort = 1;
            rtl::ToRecordText(form->Doc().CfgData.ZielEMail[2].Name, "desk");
            rtl::ToRecordText(form->Doc().CfgData.ZielVoice[1].Name, "guard");
            std::filesystem::create_directories(rtl::ToFsPath(form->Ctx().AnsagePath));
            WriteRecording(form->Ctx().AnsagePath + "gate.wav");
            return true;
        });
        TFrame_Linie* page = OpenLines(u, "(0) JQW");
        ASSERT_NE(page, nullptr);
        ClickTab(u, *page->PageControlLinie, *page->TabSheetEMail);
        // Row 1 is the second line of the module; rows count from 0.
        TFrameLiEMail_Rec* row = u.Ask([page] { return Rows(page).EMailRow(1); });
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(TypeInto(u, *row->EditEMailTxt, "door.open"));
        Pick(u, *row->CBoxEMailAusl, 1);
        Pick(u, *row->CBoxEMailZ[2], 1);
        u.Click(*row->ChBoxEMailNak);
        ASSERT_TRUE(u.WaitFor([row] { return row->ChBoxEMailNak->Checked(); }, "the acknowledgement ticked"));
        ExpectWhole(u, "line-email-tab");

        // The voice tab: the tab change stored the e-mail row.
        ClickTab(u, *page->PageControlLinie, *page->TabSheetVoice);
        // FirstLine() is used here as an index from 0, so adding 1 gives the line behind row 1.
        const int line = u.Ask([page] { return page->FirstLine() + 1; });
        EXPECT_EQ(
            u.Ask([this, line] { return rtl::FromRecordText(form->Doc().CfgData.LinieEMail[line].Text); }),
            "door.open");
        // The list's item 1 is the only named destination, "desk" at index 2. What is stored is
        // the index plus one, 3, and not the position in the list.
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.LinieEMail[line].Ziel[2]}; }),
                  3u);
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.LinieEMail[line].Nak}; }),
                  1u);
        // The line's own text box now shows the e-mail text with a suffix that tells where it
        // comes from.
        EXPECT_EQ(u.Ask([page] { return page->EditLiTxt[1]->Text(); }), "door.open (E-Mail)");
        TFrameZieleRec* voice = u.Ask([page] { return Rows(page).VoiceSelector(0); });
        ASSERT_NE(voice, nullptr);
        Pick(u, *page->CBoxVoice[0], 1);
        // The announcement is listed by its file name without the extension: gate.wav appears as
        // "gate".
        ASSERT_TRUE(u.WaitFor([page] { return page->CBoxVoice[0]->Text() == "gate"; }, "the announcement"));
        Pick(u, *page->CBoxVoAusl[0], 1);
        Pick(u, *voice->CBoxNSLL1Z[4], 1);
        u.Click(*voice->ChBoxQuitt[4]);
        ASSERT_TRUE(
            u.WaitFor([voice] { return voice->ChBoxQuitt[4]->Checked(); }, "the destination acknowledged"));
        ExpectWhole(u, "line-voice-tab");
        // Storing the page (a click on another node) writes the destination and its bit.
        ChooseNode(u, "Customer");
        // The voice choices were made in row 0, one line before the e-mail row.
        const int first = line - 1;
        // "guard" is at index 1, so destination slot 4 holds 2.
        EXPECT_EQ(
            u.Ask([this, first] { return std::uint32_t{form->Doc().CfgData.LinieVoice[first].Ziel[4]}; }),
            2u);
        // The mask has one bit for each destination slot: ticking slot 4 alone gives 1 << 4, which
        // is 16.
        EXPECT_EQ(
            u.Ask([this, first] { return std::uint32_t{form->Doc().CfgData.LinieVoice[first].QuittMaske}; }),
            1u << 4);
    });
}

TEST_F(LineRouting, TheSecurityTabShowsFourSubPagesWhole) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->Doc().CfgKunde.OptLiFkt = 1;
            form->Doc().CfgKunde.OptBereich = 1;
            // ModulRange counts lines from 1 and the Linie array from 0, hence the minus one.
            const int first = static_cast<int>(form->Doc().ModulRange[0].FirstLine) - 1;
            const std::uint32_t functions[] = {1, 4, 5, 7};
            // Rows 0 to 3 get the function codes 1, 4, 5 and 7 and the areas 0 to 3, so four
            // different functions are laid out together.
            for (int r = 0; r < 4; ++r) {
                form->Doc().CfgData.Linie[first + r].LiFkt = functions[r];
                form->Doc().CfgData.Linie[first + r].Bereich = static_cast<std::uint32_t>(r);
            }
            form->Doc().CfgData.Linie[first + 1].SecPort[1].Belegt = 1; // the blocking line's release port
            return true;
        });
        TFrame_Linie* page = OpenLines(u, "(0) JQW");
        ASSERT_NE(page, nullptr);
        ClickTab(u, *page->PageControlLinie, *page->TabSheetSecFct);
        // The fourth row's sub-page must exist first; otherwise the layout check could pass on a
        // tab that lacks it.
        ASSERT_NE(u.Ask([page] { return Rows(page).Frame(3); }), nullptr);
        ExpectWhole(u, "line-security-tab");
    });
}

TEST_F(LineRouting, TheBitPatternFileIsImportedByItsButton) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            // The type is set before the tree is rebuilt, so that the tree has a node for module 1
            // to click.
            form->Doc().CfgData.Modul[1].Typ = 6; // a bit-pattern module
            form->GlobalFkt->BuildTreeView();
            // The file has to be there before the button is clicked. An entry is a pattern with an
            // optional text after a semicolon: L1 has both, L2 only the pattern.
            std::ofstream(rtl::ToFsPath(form->Ctx().UserPath + "JAVBitm.ini"), std::ios::binary)
                << "[Linie]\r\nL1=0010;Front "
                   "door\r\nL2=0011\r\n[Port]\r\nP1=0F0F;Siren\r\n[Zustand]\r\nZ1=0101\r\n";
            return true;
        });
        const std::string node = NodeText(u, "(1)");
        ASSERT_FALSE(node.empty());
        TFrame_Linie* page = OpenLines(u, node);
        ASSERT_NE(page, nullptr);
        ClickTab(u, *page->PageControlLinie, *page->TabSheetBitm);
        TFrameBitMuster* bits = u.Ask([page] { return Rows(page).BitMuster(); });
        ASSERT_NE(bits, nullptr);
        u.Click(*bits->ButtonBitm);
        ASSERT_TRUE(
            u.WaitFor([bits] { return bits->EditLiNr[0]->Text() == "0010"; }, "the patterns imported"));
        // The part of L1 after the semicolon becomes the line's text, the part before it the
        // pattern in row 0.
        EXPECT_EQ(u.Ask([page] { return page->EditLiTxt[0]->Text(); }), "Front door");
        ExpectWhole(u, "line-bit-patterns");
        // A pattern typed over: only hexadecimal digits reach the edit.
        Retype(u, *bits->EditSetzANr[0], "0031");
        ASSERT_TRUE(
            u.WaitFor([bits] { return bits->EditSetzANr[0]->Text() == "0031"; }, "the set mode typed"));
        ChooseNode(u, "Customer");
        const int first = u.Ask([this] { return static_cast<int>(form->Doc().ModulRange[1].FirstLine) - 1; });
        EXPECT_EQ(u.Ask([this] { return std::string(form->Doc().CfgData.BitMuster[1].Setzart[0]); }), "0031");
        // No function was picked in this scenario; storing the page of a bit-pattern module gives
        // the line code 6.
        EXPECT_EQ(u.Ask([this, first] { return std::uint32_t{form->Doc().CfgData.Linie[first].LiFkt}; }), 6u);
        EXPECT_EQ(u.Ask([this, first] { return rtl::FromRecordText(form->Doc().CfgData.Linie[first].Txt); }),
                  "Front door");
    });
}

TEST_F(LineRouting, TheSingleDetectorPageSendsASlotToACentre) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // The centre, the port and its function are in place before the tree is rebuilt, since the
        // node clicked next belongs to them.
        u.Ask([this] {
            form->Doc().CfgKunde.UseNsl = 1;
            form->Doc().CfgKunde.OptNakPort = 1;
            rtl::ToRecordText(form->Doc().CfgData.ZielNsl[1].Name, "north");
            form->Doc().CfgData.SchnittstPort[3].Aktiv = 1;
            form->Doc().CfgData.SchnittstPort[3].Funktion = 8; // a hazard panel with single detectors
            form->GlobalFkt->BuildTreeView();
            return true;
        });
        // The node's text is taken from the program's own table, so the step does not depend on
        // its wording.
        const std::string node = u.Ask([this] { return form->Ctx().TreeNodeText[36]; });
        ChooseNode(u, node);
        TFrameEinzelMelder* page = nullptr;
        ASSERT_TRUE(u.WaitFor(
            [this, &page] {
                // The cast gives null while the slot is empty or holds another kind of page, and
                // the wait goes on. The pointer is kept for the steps that follow.
                page = dynamic_cast<TFrameEinzelMelder*>(
                    form->PageFrame[static_cast<int>(TPageSlot::EinzelMelder)]);
                return page != nullptr && page->AdvGroupBox1->Visible();
            },
            "the single-detector page"));
        // Slot 2 gets the only named centre, which is at index 1, so 2 is stored for it below.
        Pick(u, *page->CBoxNSLL1Z[2], 1);
        Pick(u, *page->CBoxTyp[2], 2);
        u.Click(*page->ChBoxNak);
        ASSERT_TRUE(u.WaitFor([page] { return page->ChBoxNak->Checked(); }, "acknowledged"));
        ExpectWhole(u, "single-detectors");
        ChooseNode(u, "Customer");
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.EinzelMelder.Ziel[2]}; }), 2u);
        // The type chosen in slot 2 is stored with the centre the slot points to, not with the
        // slot.
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.ZielNsl[1].EinzelMelderTyp}; }),
                  2u);
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.EinzelMelder.Nak}; }), 1u);
    });
}

} // namespace xreal
