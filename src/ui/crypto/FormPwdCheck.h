#pragma once
// The one prompt for a secret before a protected action. The caller picks the behaviour by a
// mode number: a device password function (sent to the device by the prompt), the passphrase
// of a key file (12), a manual AES key (16) or 160-bit key (17) with its key number, the
// confirmation of a key number (18) or the PIN of the key smart card (26).
#include "vcl/Form.h"

#include <cstdint>
#include <functional>
#include <string>

class TLabel;
class TButton;
class TMaskEdit;
class TAdvSmoothPanel;

class TFormPwd_Check : public TForm {
public:
    enum : int {
        ModePassphrase = 12,
        ModeAesKey = 16,
        ModeChiasmusKey = 17,
        ModeKeyNumber = 18,
        ModePin = 26,
    };

    /// `mode` and `number` are decimal texts (99 when not a number). `s1` to `s3` travel with
    /// a device password function; the seventh text is not used.
    TFormPwd_Check(TComponent* owner, const std::string& mode, const std::string& number,
                   const std::string& s1 = {}, const std::string& s2 = {}, const std::string& s3 = {},
                   const std::string& unused = {});
    ~TFormPwd_Check() override;
    const char* ClassName() const override { return "TFormPwd_Check"; }

    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    bool FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp);
    void EditPwdTmpKeyPress(TObject* Sender, char& Key);
    void EditPwd1TmpKeyPress(TObject* Sender, char& Key);
    void EditPwd1Click(TObject* Sender);
    void EditPwdExit(TObject* Sender);
    /// The check or action of the mode; a refused entry shows its message and keeps the
    /// prompt open. May run without the prompt being shown (the password is then empty).
    void ButtonOkClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelPwdCheck = nullptr;
    TLabel* LabelPwdCheck1 = nullptr;
    TLabel* LabelPwdCheck2 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonAbb = nullptr;
    TMaskEdit* EditPwd = nullptr;
    TMaskEdit* EditPwd1 = nullptr;
    TMaskEdit* EditPwd2 = nullptr;

    std::string MsgKeyError;
    std::string MsgKeyNbError;
    std::string MsgKeyCodeError;
    std::string S1, S2, S3;
    int Mode = 99;
    int Number = 99;
    std::uint8_t OkDone = 0;

    /// Mode 26: checks the PIN on the card (and shows the card's refusal); by default a
    /// smart-card reader of its own with the program's language file and card library.
    std::function<bool(const std::string& pin)> PinCheck;
    /// The device password functions: by default the main window's command 5 on the current
    /// connection (function, number, scrambled password, S1, S2, S3, "").
    std::function<void(std::uint8_t function, std::uint8_t number, const std::string& scrambled)>
        SendFunction;

private:
    void SetUpMode();
    /// Modes 16 and 17: the key field's mask.
    std::string KeyMask() const;
    void Finish();
};
