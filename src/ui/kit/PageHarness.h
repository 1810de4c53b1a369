#pragma once
// Any page on a document in memory, without the main window: a program context in a user
// folder of its own with the language file parsed, a service object bound to both, and a
// window the page sits on. Tests drive the page as a user through its control objects and
// compare its control tree with a golden dump; the screenshot tool and the benchmarks open
// pages the same way.
#include "ui/kit/PageHost.h"
#include "ui/kit/PageRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Global_Fkt;
class TCfgDocument;
class TCfgPage;
class TComponent;
class TControl;
class TForm;
class TProgramContext;

namespace kit {

struct THarnessSetup {
    /// The language file to parse (file-system path); copied into the harness's user folder.
    std::string LanguageFile;
    /// The settings file to read; none when empty.
    std::string SettingsFile;
    /// Profile text merged over the language file's texts (a test's own sections).
    std::string ExtraTexts;
};

class TPageHarness : private TPageHost {
public:
    explicit TPageHarness(const THarnessSetup& setup);
    virtual ~TPageHarness();
    TPageHarness(const TPageHarness&) = delete;
    TPageHarness& operator=(const TPageHarness&) = delete;

    TCfgDocument& Doc() const { return *doc_; }
    TProgramContext& Ctx() const { return *ctx_; }
    Global_Fkt& Gf() const { return *gf_; }
    /// The window the page sits on; it owns the page.
    TForm& Form() const { return *form_; }

    /// What a page constructor gets here: the harness's document, context, service object
    /// and itself as the host.
    TPageArgs Args(int node = -1, int module = 0, std::string caption = {});

    /// Opens the page the registry has for a slot or a host dialog kind; an open page goes
    /// first (without storing). Throws when none is registered.
    TCfgPage& Open(TPageSlot slot, int node = -1, int module = 0);
    TCfgPage& OpenHosted(std::string_view kind, int module = 0);
    /// Opens a page class directly with the harness's args.
    template <class Page> Page& Open(int node = -1, int module = 0) {
        return static_cast<Page&>(Adopt(new Page(Owner(), Args(node, module))));
    }
    /// The open page (null when none).
    TCfgPage* Page() const { return page_; }
    /// Deletes the open page; nothing is stored.
    void Close();

    /// A control of the open page by name (null when it has none or is of another class).
    template <class C> C* Find(std::string_view name) const { return dynamic_cast<C*>(FindControl(name)); }
    TControl* FindControl(std::string_view name) const;
    /// The open page's control tree (kit::DumpControlTree).
    std::string Dump() const;

    /// The help context the page set (1 once it went; 0 before any page).
    int HelpContext() const { return helpContext_; }
    /// The mouse pointer on the Back button, as the main window reports it.
    void SetPointerOnBack(bool on) { pointerOnBack_ = on; }
    /// How often a page asked for the tree to take the focus.
    int TreeFocusRequests() const { return treeFocusRequests_; }
    /// How often a page ran the window's save action and asked for a provider query; the
    /// query's answer (false: no query could start).
    int SaveRequests() const { return saveRequests_; }
    int ProviderQueries() const { return providerQueries_; }
    void SetProviderQueryAnswer(bool started) { providerQueryAnswer_ = started; }
    /// The measurements a page asked the window to start (28 quiescent, 29 alarm), in order,
    /// and whether the measurement dialog is open now.
    const std::vector<int>& MeasurementRequests() const { return measurementRequests_; }
    bool MeasurementOpen() const { return measurementOpen_; }

private:
    TComponent* Owner() const;
    TCfgPage& Adopt(TCfgPage* page);
    void SetHelpContext(int context) override { helpContext_ = context; }
    void PageGone(TCfgPage& page) override;
    TComponent* DialogOwner() override;
    bool PointerOnBack() const override { return pointerOnBack_; }
    // A page keeps its content group on itself here.
    TWinControl* PagePanel() override { return nullptr; }
    std::uint32_t& DialogResultWord() override { return resultWord_; }
    // No connection: a command to the device goes nowhere.
    void HlpDskCommand(int, std::uint8_t, std::uint8_t, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&) override {}
    void FormHelp(std::uint16_t, std::intptr_t, bool& callHelp) override { callHelp = false; }
    void FocusTree() override { ++treeFocusRequests_; }
    void SaveCfg() override { ++saveRequests_; }
    bool OpenProviderQuery() override {
        ++providerQueries_;
        return providerQueryAnswer_;
    }
    // No connection: a measurement is only noted.
    void StartExtModuleMeasurement(int kind) override { measurementRequests_.push_back(kind); }
    void SetMeasurementOpen(bool open) override { measurementOpen_ = open; }

    std::string folder_;
    std::unique_ptr<TCfgDocument> doc_;
    std::unique_ptr<TProgramContext> ctx_;
    std::unique_ptr<Global_Fkt> gf_;
    std::unique_ptr<TForm> form_;
    TCfgPage* page_ = nullptr;
    int helpContext_ = 0;
    bool pointerOnBack_ = false;
    std::uint32_t resultWord_ = 0;
    int treeFocusRequests_ = 0;
    int saveRequests_ = 0;
    int providerQueries_ = 0;
    bool providerQueryAnswer_ = true;
    std::vector<int> measurementRequests_;
    bool measurementOpen_ = false;
};

} // namespace kit
