// orvell_simdevice: serves the simulated device on a pseudo-terminal or on a TCP port until it
// is interrupted.
#include "ConfigMatch.h"
#include "PtyAttachment.h"
#include "SimDevice.h"
#include "SimOptions.h"
#include "TcpAttachment.h"
#include "rtl/Files.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

// Atomic because the signal handler sets it while the main loop reads it.
std::atomic<bool> g_stop{false};

// Only sets the flag, as little else is allowed inside a signal handler; the loop in main sees it
// after its current sleep, about 100 ms at most.
void OnSignal(int) {
    g_stop = true;
}

} // namespace

// Exit codes: 2 for a bad command line, 1 when a file or the link fails at the start, 0 after help
// or an interrupt.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    sim::SimOptions options;
    std::string error;
    if (!sim::ParseSimOptions(args, options, error)) {
        std::fprintf(stderr, "orvell_simdevice: %s\n\n%s", error.c_str(), sim::SimUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(sim::SimUsage().c_str(), stdout);
        return 0;
    }

    std::vector<std::uint8_t> configImage;
    // The configuration is matched against the identity from the options before the device exists,
    // so one that does not fit ends the program before any link is opened.
    if (!options.configIn.empty()) {
        std::vector<std::uint8_t> file;
        if (!rtl::ReadFileBytes(options.configIn, file)) {
            std::fprintf(stderr, "orvell_simdevice: cannot read the configuration %s\n", options.configIn.c_str());
            return 1;
        }
        if (!sim::MatchConfiguration(file, options.settings.identity, configImage, error)) {
            std::fprintf(stderr, "orvell_simdevice: %s: %s\n", options.configIn.c_str(), error.c_str());
            return 1;
        }
    }
    // A device that starts with nothing stored says so in its user string, as a new one does;
    // the first configuration it takes clears the mark.
    if (options.imageIn.empty() && configImage.empty()) options.settings.identity.noCfg = true;
    // Built only now because the mark set above has to be in the settings it is given.
    sim::SimDevice device(options.settings);
    if (!configImage.empty()) device.SetStoredImage(std::move(configImage));
    // Comes after the configuration, so when both files are given the image is the one stored
    // last.
    if (!options.imageIn.empty()) {
        std::vector<std::uint8_t> image;
        if (!rtl::ReadFileBytes(options.imageIn, image)) {
            std::fprintf(stderr, "orvell_simdevice: cannot read the image %s\n", options.imageIn.c_str());
            return 1;
        }
        device.SetStoredImage(std::move(image));
    }

    // Declared after the device it serves, and therefore destroyed before it.
    std::unique_ptr<sim::Attachment> link;
    if (options.link == sim::SimOptions::Link::Pty) {
        auto pty = std::make_unique<sim::PtyAttachment>(device, options.pace);
        if (!pty->Open(&error)) {
            std::fprintf(stderr, "orvell_simdevice: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", pty->SlavePath().c_str());
        link = std::move(pty);
    } else {
        auto tcp = std::make_unique<sim::TcpAttachment>(device, options.bindAddress, options.tcpPort);
        if (!tcp->Listen(&error)) {
            std::fprintf(stderr, "orvell_simdevice: %s\n", error.c_str());
            return 1;
        }
        // The port is asked of the attachment, not taken from the options, so the line shows the
        // one it listens on.
        std::printf("%s:%u\n", options.bindAddress.c_str(), static_cast<unsigned>(tcp->Port()));
        link = std::move(tcp);
    }
    // Output to a pipe is buffered in full, and the loop below may run for hours: without the
    // flush a caller waiting for the address would see nothing.
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::uint64_t savedGeneration = 0;
    std::size_t shownLines = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (options.verbose) {
            // The transcript keeps its last lines only; show what is new since the last look.
            const auto lines = device.Transcript();
            // A transcript shorter than the count shown has started over: with 50 lines shown and
            // 8 there now, all 8 are printed.
            if (lines.size() < shownLines) shownLines = 0;
            for (std::size_t i = shownLines; i < lines.size(); ++i)
                std::fprintf(stderr, "%s\n", lines[i].c_str());
            shownLines = lines.size();
        }
        // Read before the image itself: a change between the two reads is saved now and once more
        // in the next round, so it is not missed.
        const std::uint64_t generation = device.ImageGeneration();
        if (!options.imageOut.empty() && generation != savedGeneration) {
            // Noted before the write, so a failed save is reported once and tried again only when
            // the generation changes.
            savedGeneration = generation;
            if (!rtl::WriteFileAtomic(options.imageOut, device.StoredImage()))
                std::fprintf(stderr, "orvell_simdevice: cannot save the image to %s\n",
                             options.imageOut.c_str());
        }
    }
    link->Stop();
    return 0;
}
