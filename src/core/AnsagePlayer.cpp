// The installed announcement player and the stand-in without sound output.
#include "core/AnsagePlayer.h"

namespace ansage {
namespace {

AnsagePlayer* installed = nullptr;

} // namespace

bool NoAnsagePlayer::Open(std::string& why) {
    why = "no player";
    return false;
}

AnsagePlayer& Player() {
    static NoAnsagePlayer standIn;
    return installed != nullptr ? *installed : standIn;
}

void SetPlayer(AnsagePlayer* player) {
    installed = player;
}

} // namespace ansage
