// The main window as the conversion center's host, and the windows its service-centre
// commands open and close.
#include "ui/main/Main.h"
#include "ui/main/MainHelpdeskHost.h"
#include "ui/main/MainMenuTable.h"

#include "core/Globalfkt.h"
#include "rtl/EventLoop.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/transfer/ConnectionDisplay.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "ui/transfer/TransferHost.h"
#include "vcl/Application.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <optional>

namespace {

class TMainConvCenterHost : public TConvCenterHost {
public:
    explicit TMainConvCenterHost(TMainForm& form) : form_(form), windows_(form) {}
    TCfgDocument& Doc() override { return form_.Doc(); }
    TProgramContext& Ctx() override { return form_.Ctx(); }
    void StoreFrames() override { form_.StoreFrames(); }
    bool QuerySaveCfg(int kind) override { return form_.QuerySaveCfg(kind); }
    int QuerySaveCfgResult() override { return form_.QuerySaveCfgResult(); }
    int OpenCfg(const std::string& file) override { return form_.OpenCfg(file); }
    void ShowOpenedCfg() override {
        form_.ShowOpenedCfg();
        form_.TakeOpenedSnapshot();
        form_.Doc().StoreError = 0;
    }
    void CloseCfgView() override { form_.CloseCfgView(); }
    void SetMainToolbar(int ccMode) override { form_.SetMainToolbar(ccMode); }
    // The transfer's reload after the record changed underneath the pages serves here too.
    void ReloadPages() override { form_.TransferArgs().Host->ReloadPages(); }
    void EnableAllFrames(bool enable) override { form_.EnableAllFrames(enable); }
    TConnectionDisplay& Display() override { return form_.ConnectionDisplay(); }
    void PrepareProgressPanel(int mode) override {
        if (mode == 6) return;
        if (form_.ProgressBarAktion != nullptr) {
            form_.ProgressBarAktion->SetPosition(0);
            form_.ProgressBarAktion->SetVisible(true);
        }
        for (TControl* c : {static_cast<TControl*>(form_.ImageTrf1), static_cast<TControl*>(form_.ImageTrf2)})
            if (c != nullptr) c->SetVisible(false);
        if (form_.PanelDaten != nullptr) {
            form_.PanelDaten->SetWidth(300);
            form_.PanelDaten->SetLeft(693);
            form_.PanelDaten->SetVisible(true);
        }
        if (form_.LabelAktionText != nullptr) {
            form_.LabelAktionText->SetTop(2);
            form_.LabelAktionText->SetLeft(5);
        }
        if (form_.LabelDataSize != nullptr) {
            form_.LabelDataSize->SetCaption("");
            form_.LabelDataSize->SetVisible(mode == 2);
        }
    }
    void ShowActionText(const std::string& text) override {
        if (form_.LabelAktionText != nullptr) form_.LabelAktionText->SetCaption(text);
    }
    bool TransferPanelBusy() const override {
        return form_.PanelDaten != nullptr && form_.PanelDaten->Visible() &&
               form_.ProgressBarAktion != nullptr && form_.ProgressBarAktion->Visible();
    }
    void EnableNewButton(bool enable) override {
        if (form_.AdvSmoothButtonNeu != nullptr) form_.AdvSmoothButtonNeu->SetEnabled(enable);
    }
    void StartStopDialProgram() override { form_.StartStopDialProgram(); }
    void ShowPageTree() override {
        if (form_.TreeView == nullptr || form_.TreeView->Visible()) return;
        form_.TreeView->SetVisible(true);
        form_.ShowActiveFrame(true);
    }
    void RestoreHelpContext() override { form_.HelpContext = form_.HlpDskFrame != nullptr ? 11 : 1; }
    void DeleteDataCheck() override {
        delete form_.DataCheck;
        form_.DataCheck = nullptr;
    }
    void WindowGone() override {
        form_.ConvCenter = nullptr;
        form_.ActiveCfgDaten = nullptr;
    }
    void EndServiceCenter() override {
        // The window asking is deleted by this: after its handler has returned.
        TMainForm* form = &form_;
        rtl::EventLoop::Get().Post([form] {
            if (MainForm != form) return;
            form->Doc().StoreError = 0;
            form->RunMenuCommand(TMenuId::MenuServiceCenterdeaktivieren, nullptr);
        });
    }

    void SetActiveCfgDaten(Cfg_Daten_Fkt* engine) override { form_.ActiveCfgDaten = engine; }
    Cfg_Daten_Fkt* ActiveCfgDaten() const override { return form_.ActiveCfgDaten; }
    bool HelpdeskViewShown() const override {
        return form_.HlpDskFrame != nullptr && form_.HlpDskFrame->Visible();
    }
    bool EnterHelpdesk() override {
        KeepMainView();
        form_.AdvSmoothButtonHlpDskClick(nullptr);
        return form_.HlpDskFrame != nullptr;
    }
    void ShowHelpdeskSession() override {
        KeepMainView();
        if (form_.HlpDskFrame == nullptr) form_.OpenHlpDsk();
        form_.ShowHelpdeskSession();
        if (form_.TreeViewHlpdsk != nullptr) form_.TreeViewHlpdsk->SetVisible(true);
        form_.HlpDskFrame->SetEnabled(true);
    }
    void CloseHelpdeskView() override {
        if (form_.HlpDskFrame == nullptr) return;
        form_.CloseHlpDskView(1);
        SessionOver();
    }
    void DeleteHelpdeskView() override {
        TFrame_HlpDsk* view = form_.HlpDskFrame;
        if (view == nullptr) return;
        // A modal form or a box runs: a dialog of the view may be in its nested loop, with the
        // view on its stack.
        const bool modal = Screen->ModalForm() != nullptr || form_.BlockedByModal();
        if (!modal) {
            delete view; // it clears the pointer and gives the main window its view back
        } else {
            // The view only goes out of sight now, and the next session takes it again.
            view->RestoreMainView();
            view->SetVisible(false);
        }
        SessionOver();
    }
    THlpDskWindows& HelpdeskWindows() override { return windows_; }
    TConnectionWindow* TransferWindow() override { return form_.FormDatTransfer; }

private:
    /// The main window before the session: the lock of the configuration (the view's switch
    /// shows it locked) and whether the page tree showed, so that the session leaves the row's
    /// configuration and the window as it found them.
    struct TMainView {
        std::uint32_t ViewOnly = 0;
        bool TreeShown = false;
    };
    void KeepMainView() {
        if (before_) return;
        // A copy: the record's field is packed.
        const std::uint32_t viewOnly = form_.Doc().CfgKunde.ViewOnly;
        before_ = TMainView{viewOnly, form_.TreeView != nullptr && form_.TreeView->Visible()};
    }
    /// The session's view has gone: the main window's configuration view, its controls and
    /// the lock come back (the transfer and helpdesk buttons stay off in the service-centre
    /// mode).
    void SessionOver() {
        if (before_) {
            form_.Doc().CfgKunde.ViewOnly = before_->ViewOnly;
            form_.ShowViewOnlyState(before_->ViewOnly);
            if (form_.TreeView != nullptr) form_.TreeView->SetVisible(before_->TreeShown);
            before_.reset();
        }
        if (form_.TreeView != nullptr && form_.TreeView->Visible()) form_.ShowActiveFrame(true);
        form_.EnableMainControls(true);
        for (TControl* c : {static_cast<TControl*>(form_.AdvSmoothButtonDatTrans),
                            static_cast<TControl*>(form_.AdvSmoothButtonHlpDsk)})
            if (c != nullptr) c->SetEnabled(false);
    }

    TMainForm& form_;
    TMainHlpDskWindows windows_;
    std::optional<TMainView> before_;
};

} // namespace

void TMainForm::BindConversionCenter() {
    convHost_ = std::make_unique<TMainConvCenterHost>(*this);
    OnServiceCenterWindows = [this](ServiceCenterWindows w) { ServiceCenterWindowsOpen(w); };
}

void TMainForm::ServiceCenterWindowsOpen(ServiceCenterWindows which) {
    switch (which) {
    case ServiceCenterWindows::CloseEditorWindows:
        // The terminal window stays for the program's life: it only goes out of sight.
        if (FormTerm != nullptr) FormTerm->SetVisible(false);
        delete FormDatTransfer;
        FormDatTransfer = nullptr;
        delete HlpDskFrame; // it clears the pointer as it goes
        return;
    case ServiceCenterWindows::ShowConversionCenter:
        if (ConvCenter == nullptr) ConvCenter = new TFormConversion_Center(nullptr, *convHost_);
        ConvCenter->Show();
        ConvCenter->InBackground = false;
        return;
    case ServiceCenterWindows::CloseServiceWindows:
        delete ConvCenter; // it clears the pointer as it goes
        if (FormTerm != nullptr) FormTerm->SetVisible(false);
        // The view showed a connection of the conversion center's, which has gone with it.
        delete HlpDskFrame;
        return;
    }
}
