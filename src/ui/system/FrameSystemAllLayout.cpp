/*
 * Holds the designed form of the general system settings page as one constant table and hands it
 * out as a read-only span. Each row ties a control pointer of the page to its name, rectangle and
 * flags, and where there is one, to its parent and its configuration field. Parents stand above
 * their children, so GroupBoxDtmf follows PanelDtmfOptionen and precedes its own edits. Rows are
 * grouped by place on the page, while the StoreAt numbers run without gap or repeat from 1 to 53
 * in a different order. The announcement rows index the page's AnsCombo and AnsLabel arrays by
 * slot.
 */
#include "ui/system/FrameSystemAllLayout.h"

#include "core/fields/AnsageName.h"
#include "core/fields/Geraet.h"
#include "core/fields/Kunde.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/SysAllg.h"
#include "ui/system/FrameSystemAll.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"

namespace {

namespace A = fields::AnsageName;
namespace G = fields::Geraet;
namespace K = fields::Kunde;
namespace N = fields::SchnittstAllg;
namespace S = fields::SysAllg;
using kit::Entry;
using kit::Into;
using kit::IntoAt;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kPlain;
using kit::kTitle;
using P = TFrame_System_All;

// The designed places; the page moves and sizes the groups by device type and options. The
// controls of fields name their catalogue rows, with their places in the page's storing order:
// combos, check boxes, DTMF, delays, announcements, code, NSL options, dial attempts.
// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    // The page title and the message paths: channels with their dial attempts, then the
    // disconnect options in the columns L, S and R.
    {Into<&P::LabelSystem>, "LabelSystem", {12, 8, 400, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::GroupBoxMeldung>, "GroupBoxMeldung", {8, 40, 250, 128}, 0, -1, kCaption},
    {Into<&P::LabelMeldung>, "LabelMeldung", {8, 16, 140, 13}, 0, -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::LabelAnzAnW>, "LabelAnzAnW", {150, 16, 90, 13}, G::AnwahlNsl, -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxMeldungNSL>, "CBoxMeldungNSL", {8, 34, 140, 17}, Entry(K::UseNsl).StoreAt(16), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::EditAnwahlNsl>, "EditAnwahlNsl", {160, 32, 30, 21}, Entry(G::AnwahlNsl).Limited(2).BlankZero().StoreAt(50), -1, 0, "GroupBoxMeldung"},
    {Into<&P::CBoxMeldungSMS>, "CBoxMeldungSMS", {8, 56, 140, 17}, Entry(K::UseSms).StoreAt(18), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::EditAnwahlSms>, "EditAnwahlSms", {160, 54, 30, 21}, Entry(G::AnwahlSms).Limited(2).BlankZero().StoreAt(51), -1, kHidden, "GroupBoxMeldung"},
    {Into<&P::CBoxMeldungVoice>, "CBoxMeldungVoice", {8, 78, 140, 17}, Entry(K::UseVoice).StoreAt(17), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::EditAnwahlVoice>, "EditAnwahlVoice", {160, 76, 30, 21}, Entry(G::AnwahlVoice).Limited(2).BlankZero().StoreAt(52), -1, kHidden, "GroupBoxMeldung"},
    {Into<&P::CBoxMeldungEMail>, "CBoxMeldungEMail", {8, 100, 140, 17}, Entry(K::UseEMail).StoreAt(19), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::EditAnwahlEMail>, "EditAnwahlEMail", {160, 98, 30, 21}, Entry(G::AnwahlEMail).Limited(2).BlankZero().StoreAt(53), -1, 0, "GroupBoxMeldung"},
    {Into<&P::LabelTrennen>, "LabelTrennen", {260, 16, 400, 13}, 0, -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenL_NSL>, "CBoxTrennenL_NSL", {260, 34, 190, 17}, Entry(S::TrennenL_NSL).StoreAt(4), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenL_SMS>, "CBoxTrennenL_SMS", {260, 56, 190, 17}, Entry(S::TrennenL_SMS).StoreAt(5), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenL_Voice>, "CBoxTrennenL_Voice", {260, 78, 190, 17}, Entry(S::TrennenL_Voice).StoreAt(6), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenL_EMail>, "CBoxTrennenL_EMail", {260, 100, 190, 17}, Entry(S::TrennenL_EMail).StoreAt(7), -1, kCaption | kHidden, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenS_NSL>, "CBoxTrennenS_NSL", {460, 34, 190, 17}, Entry(S::TrennenS_NSL).StoreAt(8), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenS_SMS>, "CBoxTrennenS_SMS", {460, 56, 190, 17}, Entry(S::TrennenS_SMS).StoreAt(9), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenS_Voice>, "CBoxTrennenS_Voice", {460, 78, 190, 17}, Entry(S::TrennenS_Voice).StoreAt(10), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenS_EMail>, "CBoxTrennenS_EMail", {460, 100, 190, 17}, Entry(S::TrennenS_EMail).StoreAt(11), -1, kCaption | kHidden, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenR_NSL>, "CBoxTrennenR_NSL", {660, 34, 190, 17}, Entry(S::TrennenR_NSL).StoreAt(12), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenR_SMS>, "CBoxTrennenR_SMS", {660, 56, 190, 17}, Entry(S::TrennenR_SMS).StoreAt(13), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenR_Voice>, "CBoxTrennenR_Voice", {660, 78, 190, 17}, Entry(S::TrennenR_Voice).StoreAt(14), -1, kCaption, "GroupBoxMeldung"},
    {Into<&P::CBoxTrennenR_EMail>, "CBoxTrennenR_EMail", {660, 100, 190, 17}, Entry(S::TrennenR_EMail).StoreAt(15), -1, kCaption | kHidden, "GroupBoxMeldung"},
    {Into<&P::ChBoxTrennenPPP>, "ChBoxTrennenPPP", {260, 122, 190, 17}, Entry(S::TrennenPPP).StoreAt(23), -1, kCaption, "GroupBoxMeldung"},
    // Voice parameters.
    {Into<&P::GroupBoxVoPara>, "GroupBoxVoPara", {8, 178, 258, 180}, 0, -1, kCaption},
    {Into<&P::LabelZielWWCnt>, "LabelZielWWCnt", {8, 22, 150, 13}, S::ZielWWCnt, -1, kCaption, "GroupBoxVoPara"},
    {Into<&P::CBoxZielWWCnt>, "CBoxZielWWCnt", {170, 18, 70, 21}, Entry(S::ZielWWCnt).StoreAt(3), -1, kDropDownList, "GroupBoxVoPara"},
    {Into<&P::LabelRetryCnt>, "LabelRetryCnt", {8, 50, 150, 13}, S::RetryCnt, -1, kCaption, "GroupBoxVoPara"},
    {Into<&P::CBoxRetryCnt>, "CBoxRetryCnt", {170, 46, 70, 21}, Entry(S::RetryCnt).StoreAt(2), -1, kDropDownList, "GroupBoxVoPara"},
    {Into<&P::LabelDelayStart>, "LabelDelayStart", {8, 78, 150, 13}, S::DelayStart, -1, kCaption, "GroupBoxVoPara"},
    {Into<&P::MaskEditDelayStart>, "MaskEditDelayStart", {170, 74, 40, 21}, Entry(S::DelayStart).ZeroPad(3).StoreAt(27), -1, 0, "GroupBoxVoPara"},
    {Into<&P::LabelDelayRetry>, "LabelDelayRetry", {8, 106, 150, 13}, S::DelayRetry, -1, kCaption, "GroupBoxVoPara"},
    {Into<&P::MaskEditDelayRetry>, "MaskEditDelayRetry", {170, 102, 40, 21}, Entry(S::DelayRetry).ZeroPad(3).StoreAt(28), -1, 0, "GroupBoxVoPara"},
    {Into<&P::LabelDelayEinzel>, "LabelDelayEinzel", {8, 134, 150, 13}, S::DelayEinzel, -1, kCaption, "GroupBoxVoPara"},
    {Into<&P::MaskEditDelayEinzel>, "MaskEditDelayEinzel", {170, 130, 40, 21}, Entry(S::DelayEinzel).ZeroPad(3).StoreAt(29), -1, 0, "GroupBoxVoPara"},
    {Into<&P::LabelInSek1>, "LabelInSek1", {8, 158, 150, 13}, 0, -1, kCaption, "GroupBoxVoPara"},
    // DTMF timings, the GSM use and the voice defaults button.
    {Into<&P::PanelDtmfOptionen>, "PanelDtmfOptionen", {271, 178, 217, 180}, 0, -1, kPlain},
    {Into<&P::GroupBoxDtmf>, "GroupBoxDtmf", {0, 0, 215, 112}, 0, -1, kCaption, "PanelDtmfOptionen"},
    {Into<&P::LabelDtmfEingabePause>, "LabelDtmfEingabePause", {8, 22, 150, 13}, S::DtmfEingabePause, -1, kCaption, "GroupBoxDtmf"},
    {Into<&P::EditDtmfEingabePause>, "EditDtmfEingabePause", {160, 18, 30, 21}, Entry(S::DtmfEingabePause).StoreAt(24), -1, 0, "GroupBoxDtmf"},
    {Into<&P::LabelDtmfWaitOut>, "LabelDtmfWaitOut", {8, 46, 150, 13}, S::DtmfWaitOut, -1, kCaption, "GroupBoxDtmf"},
    {Into<&P::EditDtmfWaitOut>, "EditDtmfWaitOut", {160, 42, 30, 21}, Entry(S::DtmfWaitOut).StoreAt(25), -1, 0, "GroupBoxDtmf"},
    {Into<&P::LabelDtmfWaitIn>, "LabelDtmfWaitIn", {8, 70, 150, 13}, S::DtmfWaitIn, -1, kCaption, "GroupBoxDtmf"},
    {Into<&P::EditDtmfWaitIn>, "EditDtmfWaitIn", {160, 66, 30, 21}, Entry(S::DtmfWaitIn).StoreAt(26), -1, 0, "GroupBoxDtmf"},
    {Into<&P::LabelInSek2>, "LabelInSek2", {8, 92, 150, 13}, 0, -1, kCaption, "GroupBoxDtmf"},
    {Into<&P::ChBoxUseGsm>, "ChBoxUseGsm", {2, 118, 210, 17}, Entry(S::UseGsm).StoreAt(22), -1, kHidden, "PanelDtmfOptionen"},
    {Into<&P::ButtonVoStandard>, "ButtonVoStandard", {95, 140, 120, 25}, 0, -1, kCaption, "PanelDtmfOptionen"},
    // The options group: transmission mode, tamper message type and code, the release option
    // and, on the right, the NSL event options.
    {Into<&P::GroupBoxSysOpt>, "GroupBoxSysOpt", {8, 368, 250, 140}, 0, -1, kCaption},
    {Into<&P::LabelUeberTragung>, "LabelUeberTragung", {8, 22, 100, 13}, N::Uebertragung, -1, kCaption, "GroupBoxSysOpt"},
    {Into<&P::ComboBoxUbertragung>, "ComboBoxUbertragung", {112, 18, 128, 21}, Entry(N::Uebertragung).StoreAt(1), -1, kDropDownList, "GroupBoxSysOpt"},
    {Into<&P::LabelMeldgSabo>, "LabelMeldgSabo", {8, 48, 100, 13}, 0, -1, kCaption, "GroupBoxSysOpt"},
    {Into<&P::ComboBoxMeldgart>, "ComboBoxMeldgart", {112, 44, 128, 21}, 0, -1, kDropDownList, "GroupBoxSysOpt"},
    {Into<&P::LabelVdsCode>, "LabelVdsCode", {8, 74, 100, 13}, N::VdsCode, -1, kCaption, "GroupBoxSysOpt"},
    {Into<&P::EditVdsCode>, "EditVdsCode", {112, 70, 30, 21}, Entry(N::VdsCode).StoreAt(46), -1, 0, "GroupBoxSysOpt"},
    {Into<&P::LabelWaitQueue>, "LabelWaitQueue", {150, 74, 60, 13}, 0, -1, kCaption | kHidden, "GroupBoxSysOpt"},
    {Into<&P::ComboBoxWaitQueue>, "ComboBoxWaitQueue", {150, 70, 60, 21}, 0, -1, kDropDownList | kHidden, "GroupBoxSysOpt"},
    {Into<&P::ChBoxRemRCFreig>, "ChBoxRemRCFreig", {8, 100, 232, 17}, Entry(N::RemRCFreig).StoreAt(49), -1, kCaption, "GroupBoxSysOpt"},
    {Into<&P::LabelFctNslEvtTransmission>, "LabelFctNslEvtTransmission", {250, 22, 222, 13}, 0, -1, kCaption | kHidden, "GroupBoxSysOpt"},
    {Into<&P::ChBoxEvtZielPrioOff>, "ChBoxEvtZielPrioOff", {250, 44, 222, 17}, Entry(G::EvtZielPrioOff).StoreAt(47), -1, kCaption | kHidden, "GroupBoxSysOpt"},
    {Into<&P::LabelFctNslEvtAnz>, "LabelFctNslEvtAnz", {250, 74, 130, 13}, G::FctNslEvtAnwahlen, -1, kCaption | kHidden, "GroupBoxSysOpt"},
    {Into<&P::CoBoxFctNslEvtAnwahlen>, "CoBoxFctNslEvtAnwahlen", {384, 70, 80, 21}, Entry(G::FctNslEvtAnwahlen).StoreAt(48), -1, kDropDownList | kHidden, "GroupBoxSysOpt"},
    // Automatic maintenance functions.
    {Into<&P::GroupBoxAutoFkt>, "GroupBoxAutoFkt", {8, 518, 250, 70}, 0, -1, kCaption},
    {Into<&P::ChBoxWLokal>, "ChBoxWLokal", {8, 22, 232, 17}, Entry(N::WLokal).StoreAt(20), -1, kCaption, "GroupBoxAutoFkt"},
    {Into<&P::ChBoxWRemote>, "ChBoxWRemote", {8, 44, 232, 17}, Entry(N::WRemote).StoreAt(21), -1, kCaption, "GroupBoxAutoFkt"},
    // Default announcements in three columns: function and event supplements; the DTMF remote
    // functions; error, open, close and (full view only) the general ones.
    {Into<&P::GroupBoxVoDefault>, "GroupBoxVoDefault", {493, 178, 640, 180}, 0, -1, kCaption},
    {Into<&P::LabelFct>, "LabelFct", {8, 16, 200, 13}, 0, -1, kCaption, "GroupBoxVoDefault"},
    {Into<&P::LabelErg>, "LabelErg", {8, 54, 200, 13}, 0, -1, kCaption, "GroupBoxVoDefault"},
    {Into<&P::LabelDtmf>, "LabelDtmf", {218, 16, 200, 13}, 0, -1, kCaption, "GroupBoxVoDefault"},
    {Into<&P::LabelAllg>, "LabelAllg", {428, 104, 200, 13}, 0, -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 0>, "LabelAnsIDX_M1_Fs", {8, 34, 92, 13}, Entry(A::Name).At(0), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 0>, "CbAnsIDX_M1_Fs", {102, 30, 106, 21}, Entry(A::Name).At(0).StoreAt(30), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 1>, "LabelAnsIDX_Dev", {8, 72, 92, 13}, Entry(A::Name).At(1), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 1>, "CbAnsIDX_Dev", {102, 68, 106, 21}, Entry(A::Name).At(1).StoreAt(31), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 2>, "LabelAnsIDX_Ausl", {8, 94, 92, 13}, Entry(A::Name).At(2), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 2>, "CbAnsIDX_Ausl", {102, 90, 106, 21}, Entry(A::Name).At(2).StoreAt(32), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 3>, "LabelAnsIDX_Rueck", {8, 116, 92, 13}, Entry(A::Name).At(3), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 3>, "CbAnsIDX_Rueck", {102, 112, 106, 21}, Entry(A::Name).At(3).StoreAt(33), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 4>, "LabelAnsIDX_EvtAck", {428, 122, 92, 13}, Entry(A::Name).At(4), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 4>, "CbAnsIDX_EvtAck", {522, 118, 106, 21}, Entry(A::Name).At(4).StoreAt(34), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 5>, "LabelAnsIDX_Code", {428, 144, 92, 13}, Entry(A::Name).At(5), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 5>, "CbAnsIDX_Code", {522, 140, 106, 21}, Entry(A::Name).At(5).StoreAt(35), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 6>, "LabelAnsIDX_CR", {428, 166, 92, 13}, Entry(A::Name).At(6), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 6>, "CbAnsIDX_CR", {522, 162, 106, 21}, Entry(A::Name).At(6).StoreAt(36), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 7>, "LabelAnsIDX_Back", {428, 188, 92, 13}, Entry(A::Name).At(7), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 7>, "CbAnsIDX_Back", {522, 184, 106, 21}, Entry(A::Name).At(7).StoreAt(37), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 8>, "LabelAnsIDX_Error", {428, 34, 92, 13}, Entry(A::Name).At(8), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 8>, "CbAnsIDX_Error", {522, 30, 106, 21}, Entry(A::Name).At(8).StoreAt(38), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 9>, "LabelAnsIDX_Open", {428, 56, 92, 13}, Entry(A::Name).At(9), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 9>, "CbAnsIDX_Open", {522, 52, 106, 21}, Entry(A::Name).At(9).StoreAt(39), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 10>, "LabelAnsIDX_Close", {428, 78, 92, 13}, Entry(A::Name).At(10), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 10>, "CbAnsIDX_Close", {522, 74, 106, 21}, Entry(A::Name).At(10).StoreAt(40), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 11>, "LabelAnsIDX_FS_Schalt", {218, 34, 92, 13}, Entry(A::Name).At(11), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 11>, "CbAnsIDX_FS_Schalt", {312, 30, 106, 21}, Entry(A::Name).At(11).StoreAt(41), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 12>, "LabelAnsIDX_FS_Port", {218, 56, 92, 13}, Entry(A::Name).At(12), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 12>, "CbAnsIDX_FS_Port", {312, 52, 106, 21}, Entry(A::Name).At(12).StoreAt(42), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 13>, "LabelAnsIDX_FS_Nb", {218, 78, 92, 13}, Entry(A::Name).At(13), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 13>, "CbAnsIDX_FS_Nb", {312, 74, 106, 21}, Entry(A::Name).At(13).StoreAt(43), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 14>, "LabelAnsIDX_FS_PDis", {218, 100, 92, 13}, Entry(A::Name).At(14), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 14>, "CbAnsIDX_FS_PDis", {312, 96, 106, 21}, Entry(A::Name).At(14).StoreAt(44), -1, kDropDownList, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsLabel, 15>, "LabelAnsIDX_FS_PSts", {218, 122, 92, 13}, Entry(A::Name).At(15), -1, kCaption, "GroupBoxVoDefault"},
    {IntoAt<&P::AnsCombo, 15>, "CbAnsIDX_FS_PSts", {312, 118, 106, 21}, Entry(A::Name).At(15).StoreAt(45), -1, kDropDownList, "GroupBoxVoDefault"},
    {Into<&P::ButtonAnsLaden>, "ButtonAnsLaden", {428, 140, 85, 25}, 0, -1, kCaption, "GroupBoxVoDefault"},
    {Into<&P::ButtonAnsSpeichern>, "ButtonAnsSpeichern", {515, 140, 85, 25}, 0, -1, kCaption, "GroupBoxVoDefault"},
    {Into<&P::ButtonDetails>, "ButtonDetails", {602, 140, 33, 25}, 0, -1, 0, "GroupBoxVoDefault"},
};
// clang-format on

} // namespace

// A new stored control needs its own StoreAt number: 1 to 53 are taken, and row position does not
// supply one, as the voice channel has 17 and stands below SMS with 18. Announcement slot n uses
// the same n for the label, the combo and the name index, and stores at 30 + n, so slot 11 stores
// at 41. The designed places of the general slots 4 to 7 fit the full view only: slot 7 ends at
// 184 + 21 = 205 in a group 180 high, and slot 5 shares its place with the buttons at 140 until
// ShowAnsDetails moves them to 400.
std::span<const kit::TCtl<TFrame_System_All>> SystemAllLayout() {
    // The span takes its length from the array, so adding or removing a row needs no count to be
    // changed here. It points at the table itself without copying or owning it; this is sound
    // because a constexpr array at namespace scope lives as long as the program, whereas a local
    // array would leave the caller with a dangling view. The rows are constant and the same for
    // every page object: what differs between pages is reached through the member pointers given
    // to Into and IntoAt, so visibility and size changes belong on the controls, not in the table.
    return kLayout;
}
