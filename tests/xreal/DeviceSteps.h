#pragma once
// A simulated device on the far side of a TCP connection: it listens before the program starts,
// and the scenario runs once the program's main window is up.
#include "Steps.h"

#include "SimDevice.h"
#include "TcpAttachment.h"

#include <cstdint>
#include <functional>

namespace xreal {

class DeviceSteps : public Steps {
protected:
    /// A simulated device with `settings` listening on TCP, the program started and its main
    /// window up; `body` then acts, told the device and the port it listens on.
    void WithDeviceOverTcp(const sim::SimSettings& settings,
                           const std::function<void(User&, sim::SimDevice&, std::uint16_t port)>& body) {
        sim::SimDevice device(settings);
        sim::TcpAttachment tcp(device);
        ASSERT_TRUE(tcp.Listen());
        StartProgram();
        RunUser([&](User& u) {
            WaitForMainWindow(u);
            body(u, device, tcp.Port());
        });
    }
};

} // namespace xreal
