// The bit patterns of a bit-pattern module on the line page's bit-pattern tab: typed through
// the edits as record bytes and through an image, refused while incomplete, the functions and
// switch-off flags they give the module's lines, and the import of the bit-pattern file with
// its refusal of a damaged or foreign file.
#include "LinePageFixture.h"
#include "ThroughImage.h"

#include "core/ProgramContext.h"
#include "rtl/Files.h"
#include "ui/lines/FrameBitMuster.h"
#include "ui/lines/LinieSecFktRows.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using kittest::Bytes;
using kittest::LinePage;
using kittest::LinieP;

// Drives a module of type 6 through the line page, from edits or an import file down to the
// configuration record. OpenTab shows the tab whose frame Frame then returns, FillAll or the
// import button fills that frame's edits, and choosing another tab runs the store that checks them
// and writes the record. Entry reads the stored patterns as raw cells, while the line and port
// records show what the patterns and the file set beside them. Where a step must be refused, a
// copy of the whole configuration taken before it is compared afterwards.
constexpr int kSlot = 3;

class LineBitMuster : public LinePage {
protected:
    LineBitMuster() {
        D().Modul[kSlot].Typ = 6; // the bit-pattern module
        // Composed after the type is set, so that the tree is built with the slot already holding
        // this module.
        harness.Gf().ComposePageTree();
    }
    LinieP& OpenTab() {
        LinieP& page = Open(37, kSlot);
        EXPECT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetBitm));
        return page;
    }
    // Needs the tab to have been shown, since the frame is made then. The cast is unchecked and
    // relies on the line page's sub-pages being TLinieSecFktRows.
    TFrameBitMuster* Frame(LinieP& page) {
        return static_cast<TLinieSecFktRows*>(page.SubPages())->BitMuster();
    }
    /// Every edit the device needs filled, with `pattern`.
    static void FillAll(TFrameBitMuster& f, const std::string& pattern) {
        // Covers the hidden edit 15 too, which may stay empty. Only the edits change here; the
        // record follows when the tab is left.
        for (TEdit* e : f.EditLiNr)
            e->UserSetText(pattern);
        for (TEdit* e : f.EditPoNr)
            e->UserSetText(pattern);
        for (TEdit* e : f.EditSetzANr)
            e->UserSetText(pattern);
        for (TEdit* e : f.EditZustand)
            e->UserSetText(pattern);
    }
    // Views the slot's patterns as cells of five bytes, four digits and a closing zero: lines from
    // cell 0, ports from 16, EditSetzANr from 25 and EditZustand from 30. The length is capped at
    // 5, so a cell without its zero cannot run into the next one.
    std::string Entry(int entry) const {
        const auto* entries = reinterpret_cast<const char(*)[5]>(&harness.Doc().CfgData.BitMuster[kSlot]);
        return std::string(entries[entry], strnlen(entries[entry], 5));
    }
    void WriteBitmFile(const std::string& bytes) {
        // Binary mode keeps the CR LF pairs as written. The temporary stream closes at the end of
        // the statement, so the file is complete before the import button is clicked, and each
        // call replaces the previous content.
        std::ofstream(rtl::ToFsPath(harness.Ctx().UserPath + "JAVBitm.ini"), std::ios::binary) << bytes;
    }
    // Index into Linie of the module's first line. It hides the base method of the same name,
    // hence the qualified call.
    int First() { return kittest::LinePage::First(kSlot); }
    int Count() {
        const TModulRange& r = harness.Doc().ModulRange[kSlot];
        // Both ends of the range belong to the module, hence the + 1.
        return static_cast<int>(r.LastLine - r.FirstLine + 1);
    }
};

TEST_F(LineBitMuster, PatternsTypedOnTheTabAreStoredAndSetTheLinesFunctions) {
    K().OptLiFkt = 1;
    D().Linie[First() + 2].LiFkt = 5; // an empty pattern leaves its line alone
    LinieP& page = OpenTab();
    TFrameBitMuster* f = Frame(page);
    ASSERT_NE(f, nullptr) << "made when its tab shows";
    EXPECT_EQ(f->Parent(), page.TabSheetBitm);
    EXPECT_EQ(f->Left(), 5);
    EXPECT_EQ(f->Top(), 5);
    EXPECT_FALSE(page.Button[0]->Visible()) << "the group buttons go with the patterns";
    EXPECT_FALSE(f->EditLiNr[15]->Visible());
    ASSERT_GE(Count(), 4);

    FillAll(*f, "0001");
    f->EditLiNr[0]->UserFocus();
    // Removes the "0001" left by FillAll, so that the text checked next comes from the typed keys
    // alone.
    f->EditLiNr[0]->UserSetText("");
    f->EditLiNr[0]->UserType("0g1z0"); // only hexadecimal digits, four at most
    EXPECT_EQ(f->EditLiNr[0]->Text(), "010");
    f->EditLiNr[1]->UserSetText("0090");
    f->EditLiNr[2]->UserSetText("0000");
    f->EditLiNr[Count() - 1]->UserSetText("00F1");
    f->EditPoNr[7]->UserSetText("ABCD");
    f->EditSetzANr[3]->UserSetText("1");
    f->EditZustand[2]->UserSetText("FFFF");
    // Leaving the tab is what stores the patterns; a refused store would keep the page here and
    // fail the assertion.
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(Entry(0), "010");
    EXPECT_EQ(Entry(1), "0090");
    EXPECT_EQ(Entry(16 + 7), "ABCD");
    EXPECT_EQ(Entry(25 + 3), "1");
    EXPECT_EQ(Entry(30 + 2), "FFFF");
    // Port pattern 7 is cell 16 + 7 = 23, so it starts at byte 23 * 5 = 115. The explicit length 5
    // brings the closing zero into the comparison.
    EXPECT_EQ(Bytes(&D().BitMuster[kSlot], 115, 5), std::string("ABCD\0", 5));
    const TCfgLinie* l = &D().Linie[First()];
    // The unary plus hands the macro a plain value instead of a reference to the record's field.
    EXPECT_EQ(+l[0].LiFkt, 6u) << "a pattern ending in 0 is a key switch";
    EXPECT_EQ(+l[1].LiFkt, 6u);
    EXPECT_EQ(+l[2].LiFkt, 5u);
    EXPECT_EQ(+l[3].LiFkt, 0u);
    EXPECT_EQ(+l[Count() - 1].LiFkt, 2u) << "the module's last line arms";
    EXPECT_EQ(+l[1].Abschaltbar, 1u) << "third digit 9 has bit 3";
    EXPECT_EQ(+l[0].Abschaltbar, 0u);

    // Through an image and back, and shown again by a new page.
    const std::unique_ptr<TCfgDocument> back = kittest::ThroughImage(harness, "bitmuster.img");
    const auto* entries = reinterpret_cast<const char(*)[5]>(&back->CfgData.BitMuster[kSlot]);
    EXPECT_STREQ(entries[1], "0090");
    EXPECT_STREQ(entries[16 + 7], "ABCD");
    EXPECT_STREQ(entries[30 + 2], "FFFF");
    LinieP& again = OpenTab();
    EXPECT_EQ(Frame(again)->EditPoNr[7]->Text(), "ABCD");
}

TEST_F(LineBitMuster, IncompletePatternsAreRefusedWithTheRecordUnchanged) {
    LinieP& page = OpenTab();
    TFrameBitMuster& f = *Frame(page);
    FillAll(f, "0001");
    struct Case {
        TEdit* edit;
        bool refused;
    };
    // The accepted case comes last because it really leaves the tab, and the cases before it need
    // the page to stay there.
    const Case cases[] = {{f.EditLiNr[14], true},
                          {f.EditPoNr[0], true},
                          {f.EditSetzANr[2], true},
                          {f.EditZustand[0], true},
                          {f.EditLiNr[15], false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->Name());
        c.edit->UserSetText("");
        // Taken after the edit is emptied, so a difference can only come from the attempted store.
        const auto before = std::make_unique<TCfgData>(D());
        if (c.refused) dialogs.ExpectBox(harness.Ctx().Text("FrameBitmuster", "MsgBitMusterError"));
        EXPECT_EQ(page.PageControlLinie->UserSelectTab(page.TabSheetNSL), !c.refused);
        if (c.refused) {
            EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0) << "a refused store leaves the record";
            EXPECT_EQ(page.ActiveTab(), LinieP::TabBitm);
        }
        // Refills the edit so that the next case has just one empty pattern.
        c.edit->UserSetText("0001");
    }
    EXPECT_TRUE(dialogs.AllUsed());
}

TEST_F(LineBitMuster, TheFileImportsPatternsNamesAndFunctions) {
    LinieP& page = OpenTab();
    TFrameBitMuster& f = *Frame(page);
    WriteBitmFile(
        "[Linie]\r\nL1=0011\r\nL3=0010;Door\r\nL4=0000;Hall\r\n[Port]\r\nP2=0F0F;Siren\r\nP3=00F0\r\n"
        "[Setzart]\r\nS2=0003\r\n[Zustand]\r\nZ1=0101\r\n");
    f.ButtonBitm->UserClick();
    EXPECT_EQ(f.EditLiNr[0]->Text(), "0011");
    EXPECT_EQ(f.EditLiNr[2]->Text(), "0010");
    EXPECT_EQ(f.EditLiNr[5]->Text(), "0000") << "a missing key";
    EXPECT_EQ(f.EditPoNr[1]->Text(), "0F0F");
    EXPECT_EQ(f.EditSetzANr[1]->Text(), "0003");
    EXPECT_EQ(f.EditZustand[0]->Text(), "0101");
    // Key L3 counts from one, so it means line index 2. Name, function and module position are in
    // the record right after the import, before any store.
    const TCfgLinie& door = D().Linie[First() + 2];
    EXPECT_EQ(rtl::FromRecordText(door.Txt), "Door");
    EXPECT_EQ(+door.LiFkt, 6u);
    EXPECT_EQ(+door.ModulIdx, static_cast<std::uint32_t>(kSlot));
    EXPECT_EQ(+door.ModulAdr, 2u);
    EXPECT_EQ(rtl::FromRecordText(D().Linie[First() + 3].Txt), "Hall") << "a zero pattern still names";
    EXPECT_EQ(page.EditLiTxt[2]->Text(), "Door") << "the rows show the imported names";
    // FirstPort counts from one: the - 1 gives the index of the module's first port, and the + 1
    // moves on to the second, which P2 names.
    const int port = static_cast<int>(harness.Doc().ModulRange[kSlot].FirstPort) - 1 + 1;
    EXPECT_EQ(rtl::FromRecordText(D().Port[port].Bez), "Siren");
    EXPECT_EQ(+D().Port[port].ModulTyp, 6u);
    EXPECT_EQ(+D().Port[port].ModulPos, 1u);
    EXPECT_EQ(harness.Doc().CfgModified, 1);
    // The patterns reach the record with the store.
    EXPECT_EQ(Entry(0), "");
    // Passes without FillAll, because the import gave each missing key "0000", which counts as a
    // filled pattern.
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
    EXPECT_EQ(Entry(2), "0010");

    // A missing file imports every pattern as "0000".
    std::filesystem::remove(rtl::ToFsPath(harness.Ctx().UserPath + "JAVBitm.ini"));
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetBitm));
    Frame(page)->ButtonBitm->UserClick();
    EXPECT_EQ(Frame(page)->EditLiNr[2]->Text(), "0000");
}

TEST_F(LineBitMuster, ADamagedOrForeignFileChangesNothing) {
    // In order: an unknown section, a pattern of five digits, a port name that is too long, a
    // section header without its bracket, and a line number beyond the sixteen edits. The first
    // case has a valid L1 ahead of the bad part, so importing line by line would show.
    const char* cases[] = {
        "[Linie]\r\nL1=0011\r\n[Netzwerk]\r\nIP=1.2.3.4\r\n",
        "[Linie]\r\nL3=12345;Door\r\n",
        "[Port]\r\nP2=0F0F;A name much longer than a port takes\r\n",
        "[Linie\r\nL1=0011\r\n",
        "[Linie]\r\nL40=0011\r\n",
    };
    LinieP& page = OpenTab();
    TFrameBitMuster& f = *Frame(page);
    // "0001" differs both from the patterns in the files and from the "0000" of a missing key, so
    // even a partial import would be seen in the edits.
    FillAll(f, "0001");
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        WriteBitmFile(text);
        const auto before = std::make_unique<TCfgData>(D());
        dialogs.ExpectBox(harness.Ctx().Text("FrameBitmuster", "MsgBitmFileError"));
        f.ButtonBitm->UserClick();
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0);
        EXPECT_EQ(f.EditLiNr[0]->Text(), "0001") << "the edits keep what they showed";
        EXPECT_EQ(f.EditPoNr[1]->Text(), "0001");
    }
    EXPECT_TRUE(dialogs.AllUsed());
}

} // namespace
