/*
 * Runs the key load from a smart card as a fixed sequence on one reader, then has the key number
 * confirmed. A step must succeed before the next one starts, except the mode call, whose result is
 * ignored. The PIN is checked through a second, short-lived reader while the first still exists,
 * and is needed again to decrypt the record.
 */
#include "crypto/SmartCardKeyLoad.h"

#include "crypto/KeyPrompts.h"
#include "crypto/SecureWipe.h"
#include "crypto/SmartCardReader.h"
#include "crypto/TextSource.h"
#include "io/SmartCard.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

namespace crypto {

namespace {
const TextSource& TextsOf(const SmartCardSetup& setup) {
    // Static, because the caller gets a reference that has to outlive this call.
    static const NoTexts none;
    return setup.texts != nullptr ? *setup.texts : none;
}
} // namespace

std::string SmartCardLibraryPath(const std::string& settingsFile, const std::string& programFolder) {
    std::string path = io::smartcard::kLibraryFileName;
    if (!settingsFile.empty()) path = rtl::TIniFile(settingsFile).ReadString("SmartCard", "Library", path);
    // An entry that is present but empty also falls back to the default name; front() below needs
    // a path that is not empty.
    if (path.empty()) path = io::smartcard::kLibraryFileName;
    path = rtl::ToFsPath(path);
    if (path.front() == '/' || programFolder.empty()) return path;
    return rtl::ToFsPath(rtl::IncludeTrailingPathDelimiter(programFolder)) + path;
}

bool VerifyPinOnCard(const SmartCardSetup& setup, const std::string& pin) {
    SmartCard_Reader reader(TextsOf(setup), setup.libraryPath);
    return reader.VerifyPin(pin);
}

namespace {

// Reader steps up to the release that ends a successful load; the reader is gone afterwards.
bool LoadFromCard(const SmartCardSetup& setup, KeyPrompts& prompts, KeyRecord40& record) {
    SmartCard_Reader reader(TextsOf(setup), setup.libraryPath);
    if (reader.LoadFailed) return false;
    if (!reader.Init()) return false;
    reader.GetMode();
    // For the steps after a successful Init: the card is released with mode 0, so the closing box
    // does not report a loaded key.
    auto releaseAndStop = [&reader] {
        reader.Release(0);
        return false;
    };
    if (!reader.GetGlobalHeader()) return releaseAndStop();

    std::string pin;
    // The destructor wipes the PIN on each way out, a refused prompt included. It is declared
    // after the string and therefore runs while the string still exists.
    struct PinWipe {
        std::string& pin;
        ~PinWipe() { SecureWipe(pin); }
    } pinWipe{pin};
    const auto verify = [&setup](const std::string& entered) { return VerifyPinOnCard(setup, entered); };
    if (!prompts.AskPin(": " + reader.GlobalHeader, verify, pin)) return releaseAndStop();

    if (!reader.GetKeyHeader()) return releaseAndStop();
    if (!reader.GetKey()) return releaseAndStop();
    if (!reader.DecryptKeyRecord(pin, record)) {
        rtl::MsgBox(reader.Text("MsgCRCError"), "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
        return releaseAndStop();
    }
    reader.Release(1);
    return true;
}

} // namespace

bool LoadKeyFromSmartCard(const SmartCardSetup& setup, KeyPrompts& prompts, KeyRecord40& record) {
    if (!LoadFromCard(setup, prompts, record)) return false;
    // The prompt works on a copy, so the record keeps the number DecryptKeyRecord gave it unless
    // the user confirms.
    std::uint16_t keyNr = record.KeyNr;
    if (prompts.ConfirmKeyNumber(keyNr)) {
        record.KeyNr = keyNr;
        return true;
    }
    return prompts.ConfirmWithoutKeyNumber();
}

} // namespace crypto
