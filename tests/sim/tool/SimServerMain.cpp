// orvell_simserver: the stand-in central server with one simulated device, until it is
// interrupted.
#include "ChainCipher.h"
#include "PeerToolOptions.h"
#include "SimCentralServer.h"
#include "SimDevice.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace {

// Shared between the signal handler and the main loop, hence atomic.
std::atomic<bool> g_stop{false};

// The handler only leaves a mark; main returns in the ordinary way, so its local objects are
// destroyed in order.
void OnSignal(int) {
    g_stop = true;
}

const char* kUsage =
    "orvell_simserver --settings FILE [options] [-- device options of orvell_simdevice]\n"
    "  --settings FILE         the built-in server key: BuiltInServerKey of [Crypto] in FILE\n"
    "  --module-key-file FILE  encipher with the module key in FILE (32 hexadecimal digits)\n"
    "  --password TEXT         the registration password\n"
    "  --device-id ID          the id the device is served under (default 1)\n"
    "  --port N --bind ADDR    where to listen (default 127.0.0.1, a free port)\n"
    "  --keepalive-s N         keep-alive seconds announced (default 60)\n"
    "  --idle-ms MS            a keep-alive message this often once registered (default 30000)\n"
    "  --verbose               the server's steps on standard error\n";

// Takes the first word of the file, so leading blanks and a final newline do no harm and text
// after the word is ignored. False for a file that cannot be opened, one without a word, or a word
// that does not parse as a key.
bool ReadKeyFile(const std::string& path, sim::Key128& out) {
    std::ifstream in(path);
    std::string hex;
    return in && (in >> hex) && sim::ParseKey128(hex, out);
}

} // namespace

// Everything that can be wrong in the arguments or the key files returns 2, before the server is
// started; a failed start returns 1.
int main(int argc, char** argv) {
    simtool::PeerArgs args;
    std::string error;
    if (!simtool::ParsePeerArgs(argc, argv,
                                {"--settings", "--module-key-file", "--password", "--device-id", "--port",
                                 "--bind", "--keepalive-s", "--idle-ms"},
                                {"--verbose", "--help"}, args, error)) {
        std::fprintf(stderr, "orvell_simserver: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (simtool::Has(args, "--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    sim::ServerSettings s;
    long port = 0, keepAlive = 0, idleMs = 0;
    // Each range fits the field the value is cast to below: keep-alive seconds end up in one byte,
    // so 255 passes and 256, which would become 0, is refused. Port 0 is the default and leaves
    // the choice to the system.
    if (!simtool::Number(args, "--port", 0, 0, 65535, port) ||
        !simtool::Number(args, "--keepalive-s", 60, 0, 255, keepAlive) ||
        !simtool::Number(args, "--idle-ms", 30000, 0, 3600000, idleMs)) {
        std::fprintf(stderr, "orvell_simserver: bad number\n\n%s", kUsage);
        return 2;
    }
    const std::string settings = simtool::Text(args, "--settings", "");
    // An option given with empty text counts as missing too.
    if (settings.empty()) {
        std::fprintf(stderr, "orvell_simserver: --settings FILE names where the built-in server key is\n\n%s",
                     kUsage);
        return 2;
    }
    if (!sim::ReadBuiltInServerKey(settings, s.builtInServerKey, &error)) {
        std::fprintf(stderr, "orvell_simserver: %s\n", error.c_str());
        return 2;
    }
    // The module key is optional and stays unset without the option. When a file is named but
    // gives no key the program ends, rather than going on with the empty key that emplace put
    // there.
    if (const std::string keyFile = simtool::Text(args, "--module-key-file", ""); !keyFile.empty()) {
        s.moduleKey.emplace();
        if (!ReadKeyFile(keyFile, *s.moduleKey)) {
            std::fprintf(stderr, "orvell_simserver: %s holds no module key of 32 hexadecimal digits\n",
                         keyFile.c_str());
            return 2;
        }
    }
    s.port = static_cast<std::uint16_t>(port);
    // Falls back to the settings' own address, while the password falls back to an empty text.
    s.bindAddress = simtool::Text(args, "--bind", s.bindAddress);
    s.password = simtool::Text(args, "--password", "");
    s.keepAliveSeconds = static_cast<std::uint8_t>(keepAlive);
    s.keepAliveEveryMs = static_cast<std::uint32_t>(idleMs);

    // Outlives the server, which is declared after it and so destroyed first.
    sim::SimDevice device(args.device);
    sim::SimCentralServer server(s);
    // The device is registered before Start, so it is already known when the first connection can
    // come in.
    server.AddDevice(simtool::Text(args, "--device-id", "1"), device);
    if (!server.Start(&error)) {
        std::fprintf(stderr, "orvell_simserver: %s\n", error.c_str());
        return 1;
    }
    // Shows the port in use, which differs from the option's value when that was 0, and is flushed
    // so that a caller on a pipe can read it right away.
    std::printf("%s:%u\n", s.bindAddress.c_str(), static_cast<unsigned>(server.Port()));
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::size_t shown = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!simtool::Has(args, "--verbose")) continue;
        const auto lines = server.Transcript();
        // When the transcript has become shorter than the count shown, the count is void and all
        // lines now held are printed.
        if (lines.size() < shown) shown = 0;
        for (std::size_t i = shown; i < lines.size(); ++i)
            std::fprintf(stderr, "%s\n", lines[i].c_str());
        shown = lines.size();
    }
    return 0;
}
