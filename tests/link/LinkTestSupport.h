/*
 * Stands in for the surroundings of a link, so that tests can run one without a real program
 * window or device. A test sets the public fields of the host, starts a link on the slave path of
 * the pseudo-terminal and plays the device by writing to and reading from the master. What the
 * link reports ends up in the host's log and in the owner's message list, which the test then
 * inspects. The log is guarded by a mutex; the other records are plain members.
 */
#pragma once
// What the link tests share: a host that records what a link writes and shows, an owner
// window that records the link messages it gets, and a pseudo-terminal pair.
#include "link/LinkHost.h"
#include "rtl/Messages.h"

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace linktest {

// The public fields double as switches: a test sets them and the matching overrides return them.
// They have no lock, so set them before another thread can read them.
class RecordingHost : public devlink::LinkHost {
public:
    void WriteLog(const std::string& text) override {
        std::lock_guard lock(mutex_);
        log_.push_back(text);
    }
    int TraceLevel() const override { return traceLevel; }
    void AddVerbInfo(const std::string& text) override { info.push_back(text); }
    /// Every text reads as "<key>", so a test sees which one was used.
    std::string Text(std::string_view, std::string_view key) const override {
        return "<" + std::string(key) + ">";
    }
    std::string Setting(std::string_view section, std::string_view key, std::string_view def) const override {
        // Section and key are joined with a slash, so a test stores a value under "section/key". A
        // missing entry yields the caller's default.
        auto it = settings.find(std::string(section) + "/" + std::string(key));
        return it == settings.end() ? std::string(def) : it->second;
    }
    void SetCurConn(Cfg_Daten_Fkt* engine) override { curConn.push_back(engine); }
    bool ServiceCenterMode() const override { return serviceCenter; }
    bool ServerMode() const override { return serverMode; }
    bool ExternalSoftware() const override { return externalSoftware; }
    bool CallbackPending() const override { return callbackPending; }
    bool KeepLink() const override { return keepLink; }
    void RestartCfgDataTimer() override {}
    void ShowDialLinkStart() override {}

    std::vector<std::string> Log() const {
        // Returns a copy made under the lock, so the caller can walk it while another thread goes
        // on logging.
        std::lock_guard lock(mutex_);
        return log_;
    }
    bool Logged(const std::string& part) const {
        // Goes through Log() and must not lock here as well, since std::mutex cannot be locked
        // twice by the same thread.
        for (const auto& line : Log())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    int traceLevel = 0;
    std::map<std::string, std::string> settings;
    bool serviceCenter = false, serverMode = false, externalSoftware = false, callbackPending = false,
         keepLink = false;
    std::vector<std::string> info;
    std::vector<Cfg_Daten_Fkt*> curConn;

private:
    // Mutable because the const readers lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
};

struct LinkMessage {
    UINT msg;
    WPARAM wParam;
    std::vector<std::uint8_t> bytes; // for the data messages
    bool onUiThread;
};

class RecordingOwner : public rtl::TWndTarget {
public:
    void Dispatch(TMessage& m) override {
        LinkMessage rec{m.Msg, m.WParam, {}, std::this_thread::get_id() == ui_};
        // For the two data messages WParam is the byte count and LParam the address of the bytes.
        // They are copied during the call, so the record does not depend on the sender's buffer. A
        // null address leaves bytes empty.
        if ((m.Msg == WM_LINK_DATA || m.Msg == WM_EXTSW_DATA) && m.LParam)
            rec.bytes.assign(reinterpret_cast<const std::uint8_t*>(m.LParam),
                             reinterpret_cast<const std::uint8_t*>(m.LParam) + m.WParam);
        messages.push_back(rec);
        // The hook gets a reference into messages, which is valid only until another message makes
        // the vector grow.
        if (onMessage) onMessage(messages.back());
    }
    std::size_t Count(UINT msg) const {
        std::size_t n = 0;
        for (const auto& m : messages)
            n += m.msg == msg;
        return n;
    }
    std::vector<std::uint8_t> AllData(UINT msg = WM_LINK_DATA) const {
        // Joins the payloads in order of arrival, so a test need not care how the link split the
        // data.
        std::vector<std::uint8_t> out;
        for (const auto& m : messages)
            if (m.msg == msg) out.insert(out.end(), m.bytes.begin(), m.bytes.end());
        return out;
    }
    /// The message numbers in order, data messages left out.
    std::vector<std::pair<UINT, WPARAM>> Events() const {
        std::vector<std::pair<UINT, WPARAM>> out;
        // Only WM_LINK_DATA is skipped; WM_EXTSW_DATA still appears, with its byte count as
        // wParam.
        for (const auto& m : messages)
            if (m.msg != WM_LINK_DATA) out.push_back({m.msg, m.wParam});
        return out;
    }

    std::vector<LinkMessage> messages;
    std::function<void(const LinkMessage&)> onMessage;

private:
    // Taken at construction, so the owner must be created on the thread that the test regards as
    // the UI thread.
    std::thread::id ui_ = std::this_thread::get_id();
};

/// A pseudo-terminal: the link opens the device side, the test plays the device on the master.
class Pty {
public:
    Pty() {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The device side can be opened only after it has been granted and unlocked. On failure
        // slave_ stays empty, so Ok() is false and a test can check it before going on.
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        char name[128] = {};
        if (::ptsname_r(master_, name, sizeof name) == 0) slave_ = name;
        // The test keeps the device side open too, so that the master never sees a hang-up
        // between two links.
        int keep = ::open(slave_.c_str(), O_RDWR | O_NOCTTY);
        if (keep >= 0) keepOpen_ = keep;
    }
    ~Pty() {
        CloseMaster();
        if (keepOpen_ >= 0) ::close(keepOpen_);
    }
    bool Ok() const { return master_ >= 0 && !slave_.empty(); }
    const std::string& SlavePath() const { return slave_; }
    void Write(const std::vector<std::uint8_t>& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A write may take only part of the bytes, so the loop continues from done. An error
            // ends it silently, and the rest is not sent.
            const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    /// Reads until `count` bytes came or `ms` passed.
    std::vector<std::uint8_t> Read(std::size_t count, int ms = 2000) const {
        std::vector<std::uint8_t> out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd p{master_, POLLIN, 0};
            // Waits in slices of 20 ms, so the deadline is checked again even when nothing
            // arrives.
            if (::poll(&p, 1, 20) <= 0) continue;
            std::uint8_t buf[512];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            // One read can bring up to 512 bytes, so the result may be longer than count; after a
            // timeout it is shorter.
            if (n > 0) out.insert(out.end(), buf, buf + n);
        }
        return out;
    }
    /// The device vanishes.
    void CloseMaster() {
        if (master_ >= 0) ::close(master_);
        // Marks the master as closed, so that the destructor does not close the same number again
        // and Ok() turns false.
        master_ = -1;
    }

private:
    int master_ = -1;
    int keepOpen_ = -1;
    std::string slave_;
};

} // namespace linktest
