#pragma once
// The call number of an SMS service centre, with its program-wide default in the settings file.
#include "vcl/Form.h"

#include <cstdint>
#include <memory>
#include <string>

class Global_Fkt;
class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TCfgDocument;
class TEdit;
class TLabel;
class TProgramContext;

namespace kit {
class TPageTexts;
}

/// Shows the number the caller gives (or the stored default when it is empty). The caller
/// takes `EditRuf`'s text as its new number when `Result` is kAccepted after the modal run.
/// OK and Store refuse a text that is no call number (the "**" of a missing default among
/// them), so that nothing but a number reaches the destination or the settings file.
class TFormServer_Edit : public TForm {
public:
    static constexpr std::uint32_t kAccepted = 2;
    static constexpr std::uint32_t kCancelled = 5;

    TFormServer_Edit(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf,
                     int serviceCentre, const std::string& number);
    ~TFormServer_Edit() override;
    const char* ClassName() const override { return "TFormServer_Edit"; }

    void ApplyStyle();
    void ButtonLoadClick(TObject* Sender);
    void ButtonStoreClick(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);
    void EditRufChange(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelAllg = nullptr;
    TEdit* EditRuf = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonLoad = nullptr;
    TButton* ButtonAbb = nullptr;
    TButton* ButtonStore = nullptr;

    int ServiceCentre = 0;
    /// What the main window's result word gets: kAccepted, kCancelled or 0 before either.
    std::uint32_t Result = 0;

private:
    void BuildControls();
    /// Shows why the text is no number to take over; true when it is one.
    bool NumberOk();
    std::string Settings() const;

    TCfgDocument& doc_;
    TProgramContext& ctx_;
    Global_Fkt& gf_;
    std::unique_ptr<kit::TPageTexts> texts_;
};
