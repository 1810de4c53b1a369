// The fire-panel parameters and the line level measurement on the real X server, worked with
// the mouse and the keys: the measuring module's first line made a fire-panel line, a threshold
// typed, the measure button clicked, the alarm measurement started and its question answered,
// the transfer dialog that opens for it connected to the simulated device over TCP, the result
// taken over into the parameters and stored with the page.
#include "DeviceSteps.h"

#include "SimDevice.h"
#include "core/Globalfkt.h"
#include "core/LinieMessung.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Timer.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameJezLiBmaPara.h"
#include "ui/lines/FrameJezMessung.h"
#include "ui/lines/FrameLinie.h"
#include "ui/lines/LinieSecFktRows.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QMessageBox>

#include <cstdint>
#include <string>

namespace xreal {

namespace {
TFormNeutral* MeasurementDialog() {
    return dynamic_cast<TFormNeutral*>(Screen->ModalForm());
}
} // namespace

class LineMeasurement : public DeviceSteps {};

TEST_F(LineMeasurement, AnAlarmMeasurementOverTcpIsTakenIntoTheParameters) {
    sim::SimSettings s;
    s.helpdesk.measAlarmResult = {22, 0, 1, 255}; // 22.0, 3k3
    WithDeviceOverTcp(s, [&](User& u, sim::SimDevice&, std::uint16_t port) {
        NewConfiguration(u);
        const std::string node = u.Ask([this] {
            form->Ctx().JEZEinMessButtonAktiv = 1;
            form->Ctx().BMARuheFkt = 1;     // thresholds
            form->Doc().CfgData.Modul[1].Typ = 5; // a measuring module
            form->GlobalFkt->BuildTreeView();
            for (int i = 0; i < form->TreeView->Items().Count(); ++i)
                if (form->TreeView->Items().Item(i)->Text().find("JEZ") != std::string::npos)
                    return form->TreeView->Items().Item(i)->Text();
            return std::string();
        });
        ASSERT_FALSE(node.empty());
        ChooseNode(u, node);
        TFrame_Linie* page = nullptr;
        ASSERT_TRUE(u.WaitFor(
            [&] {
                page = dynamic_cast<TFrame_Linie*>(form->PageFrame[static_cast<int>(TPageSlot::Linie)]);
                return page != nullptr && page->NodeKind() == 39 && page->AdvGroupBox1->Visible();
            },
            "the measuring module's line page"));
        Pick(u, *page->CBoxLiFkt[0], 1); // the fire-panel function
        TFrameJEZ_Line_BMA_Para* para =
            u.Ask([page] { return static_cast<TLinieSecFktRows*>(page->SubPages())->BmaPara(); });
        ASSERT_NE(para, nullptr);
        ASSERT_TRUE(u.WaitFor([para] { return para->ButtonMess->Visible(); }, "the fire-panel parameters"));
        ASSERT_EQ(u.Ask([para] { return para->CoBoxWiderstand->ItemIndex(); }), 1) << "no resistor";
        Pick(u, *para->CoBoxWiderstand, 1); // 3k3
        // A digit typed behind the shown 0: an edit left empty would be refused at once.
        u.Click(*para->EditWertRuhe);
        ASSERT_TRUE(u.WaitFor([para] { return para->EditWertRuhe->Focused(); }, "the keys in the threshold"));
        u.Key("End");
        u.Type("4");
        ASSERT_TRUE(u.WaitFor([para] { return para->EditWertRuhe->Text() == "04"; }, "the threshold typed"));
        Shot(u, "line-fire-panel-parameters");

        u.Click(*para->ButtonMess);
        ASSERT_TRUE(WaitForModal(
            u, [] { return MeasurementDialog(); }, "the measurement dialog"));
        TFormNeutral* dlg = u.Ask([] { return MeasurementDialog(); });
        auto* mess = u.Ask([dlg] { return dynamic_cast<TFrameJEZ_Messung*>(dlg->FrameMessung); });
        ASSERT_NE(mess, nullptr);
        Shot(u, "line-measurement");
        u.Click(*mess->ButtonAlarmSpg);
        AnswerBox(u, QMessageBox::Yes);

        // The transfer dialog for the measurement, beside the measurement dialog.
        TFormDatTransfer* t = nullptr;
        ASSERT_TRUE(u.WaitFor([&] { return (t = form->FormDatTransfer) != nullptr; }, "the transfer dialog"));
        ASSERT_TRUE(WaitForWindow(u, *t, "the transfer dialog"));
        ClickIndicator(u, *t->RadioButtonTCP);
        ASSERT_TRUE(u.WaitFor([t] { return t->RadioButtonTCP->Checked(); }, "the TCP way"));
        ASSERT_TRUE(ClickInto(u, *t->EditRufNr));
        for (const char* part : {"127", "0", "0"}) {
            u.Type(part);
            u.Key("period");
        }
        u.Type("1");
        ASSERT_TRUE(ClickInto(u, *t->EditIp5));
        u.Type(std::to_string(port));
        ASSERT_TRUE(ClickInto(u, *t->EditPassw));
        u.Type("1234");
        Shot(u, "line-measurement-transfer");
        u.Click(*t->ButtonDatTransOK);

        ASSERT_TRUE(u.WaitFor([mess] { return mess->PanelErg->Visible() && !mess->TimerJEZ->Enabled(); },
                              "the measured levels"));
        EXPECT_EQ(u.Ask([mess] { return mess->LabelPegelAlarm->Caption(); }),
                  u.Ask([mess] { return mess->LabelAlarmSpg->Caption(); }) + ": 22.0 V");
        Shot(u, "line-measurement-result");
        u.Click(*mess->ButtonBack);
        AnswerBox(u, QMessageBox::Ok);
        u.Click(*dlg->ButtonBack);
        ASSERT_TRUE(u.WaitFor([] { return MeasurementDialog() == nullptr; }, "the dialog closed"));
        EXPECT_EQ(u.Ask([para] { return para->EditWertAlarm->Text(); }), "19");

        // A click on another node stores the page.
        ChooseNode(u, "Customer");
        const int line = u.Ask([page] { return page->FirstLine(); });
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.Linie[line].WertAlarm}; }),
                  19u);
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.Linie[line].WertRuhe}; }),
                  4u);
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.Linie[line].Widerstand}; }),
                  3u);
    });
}

} // namespace xreal
