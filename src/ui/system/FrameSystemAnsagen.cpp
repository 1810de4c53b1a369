// The default announcements of the general system settings page: the sixteen combos, the
// compact and the full view, and the announcement set of the settings file.
#include "ui/system/FrameSystemAll.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"

namespace {

constexpr const char* kNoAnnouncement = "-----";
/// The slots of the general group, shown in the full view only.
constexpr int kGeneralSlots[] = {4, 5, 6, 7};

} // namespace

void TFrame_System_All::FillAnsCombos() {
    for (TComboBox* combo : AnsCombo)
        combo->Clear();
    // The one announcement folder: where saving converts, the player plays and sending reads.
    const std::string folder = Ctx().AnsagePath;
    for (const std::string& file : rtl::FindFiles(folder, "*.wav")) {
        // The record holds 49 characters of a name; longer ones could never be stored whole.
        if (file.size() >= 50 || file.size() <= 4) continue;
        const std::string name = file.substr(0, file.size() - 4);
        for (TComboBox* combo : AnsCombo)
            combo->Items().Add(name);
    }
    for (TComboBox* combo : AnsCombo) {
        combo->SetItemIndex(combo->Items().Count() > 0 ? 0 : -1);
    }
}

void TFrame_System_All::ShowAnsDetails(bool full) {
    if (full) {
        GroupBoxVoDefault->SetHeight(430);
        for (TButton* b : {ButtonAnsLaden, ButtonAnsSpeichern, ButtonDetails})
            b->SetTop(400);
    } else {
        GroupBoxVoDefault->SetHeight(GroupBoxVoPara->Height());
        for (TButton* b : {ButtonAnsLaden, ButtonAnsSpeichern, ButtonDetails})
            b->SetTop(ButtonVoStandard->Top());
    }
    LabelAllg->SetVisible(full);
    for (int slot : kGeneralSlots) {
        AnsLabel[slot]->SetVisible(full);
        AnsCombo[slot]->SetVisible(full);
    }
    DetailsImage = full ? 1 : 0;
    ButtonDetails->SetCaption(full ? "<<" : ">>");
}

void TFrame_System_All::ButtonDetailsClick(TObject*) {
    ShowAnsDetails(ButtonDetails->Top() < 350);
}

void TFrame_System_All::CbAnsIDX_M1_FsEnter(TObject* Sender) {
    if (auto* combo = dynamic_cast<TComboBox*>(Sender)) Gf().ShowAnsagePlayer(combo->Text());
}

void TFrame_System_All::CbAnsIDX_M1_FsChange(TObject* Sender) {
    auto* combo = dynamic_cast<TComboBox*>(Sender);
    if (combo == nullptr || combo->Text() == kNoAnnouncement) return;
    // The device plays PCM: the chosen file is converted at once; one that cannot be
    // converted is not kept.
    const auto& convert = Ctx().VoiceFileConverter;
    if (convert && !convert(combo->Text(), 0, 0, 2)) combo->SetItemIndex(combo->Items().Count() > 0 ? 0 : -1);
    Gf().ShowAnsagePlayer(combo->Text());
}

void TFrame_System_All::ButtonAnsLadenClick(TObject*) {
    if (rtl::MsgBox(Text("MsgLoadFromIni"), "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) != rtl::IDYES) return;
    Gf().SetCfgModified();
    LoadStore(1);
    Gf().ReadAnsagenIni();
    LoadStore(0);
}

void TFrame_System_All::ButtonAnsSpeichernClick(TObject*) {
    if (rtl::MsgBox(Text("MsgStoreToIni"), "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) != rtl::IDYES) return;
    LoadStore(1);
    Gf().WriteAnsagenIni();
}
