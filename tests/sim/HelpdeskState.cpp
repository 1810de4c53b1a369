/*
 * Builds a ready-made device state from the header's defaults, setting mainly what differs, so a
 * change to a default there also changes this state.
 */
#include "HelpdeskState.h"

namespace sim {

HelpdeskState HelpdeskState::Typical() {
    HelpdeskState s;
    for (std::size_t i = 0; i < 16; ++i) {
        s.lines[i].exists = true;
        s.lines[i].blockable = true;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        s.ports[i].exists = true;
        s.ports[i].switchable = true;
    }
    // In use, not armed, ready to arm; the lines and ports above belong here because their area
    // stays 0.
    s.areas[0] = {true, false, true};
    s.modules[0].type = 0;
    s.modules[0].state = 16;
    // Values follow HdPath's member order, so reordering that struct shifts them; state 1 with up
    // true means connected, not being set up.
    s.paths[0] = {kPathIsdn, 1, true, false, 1, 1, false, {}, {}, {}};
    s.paths[1] = {kPathIp, 1, true, false, 1, 2, false, {}, {}, {}};
    s.ip.linkUp = true;
    s.ip.address = {192, 168, 1, 20};
    s.ip.mask = {255, 255, 255, 0};
    s.ip.gateway1 = {192, 168, 1, 1};
    s.ip.dns1 = {192, 168, 1, 1};
    s.ip.ntp = {192, 168, 1, 1};
    s.ip.mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    // Bit 0 is the first key slot: it holds a key, and that key is valid.
    s.system.keyAvail = 0x0001;
    s.system.keyValid = 0x0001;
    HdDestination& d = s.destinations[0];
    d.present = true;
    d.secondPath = true;
    d.name = "Leitstelle";
    d.numbers = {"192.168.1.50", "192.168.1.51", "", ""};
    HdDestination& isdn = s.destinations[1];
    isdn.present = true;
    isdn.name = "Zentrale";
    isdn.numbers = {"0301234567", "", "", ""};
    return s;
}

} // namespace sim
