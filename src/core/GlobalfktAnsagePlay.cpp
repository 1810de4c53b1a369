// The announcement player of the main window, as the editor pages drive it.
#include "app/Main.h"
#include "core/AnsagePlayer.h"
#include "core/Globalfkt.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"

void Global_Fkt::ShowAnsagePlayer(const std::string& name) {
    if (MainForm == nullptr) return;
    TMainForm& m = *MainForm;
    if (m.CfgKunde.ViewOnly == 1) return;
    if (name == "-----") return;
    // The name comes from a list the user chose from, but it still becomes a file name.
    if (!name.empty() && !IsSafeAnsageName(name)) return;
    if (m.LabelAns != nullptr) m.LabelAns->SetCaption(name);
    if (m.PVoiceRec != nullptr) m.PVoiceRec->SetVisible(true);
    ansage::Player().SetFileName(m.AnsagePath + "\\" + name + ".wav");
}

void Global_Fkt::StopAnsagePlayer() {
    ansage::AnsagePlayer& player = ansage::Player();
    const ansage::PlayerMode mode = player.Mode();
    if (MainForm != nullptr) MainForm->WriteLog("MediaMode" + std::to_string(static_cast<int>(mode)));
    switch (mode) {
    case ansage::PlayerMode::NotReady:
        player.Close();
        break;
    case ansage::PlayerMode::Stopped:
    case ansage::PlayerMode::Playing:
    case ansage::PlayerMode::Open:
        player.Stop();
        player.Close();
        break;
    default:
        break;
    }
}
