#pragma once
// Probe pages for the page switching tests: they record every role and hook the main window
// calls, and can refuse their store.
#include "ui/kit/CfgPage.h"
#include "ui/main/Main.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace apptest {

struct ProbeLog {
    std::vector<std::string> calls;
    int created = 0;
    /// Pages whose store is refused, by name.
    std::vector<std::string> refusing;
    /// Runs inside a page's store (after it wrote its mark).
    std::function<void()> onStore;

    bool Refuses(const std::string& name) const {
        for (const std::string& r : refusing)
            if (r == name) return true;
        return false;
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }
};

class ProbePage : public TCfgPage {
public:
    ProbePage(TComponent* owner, const TPageArgs& args, ProbeLog& log, std::string name)
        : TCfgPage(owner), log_(log), name_(std::move(name)) {
        ++log_.created;
        log_.calls.push_back(name_ + ":create " + std::to_string(args.Node) + "/" +
                             std::to_string(args.Module));
        PageModule = args.Module;
        LoadStore(0);
    }
    ~ProbePage() override { log_.calls.push_back(name_ + ":delete"); }

    void LoadStore(int dir) override {
        log_.calls.push_back(name_ + ":LoadStore(" + std::to_string(dir) + ")");
        if (dir != 1) return;
        // The store writes its mark before it finds the refused value, as pages do.
        reinterpret_cast<std::uint8_t*>(&MainForm->Doc().CfgData.PortForward[0])[0] =
            static_cast<std::uint8_t>(0x40 + PageModule);
        reinterpret_cast<std::uint8_t*>(&MainForm->Doc().CfgData.Vpn[PageModule & 7])[0] = 0x55;
        MainForm->Doc().CfgKunde.Firma[0] = 'P';
        if (log_.Refuses(name_)) MainForm->Doc().StoreError = 1;
        if (log_.onStore) log_.onStore();
    }
    void Reload() override {
        log_.calls.push_back(name_ + ":Reload restoring=" + std::to_string(MainForm->Doc().Restoring));
    }
    void Reinit(const TPageArgs& args) override {
        TCfgPage::Reinit(args);
        log_.calls.push_back(name_ + ":Reinit " + std::to_string(args.Node) + "/" +
                             std::to_string(args.Module));
    }
    void PrepareLeave() override { log_.calls.push_back(name_ + ":PrepareLeave"); }
    /// A probe stands for a page the user changed: every leave stores it.
    void StorePage() override {
        log_.calls.push_back(name_ + ":StorePage");
        LoadStore(1);
    }
    void Suspend() override {
        log_.calls.push_back(name_ + ":Suspend");
        TCfgPage::Suspend();
    }
    void RunExitChecks() override { log_.calls.push_back(name_ + ":RunExitChecks"); }
    void AfterCreate(int node) override {
        log_.calls.push_back(name_ + ":AfterCreate " + std::to_string(node));
    }
    void EnableControls(bool enable) override {
        log_.calls.push_back(name_ + ":EnableControls " + std::to_string(enable));
    }

private:
    ProbeLog& log_;
    std::string name_;
};

/// A factory that makes probe pages named `name` writing into `log`.
inline TPageFactory Probe(ProbeLog& log, const std::string& name) {
    return [&log, name](TComponent* owner, const TPageArgs& args) -> TCfgPage* {
        return new ProbePage(owner, args, log, name);
    };
}

/// Keeps the registry as it was around a test that registers probes.
class RegistryGuard {
public:
    RegistryGuard() {
        for (int i = 0; i < pages::SlotCount(); ++i)
            pages_.push_back(pages::PageFactory(static_cast<TPageSlot>(i)));
        for (int k = 0; k < 9; ++k)
            hosted_[k] = pages::HostedPageFactory(std::string(1, static_cast<char>('0' + k)));
    }
    ~RegistryGuard() {
        for (int i = 0; i < pages::SlotCount(); ++i)
            pages::RegisterPage(static_cast<TPageSlot>(i), pages_[static_cast<std::size_t>(i)]);
        for (int k = 0; k < 9; ++k)
            pages::RegisterHostedPage(std::string(1, static_cast<char>('0' + k)), hosted_[k]);
    }

private:
    std::vector<TPageFactory> pages_;
    TPageFactory hosted_[9];
};

} // namespace apptest
