#include "core/IpReceiverEvtRules.h"

#include <array>

namespace julk5evt {

namespace {

// The boxes in two columns of the states most groups report, the rest on the extension panel.
constexpr std::array<int, kStates> kStateOfBox = {5,  12, 1,  8,  21, 15, 10, 6,  7,  2,  4,
                                                  0,  9,  19, 3,  14, 16, 24, 11, 18, 13, 17,
                                                  26, 23, 22, 27, 20, 25, 28, 29, 30, 31};

constexpr std::array<int, kStates> Inverse() {
    std::array<int, kStates> boxOf{};
    for (int box = 0; box < kStates; ++box)
        boxOf[static_cast<std::size_t>(kStateOfBox[static_cast<std::size_t>(box)])] = box;
    return boxOf;
}
constexpr std::array<int, kStates> kBoxOfState = Inverse();

} // namespace

int StateOfBox(int box) {
    return box >= 0 && box < kStates ? kStateOfBox[static_cast<std::size_t>(box)] : -1;
}

int BoxOfState(int state) {
    return state >= 0 && state < kStates ? kBoxOfState[static_cast<std::size_t>(state)] : -1;
}

bool OnExtensionPanel(int box) {
    // Boxes 17 to 25, 27 and 29 to 32 (counted from 1).
    const int n = box + 1;
    return (n >= 17 && n <= 25) || n == 27 || (n >= 29 && n <= 32);
}

std::string GroupEntry(std::string_view name, int group) {
    return name.empty() ? std::to_string(group + 1) : std::string(name);
}

} // namespace julk5evt
