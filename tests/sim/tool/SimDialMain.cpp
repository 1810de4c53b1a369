// orvell_simdial: the stand-in dial program with one simulated device on every number, until
// it is interrupted or its window is closed. The program reaches it on its loopback ports as
// it reaches the dial program. Started with ORVELL_DIAL_WINDOW set ("shown" or "hidden"), as
// the program starts the dial program, it also has the dial program's main window.
#include "PeerToolOptions.h"
#include "SimDevice.h"
#include "SimDialProgram.h"
#include "SimDialWindow.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

// Set by the signal handler and also by the window's event thread, hence atomic; at namespace
// scope it outlives both the window and its thread.
std::atomic<bool> g_stop{false};

// Does no more than set the flag, which keeps it within what a signal handler may do.
void OnSignal(int) {
    g_stop = true;
}

const char* kUsage = "orvell_simdial [options] [-- device options of orvell_simdevice]\n"
                     "  --cmd-port N      command port (default 4712)\n"
                     "  --data-port N     data port of the old scheme (default 4711)\n"
                     "  --bind ADDR       address to listen on (default 127.0.0.1)\n"
                     "  --version V       version reported (default 3.26; below 3.26 the old scheme)\n"
                     "  --modem           the device answers as a modem (CONNECT 9600)\n"
                     "  --connect-ms MS   time from the dial to the connect\n"
                     "  --no-callback     a device that announces a call-back is not called back\n"
                     "  --verbose         the dial program's steps on standard error\n";

} // namespace

// Returns 2 for bad arguments, 1 when the dial program cannot start, and 0 after help, a signal or
// a closed window.
int main(int argc, char** argv) {
    simtool::PeerArgs args;
    std::string error;
    if (!simtool::ParsePeerArgs(argc, argv,
                                {"--cmd-port", "--data-port", "--bind", "--version", "--connect-ms", "--title"},
                                {"--modem", "--no-callback", "--verbose", "--help"}, args, error)) {
        std::fprintf(stderr, "orvell_simdial: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Looked at only after all arguments were parsed, so an unknown option beside --help still
    // gives the error and exit code 2.
    if (simtool::Has(args, "--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    sim::DialSettings s;
    long cmdPort = 0, dataPort = 0, connectMs = 0;
    // The upper limit of 65535 makes the casts to 16 bits below lossless; 65536 is refused here
    // and would otherwise turn into 0.
    if (!simtool::Number(args, "--cmd-port", 4712, 0, 65535, cmdPort) ||
        !simtool::Number(args, "--data-port", 4711, 0, 65535, dataPort) ||
        !simtool::Number(args, "--connect-ms", 0, 0, 600000, connectMs)) {
        std::fprintf(stderr, "orvell_simdial: bad number\n\n%s", kUsage);
        return 2;
    }
    s.commandPort = static_cast<std::uint16_t>(cmdPort);
    s.dataPort = static_cast<std::uint16_t>(dataPort);
    // The settings' own values serve as fallbacks, so without the option the default stays as it
    // was.
    s.bindAddress = simtool::Text(args, "--bind", s.bindAddress);
    s.version = simtool::Text(args, "--version", s.version);
    // One option sets the delay for both kinds of call; without it both become 0, whatever the
    // settings held.
    s.isdnConnectMs = s.modemConnectMs = static_cast<std::uint32_t>(connectMs);
    s.autoCallBack = !simtool::Has(args, "--no-callback");

    // The device is declared before the dial program that refers to it, so it is destroyed after
    // it.
    sim::SimDevice device(args.device);
    sim::SimDialProgram dial(s);
    dial.SetDefaultLine(device, simtool::Has(args, "--modem") ? sim::CallKind::Modem : sim::CallKind::Isdn);
    if (!dial.Start(&error)) {
        std::fprintf(stderr, "orvell_simdial: %s\n", error.c_str());
        return 1;
    }
    // The address and command port, then the data port, as the running dial program gives them.
    // Flushed at once so that a caller reading through a pipe gets the line while the loop runs.
    std::printf("%s:%u %u\n", s.bindAddress.c_str(), static_cast<unsigned>(dial.CommandPort()),
                static_cast<unsigned>(dial.DataPort()));
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    simtool::DialWindow window;
    // Without the variable no window is made. Only the exact value "shown" maps it; any other
    // value, an empty one included, leaves it hidden.
    if (const char* mode = std::getenv("ORVELL_DIAL_WINDOW")) {
        const std::string title = simtool::Text(args, "--title", "QEV RUDO simulated");
        // The stop flag goes in as the window's close flag, so a close request ends the loop below
        // just as a signal does. A failure here is only reported: the dial program serves on
        // without a window.
        if (!window.Open(title, std::string(mode) == "shown", g_stop, &error))
            std::fprintf(stderr, "orvell_simdial: no window: %s\n", error.c_str());
    }
    std::size_t shown = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!simtool::Has(args, "--verbose")) continue;
        // The transcript keeps its last lines only; show what is new since the last look.
        const auto lines = dial.Transcript();
        // Fewer lines than were shown means the count no longer fits, so printing starts again
        // from the first line held.
        if (lines.size() < shown) shown = 0;
        for (std::size_t i = shown; i < lines.size(); ++i)
            std::fprintf(stderr, "%s\n", lines[i].c_str());
        shown = lines.size();
    }
    return 0;
}
