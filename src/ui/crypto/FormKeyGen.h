#pragma once
// The transmission-key generator of the panel interfaces (GMA 1 to 4): makes a new 128-bit
// key, writes it with a password into a key-generator file ("*.Key") and stores it as the key
// of the chosen interface in the configuration.
#include "vcl/Form.h"

#include <string>

class TLabel;
class TButton;
class TEdit;
class TRadioButton;
class TAdvSmoothPanel;

class TFormKeyGen : public TForm {
public:
    explicit TFormKeyGen(TComponent* owner);
    ~TFormKeyGen() override;
    const char* ClassName() const override { return "TFormKeyGen"; }

    /// Password of at least 8 characters, file chosen, key made, file written, key stored.
    void ButtonWriteClick(TObject* Sender);
    /// The check a reader of a key-generator file makes (the button is not shown).
    void ButtonReadClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);
    void RadioButtonGma1Click(TObject* Sender);
    void FormResize(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TEdit* EditPwd = nullptr;
    TLabel* LabelPwd = nullptr;
    TLabel* LabelGma = nullptr;
    TRadioButton* GmaButtons[4] = {};
    TButton* ButtonWrite = nullptr;
    TButton* ButtonRead = nullptr;
    TButton* ButtonAbb = nullptr;

    std::string MsgPwdError;
    std::string MsgPwdEmpty;
    std::string MsgFileError;
    std::string MsgNoError;
    std::string MsgAllKeyOk;
    std::string MsgOnGma;

private:
    /// The folder of key-generator files under the data folder, created when missing.
    std::string KeyFolder() const;
    /// Stores the key of interface `gma` (0..3) in the record.
    static void StoreKey(int gma, const std::string& keyText);
};
