// The main window's KYZ type label: shown with the type of the panel protocol while the open
// configuration's panel group speaks it, hidden otherwise, and copied into the report's
// customer block while it shows.
#include "SavedConfigFixture.h"

#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace apptest {
namespace {

class KyzTypLabel : public SavedConfigTest {
protected:
    // A panel group needs an IP path: ISDN with IP.
    int DeviceType() const override { return 2; }
    bool ReportHas(const std::string& line) {
        // The report's customer block, which carries the line, needs a customer.
        rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Kunde");
        const std::vector<std::string> lines = ReportLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    /// The label's caption as the report prints it: filled with blanks to 30 characters.
    static std::string Padded(std::string caption) {
        caption.resize(30, ' ');
        return caption;
    }
};

TEST_F(KyzTypLabel, ShowsTheTypeWhileTheGroupSpeaksKyzAndTheReportPrintsIt) {
    ASSERT_NE(form->LabelKyzTyp, nullptr);
    EXPECT_FALSE(form->LabelKyzTyp->Visible()) << "no KYZ group in a new configuration";
    EXPECT_FALSE(ReportHas(Padded(form->Ctx().KyzTypText[0])));

    // The interface page's panel group and its path, as the next store of the pages finds them.
    const struct {
        std::uint32_t group, way;
        int shown; // -1 hidden
    } cases[] = {{2, 0, 0}, {2, 1, 1}, {1, 1, -1}, {2, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.way));
        form->Doc().CfgData.Geraet.GrpTyp = c.group;
        for (TCfgGmaIpZiel& z : form->Doc().CfgData.GmaIpZiel)
            z.Opt1 = c.way;
        form->StoreFrames();
        EXPECT_EQ(form->LabelKyzTyp->Visible(), c.shown >= 0);
        for (int type : {0, 1})
            EXPECT_EQ(ReportHas(Padded(form->Ctx().KyzTypText[type])), type == c.shown) << type;
        if (c.shown >= 0) {
            EXPECT_EQ(form->LabelKyzTyp->Caption(), form->Ctx().KyzTypText[c.shown]);
        }
    }

    // Closed, the configuration takes the label with it.
    form->RunMenuCommand(TMenuId::MenuDateiClose, nullptr);
    EXPECT_FALSE(form->LabelKyzTyp->Visible());
}

} // namespace
} // namespace apptest
