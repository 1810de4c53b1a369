// The stand-in library on its own, called as the program calls it: loaded at run time and
// looked up by name.
#include "SmartCardFixture.h"
#include "io/SmartCard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

using namespace crypto_test;
namespace sc = io::smartcard;

namespace {

class SmartCardStandInTest : public SmartCardTest {
protected:
    SmartCardStandInTest() {
        handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A failed load is recorded without ending the constructor, so the destructor has to cope
        // with a null handle.
        EXPECT_NE(handle, nullptr) << dlerror();
    }
    ~SmartCardStandInTest() override {
        if (handle != nullptr) {
            // The card is released before the library is closed, because dlclose need not unload
            // it and an open session could then reach the next test.
            if (auto release = Fn<sc::ReleaseFn>("bsisc_release")) release();
            dlclose(handle);
        }
    }
    // The compiler cannot check F against the real function, so the type must match the name. An
    // unknown name gives null, which the helpers below would call.
    template <class F> F Fn(const char* name) { return reinterpret_cast<F>(dlsym(handle, name)); }
    int Init() { return Fn<sc::InitFn>("bsisc_init")(); }
    int Header(char* buf) { return Fn<sc::GetGlobalHeaderFn>("bsisc_getglobalheader")(buf); }
    int Pin(const char* pin) {
        char buf[20] = {};
        // At most 19 bytes are copied into a zeroed buffer of 20, so the PIN keeps its end byte at
        // any length.
        std::strncpy(buf, pin, 19);
        return Fn<sc::VerifyPinFn>("bsisc_verifypin")(buf);
    }
    int Key(unsigned char* buf) {
        unsigned char area[8] = {};
        return Fn<sc::GetKeyFn>("bsisc_getkey")(buf, area);
    }
    int Release() { return Fn<sc::ReleaseFn>("bsisc_release")(); }

    void* handle = nullptr;
};

TEST_F(SmartCardStandInTest, SessionHandsOutHeaderAndKeyAfterThePin) {
    const Bytes record = CardCipherRecord(CardPlainRecord(kCardKeyText), kCardPin);
    WriteCard(kCardHeader, kCardPin, record);
    ASSERT_EQ(Init(), sc::kOk);
    EXPECT_EQ(Fn<sc::GetModeFn>("bsisc_getmode")(), sc::kOk);
    char header[256];
    // The filling makes the comparison fail if the library leaves out the end byte.
    std::memset(header, 'x', sizeof header);
    ASSERT_EQ(Header(header), sc::kOk);
    EXPECT_STREQ(header, kCardHeader);

    unsigned char key[256] = {};
    EXPECT_EQ(Key(key), sc::kPinNotVerified);
    EXPECT_EQ(Pin("1234"), sc::kPinRefused);
    EXPECT_EQ(Key(key), sc::kPinNotVerified);
    ASSERT_EQ(Pin(kCardPin), sc::kOk);
    char keyHeader[256] = {};
    EXPECT_EQ(Fn<sc::GetKeyHeaderFn>("bsisc_getkeyheader")(keyHeader), sc::kOk);
    EXPECT_STREQ(keyHeader, "Transmission key 1");
    ASSERT_EQ(Key(key), sc::kOk);
    // The value 2 in both status bytes is what a successful read delivers; the loader refuses a
    // key whose bytes differ from it.
    EXPECT_EQ(key[sc::kStatusEncrypt], 2);
    EXPECT_EQ(key[sc::kStatusCrc], 2);
    EXPECT_EQ(Bytes(key + 47, key + 95), record);

    EXPECT_EQ(Release(), sc::kOk);
    EXPECT_EQ(Header(header), sc::kNotOpen);
    EXPECT_EQ(Release(), sc::kOk); // a free card stays free
}

TEST_F(SmartCardStandInTest, MissingOrDamagedCardFile) {
    EXPECT_EQ(Init(), sc::kNoCard);
    char header[256];
    EXPECT_EQ(Header(header), sc::kNotOpen);
    // In order: no PIN, no header, a key without its header, an unknown name, a PIN of 11
    // characters, a key of two bytes instead of 48, and a key header without a key.
    for (const std::string bad :
         {"header=x\n", "pin=1\n", "header=x\npin=1\nkey=00\n", "header=x\npin=1\nfoo=1\n",
          "header=x\npin=12345678901\n", "header=x\npin=1\nkeyheader=k\nkey=0011\n",
          "header=x\npin=1\nkeyheader=k\n"}) {
        dir.Write("card.card", bad);
        EXPECT_EQ(Init(), sc::kDamagedCard) << bad;
    }
    // Carriage returns, blank lines and comment lines are accepted. A card without a key opens
    // normally and reports the lack when asked for the key header, even with no PIN given.
    dir.Write("card.card", "header=x\r\npin=1\r\n\r\n# no key\r\n");
    EXPECT_EQ(Init(), sc::kOk);
    EXPECT_EQ(Fn<sc::GetKeyHeaderFn>("bsisc_getkeyheader")(header), sc::kNoKey);
}

TEST_F(SmartCardStandInTest, FaultsFailTheNamedCallAndSetStatusBytes) {
    WriteCard();
    SetFaults("bsisc_getglobalheader=17,status41=5");
    ASSERT_EQ(Init(), sc::kOk);
    char header[256];
    EXPECT_EQ(Header(header), 17);
    ASSERT_EQ(Pin(kCardPin), sc::kOk);
    unsigned char key[256] = {};
    EXPECT_EQ(Key(key), sc::kOk);
    EXPECT_EQ(key[sc::kStatusEncrypt], 5);
    EXPECT_EQ(key[sc::kStatusCrc], 2);

    // The new fault takes effect in the session already open, without another init. Clearing the
    // buffer first proves that the failing call itself wrote the status byte.
    SetFaults("bsisc_getkey=9");
    std::memset(key, 0, sizeof key);
    EXPECT_EQ(Key(key), 9);
    EXPECT_EQ(key[sc::kStatusCrc], 2) << "the status bytes are written even by a failing call";
    EXPECT_EQ(key[47], 0);
}

TEST_F(SmartCardStandInTest, HeaderIsCutToTheBuffer) {
    // The longest header, 255 characters and its end byte, fills the 256 byte buffer exactly. One
    // character more is refused at init as a damaged card.
    WriteCard(std::string(255, 'h'), kCardPin, Bytes(48, 0));
    ASSERT_EQ(Init(), sc::kOk);
    char header[256];
    std::memset(header, 'x', sizeof header);
    ASSERT_EQ(Header(header), sc::kOk);
    EXPECT_EQ(std::strlen(header), 255u);
    dir.Write("card.card", "header=" + std::string(256, 'h') + "\npin=1\n");
    EXPECT_EQ(Init(), sc::kDamagedCard);
}

} // namespace
