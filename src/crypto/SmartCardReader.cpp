/*
 * Drives a key smart card through a library opened at run time: the card operations look up their
 * exported function by name when called and run it, and apart from GetMode they answer a failure
 * with a message box. The texts are fetched once in the constructor, so later messages do not need
 * the text source. GetKey fills KeyBuf, and DecryptKeyRecord deciphers that buffer under a key
 * derived from the PIN, so GetKey has to come first.
 */
#include "crypto/SmartCardReader.h"

#include "crypto/Aesfkt.h"
#include "crypto/Md5.h"
#include "crypto/SecureWipe.h"
#include "crypto/TextSource.h"
#include "io/SmartCard.h"
#include "rtl/ByteCursor.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"

#include <cstring>
#include <dlfcn.h>
#include <iterator>

namespace crypto {
namespace {

// texts_ runs parallel to this table, index by index. A new key also needs a larger kTextCount,
// which the static_assert in the constructor enforces.
constexpr std::string_view kTextKeys[] = {
    "MsgNoSCReader", "MsgNoSCHeader",   "MsgPinError",  "MsgNoKeyHeader", "MsgNoKey",
    "MsgCRCError",   "MsgEncryptError", "MsgSCNotFree", "MsgSCTakeOut",   "MsgKeyLoadFromSC"};

constexpr std::size_t kPinBuffer = 20;
constexpr std::uint32_t kKeyRecordBytes = io::smartcard::kKeyRecordSize;

// Nothing checks the cast: the function type given as Fn has to match what the library really
// exports under that name.
template <class Fn> Fn As(void* symbol) {
    return reinterpret_cast<Fn>(symbol);
}

// One key word from 8 characters from `at`: each adds its low four bits as the next nibble.
std::uint32_t DigitsToWord(const bytes::TByteCursor& digits, std::size_t at) {
    // The characters "12345678" give 0x12345678. Only the low four bits count, so '9' (0x39) adds
    // 9, while a letter such as 'A' (0x41) would add 1.
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 8; ++i)
        w = (w << 4) + (digits.U8At(at + i) & 15u);
    return w;
}

} // namespace

SmartCard_Reader::SmartCard_Reader(const TextSource& texts, const std::string& libraryPath) {
    static_assert(std::size(kTextKeys) == kTextCount);
    for (int i = 0; i < kTextCount; ++i)
        texts_[i] = texts.Text("SmartCard", kTextKeys[i]);
    // RTLD_NOW resolves the library's undefined symbols here, so a missing dependency fails at the
    // load and not in the middle of a card operation. RTLD_LOCAL keeps its symbols from serving
    // libraries loaded later.
    library_ = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
        LoadFailed = 1;
        // What the loader says names the file and why it failed.
        const char* why = dlerror();
        rtl::MsgBox(texts.Text("SmartCard", "MsgNoLibrary") + (why != nullptr ? std::string("\n") + why : std::string()),
                    texts.Text("SmartCard", "MsgNoLibraryCaption"), rtl::MB_OK | rtl::MB_ICONWARNING);
    }
}

SmartCard_Reader::~SmartCard_Reader() {
    SecureWipe(KeyBuf, sizeof KeyBuf);
    if (library_ != nullptr) dlclose(library_);
}

const std::string& SmartCard_Reader::Text(std::string_view key) const {
    static const std::string kMissing(TextSource::kMissing);
    for (int i = 0; i < kTextCount; ++i)
        if (kTextKeys[i] == key) return texts_[i];
    return kMissing;
}

void* SmartCard_Reader::Symbol(const char* name) const {
    // The test is needed because dlsym with a null handle searches the program's global symbols
    // under glibc (RTLD_DEFAULT) instead of failing.
    return library_ != nullptr ? dlsym(library_, name) : nullptr;
}

void SmartCard_Reader::Show(std::string_view key) const {
    rtl::MsgBox(Text(key), "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
}

bool SmartCard_Reader::Init() {
    if (LoadFailed) return false;
    auto fn = As<io::smartcard::InitFn>(Symbol("bsisc_init"));
    if (fn == nullptr || fn() != 0) {
        Show("MsgNoSCReader");
        return false;
    }
    return true;
}

bool SmartCard_Reader::GetMode() {
    // A library without this function is accepted, and the load goes on.
    if (auto fn = As<io::smartcard::GetModeFn>(Symbol("bsisc_getmode"))) fn();
    return true;
}

bool SmartCard_Reader::GetGlobalHeader() {
    if (LoadFailed) return false;
    auto fn = As<io::smartcard::GetGlobalHeaderFn>(Symbol("bsisc_getglobalheader"));
    char header[256] = {};
    if (fn == nullptr || fn(header) != 0) {
        Show("MsgNoSCHeader");
        return false;
    }
    // Ends the text inside the buffer even when the library has filled all 256 bytes.
    header[255] = '\0';
    GlobalHeader = rtl::Cp1252ToUtf8(header);
    return true;
}

bool SmartCard_Reader::VerifyPin(const std::string& pin) {
    if (LoadFailed) return false;
    auto fn = As<io::smartcard::VerifyPinFn>(Symbol("bsisc_verifypin"));
    std::string pin8 = rtl::Utf8ToCp1252(pin);
    char buffer[kPinBuffer] = {};
    // The buffer starts zero-filled and its last byte is never copied to, so the library gets a
    // terminated string even for a PIN that is cut.
    std::memcpy(buffer, pin8.data(), pin8.size() < kPinBuffer - 1 ? pin8.size() : kPinBuffer - 1);
    SecureWipe(pin8);
    const bool accepted = fn != nullptr && fn(buffer) == 0;
    // Both local copies of the PIN are gone before the message box opens, which can stay on the
    // screen for any length of time.
    SecureWipe(buffer, sizeof buffer);
    if (!accepted) Show("MsgPinError");
    return accepted;
}

bool SmartCard_Reader::GetKeyHeader() {
    if (LoadFailed) return false;
    auto fn = As<io::smartcard::GetKeyHeaderFn>(Symbol("bsisc_getkeyheader"));
    // The text is not kept; only the result of the call matters here.
    char header[256] = {};
    if (fn == nullptr || fn(header) != 0) {
        Show("MsgNoKeyHeader");
        return false;
    }
    return true;
}

bool SmartCard_Reader::GetKey() {
    if (LoadFailed) return false;
    // Clears an earlier key first, so bytes the library leaves unwritten are zero and not remnants
    // of the previous read.
    SecureWipe(KeyBuf, sizeof KeyBuf);
    auto fn = As<io::smartcard::GetKeyFn>(Symbol("bsisc_getkey"));
    if (fn == nullptr) {
        Show("MsgNoKey");
        return false;
    }
    std::uint8_t area[8] = {};
    const int result = fn(KeyBuf, area);
    // The status bytes are looked at before the call's result, so their more exact messages win
    // over MsgNoKey when the call has failed as well.
    if (KeyBuf[io::smartcard::kStatusCrc] != io::smartcard::kStatusGood) {
        Show("MsgCRCError");
        return false;
    }
    if (KeyBuf[io::smartcard::kStatusEncrypt] != io::smartcard::kStatusGood) {
        Show("MsgEncryptError");
        return false;
    }
    if (result != 0) {
        Show("MsgNoKey");
        return false;
    }
    return true;
}

bool SmartCard_Reader::Release(int mode) {
    if (LoadFailed) return false;
    auto fn = As<io::smartcard::ReleaseFn>(Symbol("bsisc_release"));
    if (fn == nullptr || fn() != 0) {
        Show("MsgSCNotFree");
        return false;
    }
    std::string text = Text("MsgSCTakeOut");
    if (mode == 1) text += "  " + Text("MsgKeyLoadFromSC");
    rtl::MsgBox(text, "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
    return true;
}

bool SmartCard_Reader::DecryptKeyRecord(const std::string& pin, KeyRecord40& record) {
    std::string pin8 = rtl::Utf8ToCp1252(pin);
    // The 16-byte digest of the code page 1252 bytes serves directly as the cipher key, so a
    // change to the conversion would change the key.
    auto key = Md5(pin8.data(), pin8.size());
    SecureWipe(pin8);
    AES_Fkt aes;
    aes.SetKey(key.data());
    SecureWipe(key.data(), key.size());
    std::uint8_t plain[256];
    std::uint32_t length = kKeyRecordBytes;
    aes.DecryptEcb(KeyBuf + io::smartcard::kKeyRecordOffset, length, plain);
    CrcCalc = AES_Fkt::Crc32(0, plain, 20);
    // Only what was deciphered is read: the key digits, then the sum behind them, big-endian.
    const bytes::TByteCursor rec(plain, length < sizeof plain ? length : sizeof plain);
    // The key digits take bytes 0 to 39, the sum bytes 44 to 47. Ok() is part of the test so that
    // a record too short to hold the sum is refused.
    CrcStored = rec.U32BEAt(44);
    const bool valid = rec.Ok() && CrcCalc == CrcStored;
    if (valid) {
        // Word j comes from characters 8j to 8j+7, so the last one uses 32 to 39. The mask is
        // applied before storing, so the record does not receive the plain words.
        for (std::size_t j = 0; j < 5; ++j)
            record.Key[j] = DigitsToWord(rec, 8 * j) ^ kKeyWordMask;
        record.KeyNr = 1;
    }
    SecureWipe(plain, sizeof plain);
    return valid;
}

} // namespace crypto
