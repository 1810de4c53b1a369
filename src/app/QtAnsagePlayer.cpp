// The program's announcement player.
#include "app/QtAnsagePlayer.h"
#include "rtl/Files.h"

ansage::PlayerMode QtAnsagePlayer::Mode() const {
    return static_cast<ansage::PlayerMode>(sound_.CurrentMode());
}

bool QtAnsagePlayer::Open(std::string& why) {
    // The announcement path is written the way the settings write it (backslashes).
    return sound_.Open(rtl::ToFsPath(file_), why);
}
