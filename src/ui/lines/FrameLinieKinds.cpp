// The upper panel of the module kinds with a layout of their own: the fire-panel interface
// module (a module function per group of three lines, one line function), the bit-pattern
// module, and the S/U ML line of the sixteen-line modules; and the output port a fire-panel
// interface group switches.
#include "ui/lines/FrameLinie.h"

#include "core/CfgDocument.h"
#include "ui/lines/LinieSubPages.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <cstddef>
#include <string>
#include <vector>

// The port words a fire-panel interface group sets for its module function.
static_assert(offsetof(TCfgPort, Invers) == 41);
static_assert(offsetof(TCfgPort, Zeit1) == 85);
static_assert(offsetof(TCfgPort, Zeit2) == 97);
static_assert(offsetof(TCfgPort, Modus) == 109);

void TFrame_Linie::LayoutFunctionPage() {
    // The group shown next: the button with the focus, or the one just clicked.
    int focus = clickedGroup_ >= 0 && clickedGroup_ < 3 ? clickedGroup_ : -1;
    for (int b = 0; b < 3; ++b)
        if (Button[b]->Focused()) focus = b;
    const bool b1 = focus == 0;
    std::vector<std::string> items{Text("JOQ_Fkt_NONE"), Text("JOQ_Fkt1"), Text("JOQ_Fkt2"),
                                   Text("JOQ_Fkt3")};
    // The detector kinds belong to the first group only.
    if (b1 || nodeKind_ == 30 || (nodeKind_ == 31 && focus < 0 && Doc().FramesReady == 0)) {
        items.push_back(Text("JOQ_DiodenMelder"));
        items.push_back(Text("JOQ_FrequenzMelder"));
    }
    const int item = CBoxLiFkt[0]->ItemIndex();
    CBoxLiFkt[0]->Items().Assign(items);
    CBoxLiFkt[0]->SetItemIndex(item < static_cast<int>(items.size()) ? item : 0);
    CBoxLiFkt[0]->SetBounds(CBoxRTyp[0]->Left() - 10, CBoxLiFkt[0]->Top(), 110, 21);

    std::string group;
    if (focus >= 0)
        group = Button[focus]->Caption();
    else
        group = nodeKind_ == 31 ? Button[0]->Caption() : Text("TxtBMA");
    Label10K->SetCaption(LabelLiFkt->Caption() + " ( " + group + " )");
    Label10K->SetLeft(CBoxRTyp[0]->Left() - 10);
    Label10K->SetVisible(true);

    for (int r = 0; r < kRows; ++r) {
        CBoxLiFkt[r]->SetVisible(r == 0 || r == 2);
        ChBoxNeg[r]->SetVisible(r == 2);
        for (TControl* c : {static_cast<TControl*>(CBoxRTyp[r]), static_cast<TControl*>(ChBoxScharf[r]),
                            static_cast<TControl*>(ChBoxSirene[r]), static_cast<TControl*>(ChBoxEspa[r])})
            c->SetVisible(false);
        EditLiTxt[r]->SetLeft(r < 2 ? 150 : 142);
        LabelNr[r]->SetLeft(EditLiTxt[r]->Left() - 15);
    }
    LabelNegiert->SetVisible(true);
    LabelScharf->SetVisible(false);
    LabelSirene->SetVisible(false);
    ChBoxNeg[2]->SetLeft(EditLiTxt[2]->Left() + EditLiTxt[2]->Width() + 10);
    CBoxLiFkt[2]->SetLeft(ChBoxNeg[2]->Left() + ChBoxNeg[2]->Width() + 10);
    LabelLiFkt->SetLeft(CBoxLiFkt[2]->Left() + 8);
    LabelNegiert->SetLeft(ChBoxNeg[2]->Left() + 5);
    LabelBez->SetLeft(EditLiTxt[0]->Left());
    LabelVirtLi->SetLeft(CBoxVritLi[0]->Left());
}

void TFrame_Linie::LayoutKind37() {
    if (nodeKind_ != 37) return;
    const bool virtLi = Bundling();
    for (int r = 0; r < kRows; ++r) {
        for (TControl* c : {static_cast<TControl*>(ChBoxScharf[r]), static_cast<TControl*>(CBoxLiFkt[r]),
                            static_cast<TControl*>(ChBoxAbs[r]), static_cast<TControl*>(ChBoxNeg[r]),
                            static_cast<TControl*>(ChBoxSirene[r]), static_cast<TControl*>(CBoxRTyp[r]),
                            static_cast<TControl*>(EditLVerz[r])})
            c->SetVisible(false);
        EditLiTxt[r]->SetLeft(CBoxRTyp[r]->Left());
        CBoxBereich[r]->SetLeft(EditLiTxt[r]->Left() + EditLiTxt[r]->Width() + 5);
        CBoxVritLi[r]->SetVisible(virtLi);
        CBoxVritLi[r]->SetLeft(CBoxBereich[r]->Left() + CBoxBereich[r]->Width() + 5);
        ButtonVirtCfg[r]->SetLeft(CBoxVritLi[r]->Left() + CBoxVritLi[r]->Width() + 2);
    }
    for (TLabel* l : {Label10K, LabelNegiert, LabelLiFkt, LabelAbSchaltb, LabelScharf, LabelSirene, LLiVerz})
        l->SetVisible(false);
    LabelVirtLi->SetVisible(virtLi);
    LabelVirtLi->SetLeft(CBoxVritLi[0]->Left());
    LabelBez->SetLeft(Label10K->Left());
    LabelBereich->SetLeft(CBoxBereich[0]->Left() - 4);
}

void TFrame_Linie::UpdateRow4Function(int mode) {
    TComboBox* fkt = CBoxLiFkt[3];
    if ((nodeKind_ == 26 || nodeKind_ == 37) && mode == 2) {
        // The fourth line of the last group is the module's S/U ML line when it is set up: its
        // function is fixed and needs no port.
        if (Doc().CfgData.Modul[module_].SuML != 1) {
            if (subPages_) subPages_->Row4(TLinieSubPages::Row4Hidden);
            return;
        }
        if (subPages_) subPages_->Row4(TLinieSubPages::Row4Ml);
        CBoxRTyp[3]->SetEnabled(false);
        ChBoxNeg[3]->SetEnabled(false);
        fkt->SetStyle(TComboBoxStyle::csDropDown);
        fkt->SetText(Text("StrSoFktMl"));
        fkt->SetEnabled(false);
        return;
    }
    if (fkt->Style() != TComboBoxStyle::csDropDownList) {
        const int item = fkt->ItemIndex();
        fkt->SetStyle(TComboBoxStyle::csDropDownList);
        fkt->SetItemIndex(item < 0 ? 0 : item);
    }
    fkt->SetEnabled(true);
    CBoxRTyp[3]->SetEnabled(true);
    ChBoxNeg[3]->SetEnabled(true);
    if (subPages_) subPages_->Row4(TLinieSubPages::Row4Normal);
}

void TFrame_Linie::SetupModulPort(std::uint32_t function) {
    TCfgData& d = Doc().CfgData;
    const int p = static_cast<int>(Doc().ModulRange[module_].FirstPort) +
                  static_cast<int>(d.Linie[firstLine_].ModulGruppe) - 1;
    // A slot without ports of its own has no port to set up.
    if (Doc().ModulRange[module_].FirstPort == 0 || p < 0 || p >= 152) return;
    TCfgPort& port = d.Port[p];
    const bool on = function == 2 || function == 4 || function == 5;
    port.Modus = on ? 1 : 0;
    port.Zeit1 = on ? 2 : 0;
    port.Zeit2 = on ? 240 : 0;
    port.Invers = function == 2 ? 1 : 0;
}
