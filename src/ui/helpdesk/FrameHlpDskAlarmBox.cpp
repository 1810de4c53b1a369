// The helpdesk view's remote-access lamp and the reduced view of the alarm-box variant, which
// watches a single alarm box: no lines but the first, no supply, sabotage or path rows, and the
// session's buttons in one column.
#include "core/CfgDocument.h"
#include "core/HelpdeskPages.h"
#include "core/HelpdeskReports.h"
#include "core/ProgramContext.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <initializer_list>
#include <iterator>

void TFrame_HlpDsk::ShowRemoteCfgLed() {
    SetLed(Led("ImageRemoteCfg"), hdpage::RemoteAccessLit(host_.Doc().CfgData, host_.Doc().CfgKunde) ? hdreport::kLedGreen
                                                                                          : hdreport::kLedGrey);
}

void TFrame_HlpDsk::ApplyAlarmBoxLayout() {
    // Controls of the full view the alarm box has no use for; some exist only in certain
    // layouts, so they are looked up by name.
    static constexpr const char* kHidden[] = {
        "Label1",           "ButtonBL1",           "Label2",            "ButtonBL2",           "ImageLEDLine2",
        "PanelLineLed2_8",  "PanelPortLed3",       "PanelPortLed4",     "ButtonWartTest",      "ButtonWarteSDel",
        "ImageLedSmsWartes", "ImageLedNetzSpg",    "ImageLedBattSpg",   "ImageLedKey",         "ImageLedVoiceWartes",
        "LabelNetzSpg",     "LabelBattSpg",        "LabelSmsWartes",    "LabelVoiceWartes",    "Button2WegStoer",
        "LabelKey",         "ButtonSaboRueck",     "LabelSaboaktiv",    "ImageSaboAktiv",      "ImageLedState",
        "LabelVbStoer",     "ImageLedHw",          "LabelHw",           "ButtonErstAuslDel",   "ButtonIPIntPara",
        "ButtonWarteschl",  "ButtonDetailsSystem", "ButtonModemInfos",  "ButtonDetails2Weg",   "ButtonIsdnStoer",
        "ButtonEreignisSp", "ButtonHistErstaus",   "ButtonAsKey",       "Labelgeblockt",       "LabelLedLineTrouble",
        "ImageLedLineTrouble", "ButtonDebug",      "ImageLedISDN",      "ImageLedWeg1",        "LabelISDN",
        "LabelWeg1",        "ImageLedAlWartes",    "LabelALWarte",
    };
    for (const char* name : kHidden)
        if (auto* c = dynamic_cast<TControl*>(FindComponent(name))) c->SetVisible(false);

    // The system rows close up: the clock in the mains row, the configuration below it and
    // the maintenance below that.
    TImage* mainsLed = Led("ImageLedNetzSpg");
    const int rowStep = LabelBattSpg->Top() - LabelNetzSpg->Top();
    auto row = [&](TControl* led, TControl* label, int rows) {
        led->SetTop(mainsLed->Top() + rows * rowStep);
        label->SetTop(LabelNetzSpg->Top() + rows * rowStep);
    };
    ButtonClockSet->SetTop(ButtonNetzSpgStoer->Top());
    row(Led("ImageLedClock"), LabelClock, 0);
    TImage* cfgLed = Led("ImageLedCfg");
    auto* cfgLabel = dynamic_cast<TLabel*>(FindComponent("LabelCfg"));
    if (cfgLabel == nullptr) {
        cfgLed->SetParent(GroupBoxSystem);
        cfgLed->SetBounds(mainsLed->Left(), 0, mainsLed->Width(), mainsLed->Height());
        cfgLabel = transferdlg::Place<TLabel>(this, GroupBoxSystem, "LabelCfg", LabelNetzSpg->Left(), 0,
                                              LabelNetzSpg->Width(), LabelNetzSpg->Height());
        cfgLabel->SetCaption(host_.Ctx().Text("HlpDsk", "LabelCfg"));
    }
    cfgLed->SetVisible(true);
    cfgLabel->SetVisible(true);
    row(cfgLed, cfgLabel, 1);
    ButtonWart->SetTop(ButtonNetzSpgStoer->Top() + 2 * rowStep);
    if (auto* maintenance = dynamic_cast<TControl*>(FindComponent("LabelWartung")))
        row(Led("ImageLedWartung"), maintenance, 2);

    // History, terminal, disconnect and leave in the right-hand column from the commissioning
    // test's row down; the key change takes the hidden debug button's place.
    // (Measured on buttons that stay where they are: the layout is applied again after every
    // page switch.)
    const int step = ButtonSysCheck->Top() - ButtonAsInBTest->Top();
    const int column = ButtonWartTest->Left();
    TButton* const column4[] = {ButtonHistorie, ButtonTerminal, ButtonTrennen, ButtonAbbruch};
    for (std::size_t i = 0; i < std::size(column4); ++i)
        column4[i]->SetBounds(column, ButtonAsInBTest->Top() + static_cast<int>(i) * step, ButtonAsInBTest->Width(),
                              ButtonAsInBTest->Height());
    ButtonASKeyChange->SetBounds(ButtonDebug->Left(), ButtonDebug->Top(), ButtonDebug->Width(),
                                 ButtonDebug->Height());

    // The history kinds without the first alarms, the event memory and the key: the remaining
    // ones close up in their two columns, the path states last, and the panel shrinks to them.
    TButton* const kinds[] = {ButtonHistError,    ButtonHistServ,      ButtonHistSystem, ButtonHistPort,
                              ButtonHistEventAll, ButtonHistEventLine, ButtonHistAll,    ButtonHistWaySts};
    const int left = ButtonHistError->Left(), top = ButtonHistError->Top();
    const int across = ButtonHistServ->Left() - left;
    const int down = ButtonHistError->Height() + 1;
    int n = 0;
    for (TButton* b : kinds) {
        b->SetLeft(left + (n % 2) * across);
        b->SetTop(top + (n / 2) * down);
        ++n;
    }
    const int foot = top + ((n + 1) / 2) * down;
    EditHistAnz->SetTop(foot);
    LabelHistAnz->SetTop(foot + 3);
    ButtonClose->SetTop(foot);
    PanelHistButton->SetHeight(foot + ButtonClose->Height() + 4);

    LineTxtLabel[0]->SetCaption(LabelAlarmBox->Caption());
}
