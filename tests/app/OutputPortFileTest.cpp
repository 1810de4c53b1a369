// The board's output page of a new ISDN configuration through Save and Open as the user drives
// it: what the user types into a port in use comes back; the file carries only the ports in
// use, so a port that is not in use comes back as a fresh one, whatever was typed into it.
#include "SavedConfigFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/ports/FramePort.h"
#include "ui/ports/FramePortRec.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace apptest {
namespace {

/// A word of the packed record, copied out so that a check can bind to it.
std::uint32_t W(std::uint32_t value) {
    return value;
}

class OutputPortFile : public SavedConfigTest {
protected:
    /// Selects the board's output page (module slot 0) when it has two rows or more; null when
    /// it has not.
    TFrame_Port* OpenOutputs() {
        for (int i = 0; i < form->TreeView->Items().Count(); ++i) {
            form->TreeView->SetSelected(form->TreeView->Items().Item(i));
            auto* page = dynamic_cast<TFrame_Port*>(form->PageFrame[static_cast<int>(TPageSlot::Port)]);
            if (page != nullptr && !page->AcknowledgePage() && page->PageModule == 0 &&
                page->Rows().size() >= 2) {
                node_ = i;
                return page;
            }
        }
        return nullptr;
    }
    /// Leaves the page for the tree's next node, which stores it.
    void Leave() {
        form->TreeView->SetSelected(form->TreeView->Items().Item(node_ + 1));
        ASSERT_EQ(form->PageFrame[static_cast<int>(TPageSlot::Port)], nullptr) << "the page stayed";
    }
    static void Type(TEdit* edit, const std::string& text) {
        edit->SetFocus();
        edit->UserSetText(text);
    }
    int node_ = -1;
};

// What the soak did: row 1 (the second output) gets a switching time only, row 0 a name and
// the NSL switch. Row 0 is in use and keeps all three through the file; row 1 is not (function
// 0, no switch ticked), so the record stores its time but the file leaves the port out.
TEST_F(OutputPortFile, APortInUseKeepsItsTimeAndAnUnusedOneComesBackFresh) {
    TFrame_Port* page = OpenOutputs();
    ASSERT_NE(page, nullptr);
    TFrame_PortRec* used = page->Rows().at(0);
    TFrame_PortRec* unused = page->Rows().at(1);
    const int usedPort = used->PortIndex(), unusedPort = unused->PortIndex();
    ASSERT_TRUE(unused->EditPortZeit1->Visible() && unused->EditPortZeit1->Enabled());
    Type(unused->EditPortZeit1, "120");
    Type(used->EditPortBez1, "Pumpe");
    used->CBoxNSL1->UserClick();
    Type(used->EditPortZeit1, "45");
    Leave();
    const TCfgPort& u = form->Doc().CfgData.Port[usedPort];
    const TCfgPort& n = form->Doc().CfgData.Port[unusedPort];
    ASSERT_EQ(W(u.Belegt), 1u);
    ASSERT_EQ(W(n.Belegt), 0u) << "a time alone does not put a port in use";
    ASSERT_EQ(W(n.Zeit1), 120u) << "the record keeps what the page accepted";

    SaveAndOpen("outputs");
    EXPECT_EQ(rtl::FromRecordText(u.Bez), "Pumpe");
    EXPECT_EQ(W(u.Nsl), 1u);
    EXPECT_EQ(W(u.Zeit1), 45u);
    EXPECT_EQ(W(n.Zeit1), 0u);

    page = OpenOutputs();
    ASSERT_NE(page, nullptr);
    struct Shown {
        int row;
        const char* name;
        const char* time;
        bool nsl;
    };
    for (const Shown& s : {Shown{0, "Pumpe", "45", true}, Shown{1, "", "0", false}}) {
        SCOPED_TRACE("row " + std::to_string(s.row));
        TFrame_PortRec* row = page->Rows().at(static_cast<std::size_t>(s.row));
        EXPECT_EQ(row->EditPortBez1->Text(), s.name);
        EXPECT_EQ(row->EditPortZeit1->Text(), s.time);
        EXPECT_EQ(row->CBoxNSL1->Checked(), s.nsl);
    }
}

} // namespace
} // namespace apptest
