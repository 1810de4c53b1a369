// "passwort": the device passwords page on a window of its own, with a sample configuration
// of three passwords.
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "screenshot/AppForms.h"
#include "screenshot/Screenshot.h"
#include "ui/crypto/FramePasswort.h"
#include "ui/main/Main.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <initializer_list>

namespace screenshot {

namespace {

void SamplePassword(TCfgPasswort& record, const char* password, std::initializer_list<int> rights) {
    // The wipe comes first, so rights missing from the list stay 0 and the bytes of Pwd behind the
    // copied text are zero.
    std::memset(&record, 0, sizeof record);
    const std::string scrambled = Global_Fkt::ScrambleText(password);
    std::memcpy(record.Pwd, scrambled.data(), scrambled.size());
    // Rights count from 1 while Sp is indexed from 0: right 14 sets Sp[13]. The list must not hold
    // a 0.
    for (int right : rights)
        record.Sp[right - 1] = 1;
    record.Valid = 1;
}

} // namespace

void RegisterPasswortForm() {
    RegisterForm("passwort", [] {
        TCustomForm* main = MakeForm("main"); // the page reads the record of the main window
        (void)main;
        TCfgData& cfg = MainForm->Doc().CfgData;
        // The options are cleared before one is set; the other way round, OptWartHlpdsk would be
        // lost.
        std::memset(&MainForm->Doc().CfgKunde, 0, sizeof MainForm->Doc().CfgKunde);
        MainForm->Doc().CfgKunde.OptWartHlpdsk = 1;
        cfg.Geraet.DevTyp = 1;
        cfg.Geraet.PwdRetries = 3;
        cfg.Geraet.PwdLockTime = 10;
        SamplePassword(cfg.Passwort[0], "no password", {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13});
        SamplePassword(cfg.Passwort[1], "QEV", {1, 2, 5, 7, 8, 9});
        // Index 2 is skipped, so that record keeps what the main window's document holds, between
        // the filled records 1 and 3.
        SamplePassword(cfg.Passwort[3], "service", {2, 4, 7, 8, 14});
        auto* host = new TForm(nullptr);
        host->SetCaption("TFrame_Passwort");
        auto* page = new TFrame_Passwort(host);
        page->SetParent(host);
        host->SetBounds(0, 0, page->Width(), page->Height());
        return host;
    });
}

} // namespace screenshot
