// The maintenance test page's test run: the start with the device password, the event tests,
// the result the device reports, the stop; and the destination lists of the selected row.
#include "ui/helpdesk/FrameHlpDskWart.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/helpdesk/FHlpDskWartungRecord.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <memory>

namespace {

/// The result picture of a result code.
int ResultPicture(int result) {
    // Pictures are indexes into the view's ImageListLed. Code 1 (running) has no case, since
    // ShowTestState picks picture 4 for it by itself. -1 means no picture, and ShowTestState then
    // clears the image and leaves the old text.
    switch (result) {
    case 0:
        return 5;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
    case 6:
        return 1;
    default:
        return -1;
    }
}

} // namespace

// ---- Test run ---------------------------------------------------------------------------------

std::string TFrameHlpDskWart::RefusalText(hdwart::PathVerdict verdict, const hdwart::ZielEntry& e) const {
    switch (verdict) {
    case hdwart::PathVerdict::SwitchedOff:
        return MsgText[1];
    case hdwart::PathVerdict::CentreNotReached: {
        // The path lamp may well be green: the centre's own dot beside it is what refuses.
        std::string text = MsgText[2];
        // An index of 8 or more has no receiving centre record, so the name stays empty and "%1"
        // is simply cut out of the text.
        const std::string name =
            e.zielIdx < 8 ? rtl::FromRecordText(host_.Doc().CfgData.ZielNsl[e.zielIdx].Name) : std::string();
        if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, name);
        return text;
    }
    default:
        return MsgText[0];
    }
}

bool TFrameHlpDskWart::DeviceConnected() const {
    return host_.DeviceConnected();
}

// The button's caption is the state: ButtonText[0] starts, ButtonText[1] stops. A start takes one
// of three ways: ask for the password, send the start with the known password, or, with test mode
// already on, send just another event test. The start block must return after setting the stop
// caption, or the check below would match it and stop the test in the same click.
void TFrameHlpDskWart::ButtonOKStoppClick(TObject*) {
    if (ButtonOKStopp->Caption() == ButtonText[0]) {
        host_.WriteLog("Wart Test Start");
        const hdwart::ZielEntry* e = SelectedZiel();
        // Without a device, or without a destination line to send to, no test can run: the
        // page never shows one as running that was not sent.
        if (e == nullptr || !DeviceConnected()) {
            ShowTestState(false, 0);
            return;
        }
        hdwart::NslState nsl[8];
        for (int d = 0; d < 8; ++d)
            nsl[d] = {view_.KozdZiel[d].Ok, view_.KozdZiel[d].Used};
        const hdwart::PathVerdict verdict = hdwart::CheckPath(RadioKind(), *e, view_.WayState, nsl);
        // A refused path leaves caption, password and TestRunning as they were, so the user can
        // choose another destination and press start again.
        if (verdict != hdwart::PathVerdict::Usable) {
            rtl::MsgBox(RefusalText(verdict, *e), "", rtl::MB_OK);
            return;
        }
        // Over the local (serial or USB) link a password record that grants the right lets
        // the test run without asking.
        if (host_.Doc().CfgData.Passwort[0].Sp[12] != 0 && view_.LocalLink != 0)
            TestPassword = Global_Fkt::ScrambleText("");
        // The password outlives a stop, so a later start on this page goes to the next branch
        // without asking. Only "-1", set at first, after a cancelled prompt or by PasswordRefused,
        // leads here.
        if (TestPassword == "-1") {
            host_.WriteLog("--> INBCHK_START");
            auto prompt = std::make_unique<TFormPwd_Check>(this, "5", "1", "1", "", "");
            prompt->ShowModal();
            // Both the answer and the typed text are read here because the dialog is destroyed
            // before they are evaluated.
            const bool ok = prompt->OkDone != 0;
            std::string typed = prompt->EditPwd->Text();
            TestPassword = Global_Fkt::ScrambleText(rtl::Utf8ToCp1252(typed));
            std::fill(typed.begin(), typed.end(), '\0');
            prompt->EditPwd->SetText("");
            TestRunning = 1;
            prompt.reset();
            cryptoforms::ResultWord() = 0;
            // After a cancel the scrambled text must go again: anything other than "-1" would
            // count as a known password at the next start.
            if (!ok) {
                TestPassword = "-1";
                TestRunning = 0;
                return;
            }
            // While running is true the 6 has no effect: the display shows ResultText[1] and
            // picture 4.
            ShowTestState(true, 6);
        } else if (TestRunning == 0) {
            host_.WriteLog("--> INBCHK_START");
            host_.Command(5, 5, 1, TestPassword);
            TestRunning = 1;
            ShowTestState(true, 6);
        } else {
            // Reached when a result has brought the start caption back while TestRunning is still
            // 1: the device needs no second start command, only the next event.
            SendEventTest();
            ShowTestState(true, 6);
        }
        ButtonOKStopp->SetCaption(ButtonText[1]);
        return;
    }
    if (ButtonOKStopp->Caption() == ButtonText[1]) {
        host_.Command(5, 5, 0, TestPassword);
        TestRunning = 0;
        ButtonOKStopp->SetCaption(ButtonText[0]);
        // Code 5 writes ResultText[5], the text by which ShowInbTestResult recognises a stopped
        // test and keeps late answers off the display.
        ShowTestState(false, 5);
    }
}

void TFrameHlpDskWart::ShowTestState(bool running, int result) {
    // Example: running false with result 3 gives picture 2 and ResultText[3]; result 6 gives
    // picture 1 and borrows ResultText[5], the stopped text.
    const int picture = running ? 4 : ResultPicture(result);
    if (running)
        LabelTestErg->SetCaption(ResultText[1]);
    else if (picture >= 0)
        LabelTestErg->SetCaption(ResultText[result == 6 ? 5 : result]);
    EnableSelection(!running);
    if (picture >= 0)
        view_.ImageListLed->GetBitmap(picture, ImageErg);
    else
        ImageErg->Picture() = TPicture();
}

void TFrameHlpDskWart::SendEventTest() {
    const TTreeNode* node = host_.HelpdeskTree() != nullptr ? host_.HelpdeskTree()->Selected() : nullptr;
    const Global_Fkt* gf = host_.Gf();
    // Without a service object no module variant counts as present, and without a selected node
    // the group is worked out from an empty text.
    const hdwart::GroupOffset g =
        hdwart::GroupOfNode(node != nullptr ? node->Text() : std::string(), host_.Doc().CfgData.Modul[1].Typ,
                            [gf](int v) { return gf != nullptr && gf->HasModulVariant(v); });
    const hdwart::ZielEntry* e = SelectedZiel();
    // The words must be filled before the command goes out, because the view's FlexEvent hands
    // them on from EvtTestParams. Line number and code are read from the labels, so these must
    // show the selected row. With no radio chosen, -1 is raised to 0, the NSL channel.
    evtTestParams_ =
        hdwart::EventTestWords(SelInfo, std::max(RadioKind(), 0), e != nullptr ? *e : hdwart::ZielEntry{}, g,
                               LabelTLiNr->Caption(), LabelTCode->Caption());
    host_.Command(5, 5, 0x13, TestPassword);
}

void TFrameHlpDskWart::ShowTestModeLed(bool on) {
    view_.ImageListLed->GetBitmap(on ? 2 : 1, ImageTestAktiv);
}

// Locked while the result text says running. SchaltState and evtValue change together: from 3 and
// 0 a click leads to 2 and 1, the next one back. SendEventTest passes evtValue on within SelInfo.
void TFrameHlpDskWart::ButtonSchaltenClick(TObject*) {
    if (LabelTestErg->Caption() == ResultText[1]) return;
    if (SchaltState == 2) {
        SchaltState = 3;
        SelInfo.evtValue = 0;
        view_.ImageListLed->GetBitmap(3, ButtonSchalten->Glyph());
    } else {
        SchaltState = 2;
        SelInfo.evtValue = 1;
        view_.ImageListLed->GetBitmap(2, ButtonSchalten->Glyph());
    }
}

// Only the display and the selection change here; no command goes to the device.
void TFrameHlpDskWart::TimerTestTimer(TObject*) {
    ShowTestState(false, 0);
}

void TFrameHlpDskWart::FrameResize(TObject*) {
    AdvFormStyler1->SetStyle(static_cast<int>(host_.Ctx().StyleIndex));
    AdvSmoothPanel1->SetVisible(true);
    AdvSmoothPanel1->SetBounds(0, -1, Width(), Height());
}

// Example: state 1 with status 1 sets the stop caption, lights the test lamp, sends the event test
// and shows picture 4 with ResultText[1]. A state other than 0 or 1 leaves the lamp alone.
void TFrameHlpDskWart::ShowInbTestResult(int state, int status) {
    if (status == 1) SetOkStoppCaption(false);
    if (state == 0) {
        ShowTestModeLed(false);
        host_.WriteLog("<-- INBCHK_STOPP");
    } else if (state == 1) {
        ShowTestModeLed(true);
        host_.WriteLog("<-- INBCHK_START");
        // The device confirmed the start: the first event test follows by itself.
        SendEventTest();
    }
    // After a stop the display keeps the stopped state, whatever comes late.
    if (LabelTestErg->Caption() != ResultText[5]) {
        const int picture = status == 0 ? 5 : status == 1 ? 4 : status == 3 ? 2 : status == 4 ? 3 : 1;
        view_.ImageListLed->GetBitmap(picture, ImageErg);
        // The status comes from the device's report, so it is checked against the ten texts before
        // it is used as an index.
        LabelTestErg->SetCaption(status >= 0 && status < 10 ? ResultText[status] : std::string());
    }
    if (status == 0 || status == 3 || status == 4) SetOkStoppCaption(true);
}

void TFrameHlpDskWart::PasswordRefused() {
    TestPassword = "-1";
    ShowTestState(false, 0);
    ButtonOKStopp->SetCaption(ButtonText[0]);
}

// ---- Destination lists --------------------------------------------------------------------------

void TFrameHlpDskWart::ShowDestLists(const hdwart::DestLists& lists) {
    // Old entries are wiped first, so a shorter list leaves none behind. The new ones must fit
    // into kZielInfoSize, as the copy runs over the whole of lists.info.
    for (hdwart::ZielEntry& e : ZielInfo)
        e = {};
    zielCount_ = static_cast<int>(lists.info.size());
    for (int i = 0; i < zielCount_; ++i)
        ZielInfo[i] = lists.info[static_cast<std::size_t>(i)];
    struct TFill {
        TListBox* box;
        const std::vector<std::string>* lines;
    };
    for (const TFill& f : {TFill{ListBoxWay, &lists.way}, TFill{ListBoxZiele, &lists.ziele},
                           TFill{ListBoxNrAdr, &lists.nrAdr}}) {
        f.box->Clear();
        for (const std::string& line : *f.lines)
            f.box->Items().Add(line);
        // Lines without a destination entry behind them stay unselected, so SelectedZiel returns
        // null and no test can start on them.
        f.box->SetItemIndex(zielCount_ > 0 && f.box->Items().Count() > 0 ? 0 : -1);
    }
}

// The four ShowZiele methods differ only in the channel. Whether the second path's label is
// visible tells BuildDestLists if that path counts.
void TFrameHlpDskWart::ShowZieleNsl(int a, int b, int rowType) {
    ShowDestLists(hdwart::BuildDestLists(host_.Doc().CfgData, hdwart::kNsl, rowType, a, b, WegName,
                                         LabelWay2->Visible()));
}

void TFrameHlpDskWart::ShowZieleSms(int a, int b, int rowType) {
    ShowDestLists(hdwart::BuildDestLists(host_.Doc().CfgData, hdwart::kSms, rowType, a, b, WegName,
                                         LabelWay2->Visible()));
}

void TFrameHlpDskWart::ShowZieleVoice(int a, int b, int rowType) {
    ShowDestLists(hdwart::BuildDestLists(host_.Doc().CfgData, hdwart::kVoice, rowType, a, b, WegName,
                                         LabelWay2->Visible()));
}

void TFrameHlpDskWart::ShowZieleEMail(int a, int b, int rowType) {
    ShowDestLists(hdwart::BuildDestLists(host_.Doc().CfgData, hdwart::kEMail, rowType, a, b, WegName,
                                         LabelWay2->Visible()));
}

// The line index doubles as the index into ZielInfo, so the list must keep the order of the
// entries. The pointer goes into the page's own array, which the next ShowDestLists overwrites.
const hdwart::ZielEntry* TFrameHlpDskWart::SelectedZiel() const {
    const int i = ListBoxZiele->ItemIndex();
    return i >= 0 && i < zielCount_ ? &ZielInfo[i] : nullptr;
}

// The comparison has to come before the lists are aligned, as afterwards they agree. Example: the
// destinations list moves from 0 to 2 while the number list is still at 0, so the result is
// cleared and the other two follow to 2. A list too short for the index gets no selection.
void TFrameHlpDskWart::SyncLists(TListBox* clicked, const TListBox* compared) {
    // The lists are one: another line chosen in any of them clears the last result.
    if (ListBoxZiele->ItemIndex() != compared->ItemIndex()) ResetResultDisplay();
    const int index = clicked->ItemIndex();
    for (TListBox* box : {ListBoxWay, ListBoxZiele, ListBoxNrAdr})
        if (box != clicked) box->SetItemIndex(index < box->Items().Count() ? index : -1);
}

void TFrameHlpDskWart::ListBoxZieleClick(TObject*) {
    SyncLists(ListBoxZiele, ListBoxNrAdr);
}

void TFrameHlpDskWart::ListBoxZieleMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    SyncLists(ListBoxZiele, ListBoxWay);
}

// Here the clicked list is itself the one compared: it has the new line, while the destinations
// list still has the old one.
void TFrameHlpDskWart::ListBoxNrAdrClick(TObject*) {
    SyncLists(ListBoxNrAdr, ListBoxNrAdr);
}

void TFrameHlpDskWart::ListBoxNrAdrMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    SyncLists(ListBoxNrAdr, ListBoxNrAdr);
}

void TFrameHlpDskWart::ListBoxWayClick(TObject*) {
    SyncLists(ListBoxWay, ListBoxWay);
}

void TFrameHlpDskWart::ListBoxWayMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    SyncLists(ListBoxWay, ListBoxWay);
}

void TFrameHlpDskWart::ResetResultDisplay() {
    if (const TImage* inactive = view_.Led("ImageTreeInaktiv"))
        ImageErg->Picture() = inactive->Picture();
    else
        view_.ImageListLed->GetBitmap(1, ImageErg);
    LabelTestErg->SetCaption("----");
}
