// The control trees of the line page's sub-pages: the security sub-page of each kind of
// function, an e-mail row, a voice destination selector and the bit patterns.
#include "LinePageFixture.h"

#include "ui/kit/ControlTree.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/lines/FrameBitMuster.h"
#include "ui/lines/FrameLiEMailRec.h"
#include "ui/lines/FrameLiSecFkt.h"
#include "ui/lines/LinieSecFktRows.h"
#include "vcl/PageControl.h"

#include <filesystem>
#include <fstream>

namespace {

using kittest::LinePage;
using kittest::LinieP;

// Writes settings into the configuration document, opens the line page on them, selects the tab
// that holds a sub-page and compares that sub-page's dumped control tree with a stored golden
// text. The record fields are filled before the page opens, because the page builds and loads its
// sub-pages from them. The tests reach the sub-pages through the object the page itself carries.
class LineSubPagesGolden : public LinePage {
protected:
    // The cast is unchecked: it holds only while the page carries TLinieSecFktRows, so a test that
    // sets in another kind with SetSubPages must not call this.
    TLinieSecFktRows& Rows(LinieP& page) { return *static_cast<TLinieSecFktRows*>(page.SubPages()); }
};

TEST_F(LineSubPagesGolden, SecurityFunctions) {
    K().OptLiFkt = 1;
    K().OptBereich = 1;
    harness.Doc().ModulRange[1].FirstPort = 1;
    const int first = First(1);
    D().Linie[first].LiFkt = 1; // release by remote, a port chosen
    // In order: occupied, module slot 1, output 1 counted from 0 (port 2, as the module's first
    // port is 1), time 20.
    D().Linie[first].SecPort[0] = {1, 1, 1, 20};
    D().Linie[first].Freigabe = 30;
    D().Linie[first + 1].LiFkt = 4; // blocking
    D().Linie[first + 1].Bereich = 2;
    D().Linie[first + 2].LiFkt = 5; // hold-up
    D().Linie[first + 3].LiFkt = 7; // sabotage
    D().Linie[first + 3].SaboRueck = 12;
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetSecFct));
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        ASSERT_NE(Rows(page).Frame(r), nullptr);
        kittest::ExpectGolden("LinieSecFkt_" + std::to_string(r + 1),
                              kit::DumpControlTree(*Rows(page).Frame(r)));
    }
}

TEST_F(LineSubPagesGolden, EMailRowVoiceSelectorAndBitPatterns) {
    K().UseEMail = 1;
    K().OptNakPort = 1;
    rtl::ToRecordText(D().ZielEMail[1].Name, "Desk");
    rtl::ToRecordText(D().ZielVoice[0].Name, "Guard");
    const int first = First(1);
    rtl::ToRecordText(D().LinieEMail[first].Text, "Door open");
    D().LinieEMail[first].Ausl = 1;
    // The values 2 here and 1 below stand for the destinations at index 1 and index 0, named
    // above.
    D().LinieEMail[first].Ziel[0] = 2;
    D().LinieVoice[first].Ziel[0] = 1;
    D().LinieVoice[first].QuittMaske = 1;
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetEMail));
    kittest::ExpectGolden("LinieEMailRow", kit::DumpControlTree(*Rows(page).EMailRow(0)));
    // Voice selectors load only while their tab is shown, so the tab is selected before the dump.
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    kittest::ExpectGolden("LinieVoiceSelector", kit::DumpControlTree(*Rows(page).VoiceSelector(0)));

    D().Modul[3].Typ = 6;
    harness.Gf().ComposePageTree();
    const auto* fill = "0010";
    // Five bytes are four characters and the terminating zero; without it an entry would run on
    // into the next.
    for (int e = 0; e < 33; ++e)
        std::memcpy(reinterpret_cast<char(*)[5]>(&D().BitMuster[3])[e], fill, 5);
    LinieP& bits = Open(37, 3);
    ASSERT_TRUE(bits.PageControlLinie->UserSelectTab(bits.TabSheetBitm));
    kittest::ExpectGolden("LinieBitMuster", kit::DumpControlTree(*Rows(bits).BitMuster()));
}

} // namespace
