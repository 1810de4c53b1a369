/*
 * Shows and edits one routine record of one channel. RecordIndex picks the record, and the
 * bindings read it through a pointer, so paging needs no new frame. The constructor makes the
 * controls, fills their lists, binds them and then loads. Change handlers keep time of day,
 * interval, weekdays and alternation consistent while the user edits. Storing tidies the controls,
 * writes the record and then checks what was written; LoadStore restores the channel's area when
 * StoreRecord refuses.
 */
#include "ui/events/FrameRoutineRecord.h"

#include "core/AreaSnapshot.h"
#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/RoutineRules.h"
#include "core/SysMeldEvents.h"
#include "rtl/Cp1252.h"
#include "ui/events/EventControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

using events::In;
using events::Make;

using sysmeld::kEMail;
using sysmeld::kNsl;
using sysmeld::kSms;
using sysmeld::kVoice;

namespace {

// Top edge of the destination selector. The controls around it are placed from it: 70 + 28 puts
// LabelAnEine at 98, and 70 - 14 puts LabelDestAck at 56.
constexpr int kSelectorTop = 70;

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const std::string& name, kit::TBounds b,
                  const std::string& caption) {
    auto* l = Make<TLabel>(owner, parent, name, b);
    l->SetCaption(caption);
    return l;
}

// These lists take no typed text, so the rules below can work on ItemIndex: above 0 is a choice, 0
// is the first entry and -1 means nothing is selected.
TComboBox* MakeList(TComponent* owner, TWinControl* parent, const std::string& name, kit::TBounds b) {
    auto* c = Make<TComboBox>(owner, parent, name, b);
    c->SetStyle(TComboBoxStyle::csDropDownList);
    return c;
}

} // namespace

TFrame_Routine_Record::TFrame_Routine_Record(TCfgPage& page, int channel, int recordIndex)
    : kit::TKitFrame(page, "Routine"), Channel(channel), RecordIndex(recordIndex) {
    // Held at 0 while the frame builds and fills itself. The earlier value comes back at the end,
    // because the frame is made both during the page's construction and on later tab changes.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    SetName("RoutineRecord");
    panelInterface_ = routine::PanelInterface(Gf());
    BuildControls();
    ApplyTexts();
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    // The lists get their entries before Bind and LoadStore, as a stored value can be selected
    // only when its entry is there. The selector also has to exist before Bind uses it.
    FillAnnouncements();
    FillAreaList();
    CreateSelector();
    Bind();
    LoadStore(0);
    // Alternating routine calls need two destinations of a device that dials them in turn.
    const std::uint32_t typ = Doc().CfgData.Geraet.DevTyp;
    ChBoxAltern1->SetVisible((typ == 1 || typ == 4) && Selector->DestinationCount() >= 2);
    Doc().FramesReady = ready;
}

TFrame_Routine_Record::~TFrame_Routine_Record() {
    // Choosing or entering a recording opens the player, so the voice frame also ends it.
    if (Channel == kVoice) Gf().StopAnsagePlayer();
}

bool TFrame_Routine_Record::Sia() const {
    return (Doc().CfgKunde.OptFlags & kCfgOptSia) != 0;
}

// Stands in for a missing code: SiaCodeExit takes it for fewer than two characters, AfterLoad for
// a loaded "--".
std::string TFrame_Routine_Record::DefaultRoutineCode() const {
    return Gf().ReadSiaCode("RoutineMeld", 0, 0, "RX");
}

// ---- Building ---------------------------------------------------------------------------------------

void TFrame_Routine_Record::BuildControls() {
    // The height is provisional; CreateSelector sets the final one from the selector's height.
    PanelRRuf1 = Make<TPanel>(this, this, "PanelRRuf1", {0, 0, 860, 180});
    PanelRRuf1->SetCaption("");
    TPanel* p = PanelRRuf1;
    LabelRoutineTxt = MakeLabel(this, p, "LabelRoutineTxt", {8, 6, 90, 16}, "");
    LabelRoutine1 = MakeLabel(this, p, "LabelRoutine1", {100, 6, 20, 16}, std::to_string(RecordIndex + 1));
    for (TLabel* l : {LabelRoutineTxt, LabelRoutine1}) {
        TFont f = l->Font();
        f.Bold = true;
        l->SetFont(f);
    }
    ChBoxRRuf1 = Make<TCheckBox>(this, p, "ChBoxRRuf1", {8, 28, 115, 17});
    ChBoxAbs1 = Make<TCheckBox>(this, p, "ChBoxAbs1", {8, 48, 115, 17});
    ChBoxGMA1 = Make<TCheckBox>(this, p, "ChBoxGMA1", {8, 68, 115, 17});
    // Stays hidden until ApplyTexts finds an interface function that gives the box its caption.
    ChBoxGMA1->SetVisible(false);
    ChBoxAltern1 = Make<TCheckBox>(this, p, "ChBoxAltern1", {8, 88, 115, 17});
    ChBoxPQuitt1 = Make<TCheckBox>(this, p, "ChBoxPQuitt1", {8, 108, 115, 17});
    ChBoxPQuitt1->SetVisible(false);

    LabelAuslZeit1 = MakeLabel(this, p, "LabelAuslZeit1", {130, 24, 110, 13}, "");
    CBoxAuslZeitStd1 = MakeList(this, p, "CBoxAuslZeitStd1", {130, 40, 45, 21});
    // The separators stand a space clear of the lists on either side.
    Label1 = MakeLabel(this, p, "Label1", {178, 43, 6, 13}, ":");
    CBoxAuslZeitMin1 = MakeList(this, p, "CBoxAuslZeitMin1", {186, 40, 45, 21});
    LabelInterv1 = MakeLabel(this, p, "LabelInterv1", {250, 6, 150, 13}, "");
    LabelTage = MakeLabel(this, p, "LabelTage", {250, 24, 45, 13}, "");
    LabelStd = MakeLabel(this, p, "LabelStd", {305, 24, 45, 13}, "");
    LabelMin = MakeLabel(this, p, "LabelMin", {360, 24, 45, 13}, "");
    CBoxIntervTage1 = MakeList(this, p, "CBoxIntervTage1", {250, 40, 45, 21});
    Label5 = MakeLabel(this, p, "Label5", {298, 43, 5, 13}, ",");
    CBoxIntervStd1 = MakeList(this, p, "CBoxIntervStd1", {305, 40, 45, 21});
    Label6 = MakeLabel(this, p, "Label6", {353, 43, 5, 13}, ",");
    CBoxIntervMin1 = MakeList(this, p, "CBoxIntervMin1", {360, 40, 45, 21});
    // The weekdays take the interval's place while a time of day is set.
    P_W_Tag = Make<TPanel>(this, p, "P_W_Tag", {250, 40, 270, 21});
    P_W_Tag->SetBevelOuter(TBevelCut::bvNone);
    P_W_Tag->SetCaption("");
    P_W_Tag->SetVisible(false);
    // Steps of 38 put the seventh box at 228; with its width of 36 it ends at 264, inside the
    // panel's 270.
    for (int i = 0; i < 7; ++i)
        CheckBox[i] = Make<TCheckBox>(this, P_W_Tag, "CheckBox" + std::to_string(i + 1), {38 * i, 2, 36, 17});
    LabelVorl1 = MakeLabel(this, p, "LabelVorl1", {420, 24, 110, 13}, "");
    EditVorl1 = Make<TEdit>(this, p, "EditVorl1", {420, 40, 40, 21});
    EditVorl1->MaxLength = 3;

    LabelBerAusl = MakeLabel(this, p, "LabelBerAusl", {130, 68, 110, 13}, "");
    CoBoxBerNr = MakeList(this, p, "CoBoxBerNr", {130, 84, 115, 21});
    CoBoxBerNr->SetVisible(false);
    LabelBerAusl->SetVisible(false);
    LabelAnEine = MakeLabel(this, p, "LabelAnEine", {256, kSelectorTop + 28, 40, 13}, "");
    CBoxEine1 = Make<TCheckBox>(this, p, "CBoxEine1", {262, kSelectorTop + 46, 17, 17});
    // Right of the delay edit, above the destinations it names.
    LabelDestAck = MakeLabel(this, p, "LabelDestAck", {468, kSelectorTop - 14, 200, 13}, "");

    // One of three panels is built, each for the same place. The controls of the other two do not
    // exist for this channel, which is why shared code tests for null before using them.
    const kit::TBounds panel{8, 124, 240, 42};
    if (Channel == kNsl) {
        PanelNSLPara = Make<TPanel>(this, p, "PanelNSLPara", panel);
        PanelNSLPara->SetBevelOuter(TBevelCut::bvNone);
        PanelNSLPara->SetCaption("");
        LabelCode = MakeLabel(this, PanelNSLPara, "LabelCode", {0, 0, 40, 13}, "Code");
        EditSiaMldgArt = Make<TEdit>(this, PanelNSLPara, "EditSiaMldgArt", {0, 16, 30, 21});
        EditSiaMldgArt->MaxLength = 3;
        LabelRNSLNb1 = MakeLabel(this, PanelNSLPara, "LabelRNSLNb1", {40, 0, 60, 13}, "");
        EditNslLiNb1 = Make<TEdit>(this, PanelNSLPara, "EditNslLiNb1", {40, 16, 30, 21});
        // Three characters allow numbers up to 999, so StoreRecord still has to check the upper
        // limit of 255.
        EditNslLiNb1->MaxLength = 3;
        LabelKwz1 = MakeLabel(this, PanelNSLPara, "LabelKwz1", {80, 0, 80, 13}, "");
        EditKwz1 = Make<TEdit>(this, PanelNSLPara, "EditKwz1", {80, 16, 30, 21});
        EditKwz1->MaxLength = 3;
    } else if (Channel == kVoice) {
        PanelVoicePara = Make<TPanel>(this, p, "PanelVoicePara", panel);
        PanelVoicePara->SetBevelOuter(TBevelCut::bvNone);
        PanelVoicePara->SetCaption("");
        LabelRVo1 = MakeLabel(this, PanelVoicePara, "LabelRVo1", {0, 0, 200, 13}, "");
        CBoxRVoice1 = MakeList(this, PanelVoicePara, "CBoxRVoice1", {0, 16, 230, 21});
    } else {
        PanelSmsEMailPara = Make<TPanel>(this, p, "PanelSmsEMailPara", panel);
        PanelSmsEMailPara->SetBevelOuter(TBevelCut::bvNone);
        PanelSmsEMailPara->SetCaption("");
        LabelRTxt1 = MakeLabel(this, PanelSmsEMailPara, "LabelRTxt1", {0, 0, 200, 13}, "");
        EditRSMS1 = Make<TEdit>(this, PanelSmsEMailPara, "EditRSMS1", {0, 16, 230, 21});
        EditRSMS1->MaxLength = 30;
    }
}

void TFrame_Routine_Record::ApplyTexts() {
    const auto text = [this](const char* key) { return Texts().Text(key); };
    const std::pair<TLabel*, const char*> labels[] = {
        {LabelTage, "LabelTage"},
        {LabelStd, "LabelStd"},
        {LabelMin, "LabelMin"},
        {LabelAnEine, "LabelAnEine"},
        {LabelAuslZeit1, "LabelAuslZeit1"},
        {LabelInterv1, "LabelInterv1"},
        {LabelVorl1, "LabelVorl"},
        {LabelBerAusl, "LabelBerAusl"},
        {LabelRoutineTxt, "StrRoutineAllg"},
    };
    for (const auto& [label, key] : labels)
        label->SetCaption(text(key));
    if (LabelRNSLNb1 != nullptr) LabelRNSLNb1->SetCaption(text("LabelRNSLNb"));
    if (LabelKwz1 != nullptr) LabelKwz1->SetCaption(text("LabelMeldart"));
    if (LabelRVo1 != nullptr) LabelRVo1->SetCaption(text("LabelRVo"));
    const bool destAck = Channel == kVoice && RecordIndex == 1;
    LabelDestAck->SetCaption(destAck ? Ctx().Text("Linie", "LabelDestAck") : "");
    LabelDestAck->SetVisible(destAck);
    prefixText_ = text("StrRoutineAllg");
    areaAllText_ = text("StrBerGesamtScharf");
    smsText_ = text("LabelRSMSTxt");
    emailText_ = text("LabelREMailTxt");

    const std::string dayHint = Global_Fkt::DollarToLineFeed(text("HintRoutineTag"));
    const std::string intervalHint = Global_Fkt::DollarToLineFeed(text("HintRoutineIntervall"));
    for (TControl* c : std::initializer_list<TControl*>{LabelAuslZeit1, CBoxAuslZeitStd1, CBoxAuslZeitMin1})
        c->SetHint(dayHint);
    for (TControl* c :
         std::initializer_list<TControl*>{LabelInterv1, CBoxIntervTage1, CBoxIntervStd1, CBoxIntervMin1})
        c->SetHint(intervalHint);
    for (int i = 0; i < 7; ++i) {
        CheckBox[i]->SetCaption(text(("CheckBox" + std::to_string(i + 1)).c_str()));
        CheckBox[i]->SetHint(text("HintW_Tag"));
    }
    ChBoxRRuf1->SetCaption(text("ChBoxRRuf"));
    ChBoxAbs1->SetCaption(text("ChBoxAbs"));
    ChBoxAltern1->SetCaption(text("ChBoxAltern"));
    ChBoxPQuitt1->SetCaption(text("ChBoxPQuitt1"));
    // The hazard-panel box names the panel the interfaces have.
    if (Gf().HasSchnittstFunction(8)) {
        ChBoxGMA1->SetCaption(text("ChBoxAbi"));
        ChBoxGMA1->SetVisible(true);
    }
    // Function 3 wins over function 4, and either replaces the caption that function 8 may have
    // set. With none of them the box stays hidden.
    const bool hager = Gf().HasSchnittstFunction(4), daitem = Gf().HasSchnittstFunction(3);
    if (hager || daitem) {
        ChBoxGMA1->SetCaption(text(daitem ? "ChBoxGMADaitem" : "ChBoxGMAHager"));
        ChBoxGMA1->SetVisible(true);
    }
    if (EditKwz1 != nullptr) {
        // The edit moves from 80 to 130 and takes two characters, matching the two hexadecimal
        // digits Bind sets up for this mode.
        if (Ctx().SoAktiv != 0) {
            EditKwz1->SetLeft(EditKwz1->Left() + 50);
            EditKwz1->MaxLength = 2;
            for (TEdit* e : {EditNslLiNb1, EditKwz1}) {
                e->SetHint(text("HintRoutineLiMldg"));
                e->ShowHint = true;
            }
        }
        // A first setting; UpdateLayout narrows it further by the SIA and line number options.
        LabelKwz1->SetVisible(Ctx().SoAktiv != 0);
        EditKwz1->SetVisible(Ctx().SoAktiv != 0);
    }
}

void TFrame_Routine_Record::FillAnnouncements() {
    if (CBoxRVoice1 == nullptr || Doc().CfgKunde.UseVoice == 0) return;
    Gf().ScanAnsagenFolder();
    TStrings& items = CBoxRVoice1->Items();
    // Has to stay at index 0: AfterLoad, ClearInactiveRoutine and the choice handler select index
    // 0 to mean that no recording is chosen.
    items.Add(sysmeld::kNoAnsage);
    for (const auto& entry : Doc().AnsageDir.Entry) {
        // The directory ends at the first empty name; entries behind it are not offered.
        if (entry.Name[0] == '\0') break;
        items.Add(rtl::FromRecordText(entry.Name));
    }
}

void TFrame_Routine_Record::FillAreaList() {
    // The whole system first; with areas in use, each area an arming or switching line has.
    offeredAreas_ = {255};
    if (Doc().CfgKunde.OptBereich != 0) {
        std::uint32_t used[16] = {};
        Gf().MarkLinieNumbersUsed(used);
        // Areas 0 and 2 in use give the list 255, 0, 2. As 255 stands in front, index 0 means the
        // whole system, and the resets of CoBoxBerNr to index 0 depend on that.
        for (int a = 0; a < 16; ++a)
            if (used[a] != 0) offeredAreas_.push_back(a);
        CoBoxBerNr->SetVisible(true);
    }
}

void TFrame_Routine_Record::CreateSelector() {
    Selector = new TFrameZieleRec(this, Kit(), Channel, false, 550, 8, true);
    Selector->SetName("Z_" + std::to_string(2 * Channel + RecordIndex));
    Selector->SetParent(PanelRRuf1);
    Selector->SetLeft(300);
    Selector->SetTop(kSelectorTop);
    // A selector 120 high gives 70 + 120 + 4 = 194. A low one still leaves 174, enough for the
    // channel's panel, which ends at 124 + 42 = 166.
    PanelRRuf1->SetHeight(std::max(kSelectorTop + Selector->Height(), 170) + 4);
    SetBounds(0, 0, 860, PanelRRuf1->Height());
    BindSelector();
}

// Called again after paging to renew the shown number. The destination slots need nothing here,
// since Bind gave them the address of RecordIndex. The voice channel shows neither LabelAnEine nor
// CBoxEine1.
void TFrame_Routine_Record::BindSelector() {
    LabelRoutine1->SetCaption(std::to_string(RecordIndex + 1));
    if (Channel == kVoice) {
        LabelAnEine->SetVisible(false);
        CBoxEine1->SetVisible(false);
    }
}

void TFrame_Routine_Record::Bind() {
    // The rows name the channel's fields, so one sequence of bindings serves all channels.
    // RecordIndex is handed over by address: after paging the bindings see the new index, whereas
    // a copy would keep pointing at the old record.
    const routine::TRows& r = routine::RowsOf(Channel);
    const auto bind = [this](TControl& control, fields::TFieldId id, int element = 0) -> kit::TBinding& {
        return events::BindField(Kit(), control, kit::Entry(id).Elem(element), &RecordIndex);
    };
    // The trigger first: the time lists, then the weekdays, as the record orders them.
    bind(*CBoxIntervTage1, r.IntervTage).OnChange([this] { UpdateTimeControls(); });
    bind(*CBoxAuslZeitStd1, r.AuslStd).OnChange([this] {
        // The coupling goes first, because UpdateTimeControls reads both time lists.
        CoupleTimeCombos(CBoxAuslZeitStd1, CBoxAuslZeitMin1);
        UpdateTimeControls();
    });
    bind(*CBoxIntervStd1, r.IntervStd).OnChange([this] { UpdateTimeControls(); });
    bind(*CBoxAuslZeitMin1, r.AuslMin).OnChange([this] {
        CoupleTimeCombos(CBoxAuslZeitMin1, CBoxAuslZeitStd1);
        UpdateTimeControls();
    });
    bind(*CBoxIntervMin1, r.IntervMin).OnChange([this] { UpdateTimeControls(); });
    for (int i = 0; i < 7; ++i) {
        TCheckBox* box = CheckBox[i];
        bind(*box, r.WTag, i).OnChange([this, box] { WeekdayClick(box); });
    }
    bind(*CBoxEine1, r.Eine);
    // The hazard panel counts only where an interface has one; without, its word is kept.
    bind(*ChBoxGMA1, r.Gma).When([this] { return panelInterface_; }).OnChange([this] { HazardPanelRule(); });
    bind(*ChBoxRRuf1, r.RRuf);
    bind(*ChBoxAbs1, r.Abs);
    const TCfgKunde& k = Doc().CfgKunde;
    // The condition refers to the document's options instead of a copy, so a changed option counts
    // without binding again.
    bind(*EditVorl1, r.Vorl).When([&k] { return (k.OptFlags & kCfgOptRoVorl) != 0; }).OnChange([this] {
        RewriteDecimal(EditVorl1);
    });
    EditVorl1->OnExit = [this](TObject*) { RewriteDecimal(EditVorl1); };
    bind(*ChBoxAltern1, r.Altern).OnChange([this] { AlternationRule(true); });
    bind(*ChBoxPQuitt1, r.PQuitt);
    kit::Offer(bind(*CoBoxBerNr, r.BerNr), offeredAreas_);
    switch (Channel) {
    case kNsl: {
        bind(*EditNslLiNb1, r.LiNr).When([this] { return LineNumbersShown(); }).OnChange([this] {
            RewriteDecimal(EditNslLiNb1);
        });
        if (Ctx().SoAktiv != 0) {
            // Two hexadecimal digits in the special-function mode, "FF" never kept.
            const fields::TField& f = fields::Field(r.Kwz);
            kit::TBinding& hex = Bindings().Hex(EditKwz1, events::NumberAt(Kit(), r.Kwz, 0, &RecordIndex), 2);
            hex.SetField(&f);
            hex.When([this] { return CodeWordShown(); }).OnChange([this] {
                const std::string t = EditKwz1->Text();
                if (t == "ff" || (t.size() == 2 && t >= "FF")) EditKwz1->SetText("0");
            });
            // An edit left empty gets "0", so that a number is there to store.
            EditKwz1->OnExit = [this](TObject*) {
                if (EditKwz1->Text().empty()) EditKwz1->SetText("0");
            };
        } else {
            bind(*EditKwz1, r.Kwz).When([this] { return CodeWordShown(); }).OnChange([this] {
                RewriteDecimal(EditKwz1);
            });
        }
        EditKwz1->OnKeyPress = [this](TObject*, char& key) { events::CodeWordKey(key, Ctx().SoAktiv != 0); };
        bind(*EditSiaMldgArt, r.SiaCode).When([this] { return Sia(); });
        EditSiaMldgArt->OnKeyPress = [this](TObject*, char& key) { events::SiaCodeKey(key, Sia()); };
        EditSiaMldgArt->OnExit = [this](TObject*) { SiaCodeExit(); };
        break;
    }
    case kVoice:
        bind(*CBoxRVoice1, r.Ansage).OnChange([this] {
            const std::string name = CBoxRVoice1->Text();
            // The first entry and an empty text have nothing to play. The same test ends the
            // handler if the reset to index 0 below starts it again.
            if (name == sysmeld::kNoAnsage || name.empty()) return;
            Gf().ShowAnsagePlayer(name);
            // A recording the device form cannot be made of is not kept as the choice.
            if (!Gf().OfferAnsage(name)) CBoxRVoice1->SetItemIndex(0);
        });
        CBoxRVoice1->OnEnter = [this](TObject*) { Gf().ShowAnsagePlayer(CBoxRVoice1->Text()); };
        break;
    default:
        bind(*EditRSMS1, r.Txt);
        break;
    }
    // The slots share the index pointer with the other fields, so destinations and settings page
    // together.
    Selector->Bind(r.Ziel, r.QuittMask, 0, &RecordIndex);
}

// ---- Exchange ---------------------------------------------------------------------------------------

void TFrame_Routine_Record::LoadStore(int dir) {
    // Both are renewed at each exchange, in either direction, so that the rules work with the
    // destinations and interfaces as they are now.
    Gf().BuildZielIndex();
    panelInterface_ = routine::PanelInterface(Gf());
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        // AfterLoad has to come before UpdateLayout, which reads the hasDestinations_ it sets. The
        // guard spans all three steps, so values set by the program do not pass for the user's
        // changes.
        Bindings().Load();
        AfterLoad();
        UpdateLayout();
        return;
    }
    if (Doc().CfgKunde.ViewOnly == 1) return;
    Doc().StoreError = 0;
    errorText_.clear();
    // Taken before the first write and over the channel's whole area, since StoreRecord finds some
    // errors only after the bindings have written.
    const fields::TAreaSnapshot before(Doc(), {routine::RowsOf(Channel).Area});
    if (!StoreRecord()) before.Restore();
}

void TFrame_Routine_Record::AfterLoad() {
    // Without a destination the routine has nobody to call, so its fields are locked. UpdateLayout
    // and AlternationRule test this flag in order not to unlock them again.
    hasDestinations_ = Selector->DestinationCount() > 0;
    // The list spans all channels; controls this channel does not have are null and skipped.
    for (TControl* c : std::initializer_list<TControl*>{ChBoxGMA1, ChBoxAltern1, CBoxEine1, CoBoxBerNr,
                                                        EditVorl1, EditNslLiNb1, EditKwz1, EditRSMS1,
                                                        CBoxRVoice1, ChBoxAbs1, LabelBerAusl, EditSiaMldgArt})
        if (c != nullptr) c->SetEnabled(hasDestinations_);
    ChBoxRRuf1->SetEnabled(routine::CallbackInUse(Doc().CfgData) && hasDestinations_);
    // Without a time of day the weekdays have no effect, so all show as chosen, the same state
    // StoreRecord writes.
    if (!TriggerTimeSet())
        for (TCheckBox* box : CheckBox)
            box->SetChecked(true);
    // On these two channels the box is fixed: ticked and locked, whatever was loaded.
    if (Channel == kSms || Channel == kEMail) {
        CBoxEine1->SetChecked(true);
        CBoxEine1->SetEnabled(false);
    }
    // An area that is not offered stands for the whole system.
    if (CoBoxBerNr->ItemIndex() < 0) CoBoxBerNr->SetItemIndex(0);
    if (EditSiaMldgArt != nullptr && Sia() && EditSiaMldgArt->Text() == "--")
        EditSiaMldgArt->SetText(DefaultRoutineCode());
    // Only a record without a recording name falls back to the first entry. A stored name that the
    // list lacks stays unselected, so a missing recording is not shown as if none had been chosen.
    if (CBoxRVoice1 != nullptr && CBoxRVoice1->ItemIndex() < 0 && CBoxRVoice1->Items().Count() > 0 &&
        rtl::FromRecordText(Doc().CfgData.RoutineVoice[RecordIndex].Ansage).empty())
        CBoxRVoice1->SetItemIndex(0);
}

bool TFrame_Routine_Record::StoreRecord() {
    {
        const kit::TPageKit::TFillGuard quiet(Kit());
        // Runs before the other clean-up steps and before the checks, so entries left over in a
        // routine without a trigger cannot cause a refusal over the line number.
        ClearInactiveRoutine();
        // The weekdays count only with a time of day; without one every day is stored.
        if (!P_W_Tag->Visible())
            for (TCheckBox* box : CheckBox)
                box->SetChecked(true);
        if (EditSiaMldgArt != nullptr && Sia()) SiaCodeExit();
    }
    // For record index 2 the prefix is the routine text followed by " 3: ", so the message tells
    // which of the records was refused.
    const std::string prefix = prefixText_ + " " + LabelRoutine1->Caption() + ": ";
    // The line number is checked before anything is written.
    if (Channel == kNsl && LineNumbersShown()) {
        // 12 and 255 pass, 256 and -1 are refused. The return comes before Bindings().Store, so
        // the document still holds its old values.
        long long line = 0;
        if (!fields::ParseInteger(EditNslLiNb1->Text(), line) || line < 0 || line > 255) {
            errorText_ = prefix + Ctx().MsgAllgText("MsgAnzLine");
            Kit().Refuse(errorText_);
            return false;
        }
    }
    if (!Bindings().Store()) return false;
    // CheckRecord reads the document, so it can run only after the store; on a finding the false
    // result makes LoadStore put the old values back. The line number is passed as text, "0" where
    // line numbers are not in use.
    const routine::TFinding finding =
        routine::CheckRecord(Doc().CfgData, Channel, RecordIndex, panelInterface_,
                             Channel == kNsl && LineNumbersShown() ? EditNslLiNb1->Text() : "0");
    if (!finding) return true;
    errorText_ = routine::FindingText(Gf(), finding, prefix, LabelRoutine1->Caption());
    Kit().Refuse(errorText_);
    return false;
}

// Locks whole panels instead of single controls, so the states the rules have set inside them are
// kept. PanelRRuf1 holds the others and the selector.
void TFrame_Routine_Record::EnableControls(bool enable) {
    for (TPanel* p : {PanelNSLPara, PanelSmsEMailPara, PanelVoicePara, PanelRRuf1})
        if (p != nullptr) p->SetEnabled(enable);
}

// ---- Layout ---------------------------------------------------------------------------------------

bool TFrame_Routine_Record::LineNumbersShown() const {
    return Doc().CfgKunde.OptLiNr != 0;
}

// All three conditions have to hold. The layout and the binding of EditKwz1 both ask here, so what
// is shown and what is exchanged follow one rule.
bool TFrame_Routine_Record::CodeWordShown() const {
    return Ctx().SoAktiv != 0 && !Sia() && LineNumbersShown();
}

void TFrame_Routine_Record::UpdateLayout() {
    const TCfgKunde& k = Doc().CfgKunde;
    if (Channel == kNsl) {
        LabelRNSLNb1->SetVisible(LineNumbersShown());
        EditNslLiNb1->SetVisible(LineNumbersShown());
        EditSiaMldgArt->SetVisible(Sia());
        LabelCode->SetVisible(Sia());
        // The same edit serves both cases; only its caption changes with the SIA option.
        LabelRNSLNb1->SetCaption(Texts().Text(Sia() ? "LabelRSiaNb" : "LabelRNSLNb"));
        LabelKwz1->SetVisible(CodeWordShown());
        EditKwz1->SetVisible(CodeWordShown());
    }
    const bool arming = routine::ArmingLines(Doc().CfgData);
    CoBoxBerNr->SetVisible(k.OptBereich != 0);
    LabelBerAusl->SetVisible(k.OptBereich != 0);
    // Without destinations AfterLoad has locked these controls, and an arming line must not free
    // them again.
    if (hasDestinations_) {
        ChBoxAbs1->SetEnabled(arming);
        LabelBerAusl->SetEnabled(arming);
        CoBoxBerNr->SetEnabled(arming);
    }
    if (!arming) {
        // Without an arming line the routine call switches nothing off and belongs to no area.
        const kit::TPageKit::TFillGuard quiet(Kit());
        ChBoxAbs1->SetChecked(false);
        CoBoxBerNr->SetItemIndex(0);
    }
    ShowChannelPanel();
    if (Channel == kNsl) Selector->UpdateLayout();
    if (ChBoxAltern1->Visible()) AlternationRule(false);
    const bool bank = Doc().CfgData.Geraet.DevSubTyp == 3 && (k.OptFlags & kCfgOptQIJBBank) != 0;
    ChBoxPQuitt1->SetVisible(bank);
    if (bank) ChBoxPQuitt1->SetLeft(ChBoxGMA1->Left());
    const bool lead = (k.OptFlags & kCfgOptRoVorl) != 0;
    EditVorl1->SetVisible(lead);
    LabelVorl1->SetVisible(lead);
    if (hasDestinations_) UpdateTimeControls();
}

void TFrame_Routine_Record::ShowChannelPanel() {
    // A channel has just one of these panels, so showing whichever exists shows the right one.
    // LabelRTxt1 exists on the two text channels, and its caption depends on which of them this
    // is.
    for (TPanel* p : {PanelNSLPara, PanelSmsEMailPara, PanelVoicePara})
        if (p != nullptr) p->SetVisible(true);
    if (LabelRTxt1 != nullptr) LabelRTxt1->SetCaption(Channel == kSms ? smsText_ : emailText_);
}

// Index 0 and -1 both count as not set; one of the two lists above 0 is enough.
bool TFrame_Routine_Record::TriggerTimeSet() const {
    return CBoxAuslZeitStd1->ItemIndex() > 0 || CBoxAuslZeitMin1->ItemIndex() > 0;
}

bool TFrame_Routine_Record::IntervalSet() const {
    return CBoxIntervTage1->ItemIndex() > 0 || CBoxIntervStd1->ItemIndex() > 0 ||
           CBoxIntervMin1->ItemIndex() > 0;
}

// Time of day and interval exclude each other. A time shows the weekdays and locks the interval
// lists, an interval locks the time lists, and with neither set both kinds can be chosen.
void TFrame_Routine_Record::UpdateTimeControls() {
    const bool time = TriggerTimeSet(), interval = IntervalSet();
    // A record that holds both (not enterable here) keeps its controls as they are.
    if (time && interval) return;
    P_W_Tag->SetVisible(time);
    for (TControl* c : std::initializer_list<TControl*>{LabelTage, LabelInterv1, Label5, Label6})
        c->SetVisible(!time);
    for (TComboBox* c : {CBoxIntervTage1, CBoxIntervStd1, CBoxIntervMin1})
        c->SetEnabled(!time);
    // With a time set, the time lists are left as they are, so the user can take the time back and
    // return to an interval.
    if (!time) {
        CBoxAuslZeitStd1->SetEnabled(!interval);
        CBoxAuslZeitMin1->SetEnabled(!interval);
    }
}

// Keeps hour and minute both set or both unset. Hour at index 8 with minute at 0 moves minute to
// 1; putting either back to 0 also clears the other. If the other list's handler runs in turn, it
// finds the pair settled and changes nothing more.
void TFrame_Routine_Record::CoupleTimeCombos(TComboBox* changed, TComboBox* other) {
    if (changed->ItemIndex() == 0)
        other->SetItemIndex(0);
    else if (other->ItemIndex() == 0)
        other->SetItemIndex(1);
}

void TFrame_Routine_Record::AlternationRule(bool marked) {
    (void)marked; // the binding marked the user's click
    if (ChBoxAltern1->Checked()) CBoxEine1->SetChecked(false);
    // The two text channels are left out, because AfterLoad keeps their box ticked and locked.
    if (hasDestinations_ && (Channel == kNsl || Channel == kVoice))
        CBoxEine1->SetEnabled(!ChBoxAltern1->Checked());
}

void TFrame_Routine_Record::HazardPanelRule() {
    // A routine call the hazard panel triggers has no time of its own.
    const bool panel = ChBoxGMA1->Checked();
    for (TControl* c : std::initializer_list<TControl*>{CBoxIntervTage1, CBoxAuslZeitStd1, CBoxIntervStd1,
                                                        CBoxAuslZeitMin1, CBoxIntervMin1, LabelTage, LabelStd,
                                                        LabelMin, LabelAuslZeit1, LabelInterv1})
        c->SetEnabled(!panel);
    // Clearing the lists removes a time entered before. Unticking the box later frees the
    // controls, but the lists stay at index 0 and the old time does not come back.
    if (panel)
        for (TComboBox* c :
             {CBoxIntervTage1, CBoxAuslZeitStd1, CBoxIntervStd1, CBoxAuslZeitMin1, CBoxIntervMin1})
            c->SetItemIndex(0);
}

// Runs after the click has changed the box: while another day is ticked nothing happens, but
// unticking the last one ticks it again.
void TFrame_Routine_Record::WeekdayClick(TCheckBox* box) {
    for (TCheckBox* b : CheckBox)
        if (b->Checked()) return;
    // At least one weekday stays chosen.
    box->SetChecked(true);
}

// Turns the text into a plain number from 0 up: "007" becomes "7", and "-3" or text that is no
// number becomes "0".
void TFrame_Routine_Record::RewriteDecimal(TEdit* edit) {
    long long value = 0;
    if (!fields::ParseInteger(edit->Text(), value) || value < 0) value = 0;
    const std::string text = std::to_string(value);
    // This also runs from the edit's own change handler. Writing only a different text ends the
    // chain, as the rewritten number is left alone on the second call.
    if (edit->Text() != text) edit->SetText(text);
}

void TFrame_Routine_Record::SiaCodeExit() {
    // A single character counts as no code: "R" and an empty edit both get the default.
    if (EditSiaMldgArt->Text().size() < 2) EditSiaMldgArt->SetText(DefaultRoutineCode());
}

// ---- Store rules ------------------------------------------------------------------------------------

void TFrame_Routine_Record::ClearInactiveRoutine() {
    // The hour list alone stands for the time of day, because CoupleTimeCombos sets both time
    // lists or neither. The hazard-panel box counts only with an interface that has such a panel;
    // any one trigger keeps the record's entries.
    const bool inUse = (ChBoxGMA1->Checked() && panelInterface_) || CBoxAuslZeitStd1->ItemIndex() > 0 ||
                       ChBoxRRuf1->Checked() || IntervalSet();
    if (inUse) return;
    if (EditNslLiNb1 != nullptr) EditNslLiNb1->SetText("0");
    if (EditRSMS1 != nullptr) EditRSMS1->SetText("");
    // An empty list has no index 0 to select: FillAnnouncements adds no entries while the voice
    // channel is not in use.
    if (CBoxRVoice1 != nullptr && CBoxRVoice1->Items().Count() > 0) CBoxRVoice1->SetItemIndex(0);
    ChBoxAbs1->SetChecked(false);
    CoBoxBerNr->SetItemIndex(0);
    const bool primAlter = (Doc().CfgKunde.OptFlags & kCfgOptPrimAlter) != 0;
    // On the two text channels the box keeps its fixed tick, and on the receiving centres' channel
    // it stays as it is when kCfgOptPrimAlter is set.
    if (Channel == kVoice || (Channel == kNsl && !primAlter)) CBoxEine1->SetChecked(false);
    EditVorl1->SetText("0");
    ChBoxAltern1->SetChecked(false);
    ChBoxPQuitt1->SetChecked(false);
    // The destinations go as well, so a routine without a trigger is stored without anyone to
    // call.
    Selector->ClearSlots();
}
