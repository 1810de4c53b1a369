// The announcement player, as the editor pages drive it.
#include "core/AnsagePlayer.h"
#include "core/CfgDocument.h"
#include "core/CfgView.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

void Global_Fkt::ShowAnsagePlayer(const std::string& name) {
    if (Doc.CfgKunde.ViewOnly == 1) return;
    if (name == "-----") return;
    // The name comes from a list the user chose from, but it still becomes a file name.
    if (!name.empty() && !IsSafeAnsageName(name)) return;
    if (View != nullptr) View->ShowAnsagePlayer(name);
    ansage::Player().SetFileName(Ctx.AnsagePath + "\\" + name + ".wav");
}

void Global_Fkt::StopAnsagePlayer() {
    ansage::AnsagePlayer& player = ansage::Player();
    const ansage::PlayerMode mode = player.Mode();
    Ctx.WriteLog("MediaMode" + std::to_string(static_cast<int>(mode)));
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

void Global_Fkt::HideAnsagePlayer() {
    if (View == nullptr || !View->AnsagePlayerShown()) return;
    View->HideAnsagePlayer();
    StopAnsagePlayer();
}

bool Global_Fkt::OfferAnsage(const std::string& name) {
    // Caller 2 of the converter: a page's choice, tested with the ISDN settings.
    return !Ctx.VoiceFileConverter || Ctx.VoiceFileConverter(name, 0, 0, 2);
}
