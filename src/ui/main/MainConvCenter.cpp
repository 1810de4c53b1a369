// The main window as the conversion center's host, and the windows its service-centre
// commands open and close.
#include "ui/main/Main.h"

#include "core/Globalfkt.h"
#include "rtl/EventLoop.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Panel.h"
#include "vcl/TreeView.h"

namespace {

class TMainConvCenterHost : public TConvCenterHost {
public:
    explicit TMainConvCenterHost(TMainForm& form) : form_(form) {}
    TCfgDocument& Doc() override { return form_.Doc(); }
    TProgramContext& Ctx() override { return form_.Ctx(); }
    void StoreFrames() override { form_.StoreFrames(); }
    bool QuerySaveCfg(int kind) override { return form_.QuerySaveCfg(kind); }
    int QuerySaveCfgResult() override { return form_.QuerySaveCfgResult(); }
    int OpenCfg(const std::string& file) override { return form_.OpenCfg(file); }
    void SetMainToolbar(int ccMode) override { form_.SetMainToolbar(ccMode); }
    void HideTransferPanel() override {
        if (form_.PanelDaten != nullptr) form_.PanelDaten->SetVisible(false);
    }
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
    void WindowGone() override { form_.ConvCenter = nullptr; }
    void EndServiceCenter() override {
        // The window asking is deleted by this: after its handler has returned.
        TMainForm* form = &form_;
        rtl::EventLoop::Get().Post([form] {
            if (MainForm != form) return;
            form->StoreError = 0;
            form->MenuServiceCenterdeaktivierenClick(nullptr);
        });
    }

private:
    TMainForm& form_;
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
        return;
    case ServiceCenterWindows::ShowConversionCenter:
        if (ConvCenter == nullptr) ConvCenter = new TFormConversion_Center(nullptr, *convHost_);
        ConvCenter->Show();
        ConvCenter->InBackground = false;
        return;
    case ServiceCenterWindows::CloseServiceWindows:
        delete ConvCenter; // it clears the pointer as it goes
        if (FormTerm != nullptr) FormTerm->SetVisible(false);
        return;
    }
}
