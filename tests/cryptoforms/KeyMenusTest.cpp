/*
 * Checks the menu commands that obtain transmission keys: typed in, read from a key file,
 * generated for a panel interface, or read from a smart card. A command runs its prompts as modal
 * dialogs, whose steps the test queues beforehand in the order they open. Typed keys and card keys
 * land masked in records of the document and are announced through OnKeyTransferReady with an
 * action number. Commands that stop early announce nothing, and most of those tests look for the
 * reason in KeyXferState. The generator and smart card fixtures both extend the menu fixture with
 * their own preparation.
 */
#include "CryptoFormsFixture.h"
#include "crypto/KeyGenFile.h"
#include "crypto/KeyRecord.h"
#include "crypto/Kzvaesfkt.h"
#include "crypto/Md5.h"
#include "io/SmartCard.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/crypto/FormKeyGen.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/Menus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using cryptotest::CryptoFormsTest;

class KeyMenus : public CryptoFormsTest {
protected:
    // The key generator and the key file are reached through menu items that the settings and
    // the open configuration show and enable; their handlers are called as the items call them.
    KeyMenus() {
        // Records the action numbers in the order they are announced, so a test can tell both
        // which transfer was asked for and that none was.
        form->OnKeyTransferReady = [this](int action, bool) { actions.push_back(action); };
    }
    /// The panel interface names and key fields of record `i` of the panel IP destinations.
    char* GmaName(int i) { return form->Doc().CfgData.GmaIpZiel[i].Name; }
    std::uint16_t GmaKeyFlag(int i) {
        const std::uint16_t flag = form->Doc().CfgData.GmaIpZiel[i].KeyFlag;
        return flag;
    }
    std::vector<std::uint8_t> GmaKey(int i) {
        const std::uint8_t* key = form->Doc().CfgData.GmaIpZiel[i].Key;
        return {key, key + 16};
    }
    /// The key text of a key-generator file, deciphered as a reader of the file does.
    static std::string FileKeyText(const std::string& file, const std::string& password) {
        std::vector<std::uint8_t> bytes;
        rtl::ReadFileBytes(file, bytes);
        // The MD5 digest of the password is the AES key, and ECB deciphers each block
        // independently. The first 32 bytes are therefore enough to get the 32 digits; what
        // follows in the file is not touched. The file must hold at least 32 bytes.
        const auto key = crypto::Md5(password.data(), password.size());
        crypto::KZVAES_Fkt aes;
        aes.SetKey(key.data());
        std::uint8_t plain[32] = {};
        aes.DecryptEcb(bytes.data(), 32, plain);
        return std::string(reinterpret_cast<const char*>(plain), 32);
    }
    std::vector<int> actions;
};

TEST_F(KeyMenus, ManualKeysReachTheKeyRecordsAndTheirTransferAction) {
    modal.Then<TFormPwd_Check>([](TFormPwd_Check& p) {
        EXPECT_EQ(p.Mode, 16);
        p.EditPwd->UserType("9");
        p.EditPwd1->UserClick();
        p.EditPwd1->UserType("000102030405060708090a0b0c0d0e0f");
        p.ButtonOk->UserClick();
    });
    form->MenuItem(TMenuId::MenuExtraAES)->UserClick();
    EXPECT_EQ(form->Doc().KeyRecord32[0], 9);
    // The key starts at offset 2 of the record, so its byte 15, typed as the last pair 0f, is at
    // index 17. The bytes are stored masked, and XOR with the same mask brings them back.
    EXPECT_EQ(form->Doc().KeyRecord32[2 + 15] ^ crypto::kKeyByteMask, 0x0f);

    modal.Then<TFormPwd_Check>([](TFormPwd_Check& p) {
        EXPECT_EQ(p.Mode, 17);
        p.EditPwd->UserType("10");
        p.EditPwd1->UserClick();
        p.EditPwd1->UserType("1111111122222222333333334444444455555555");
        p.ButtonOk->UserClick();
    });
    form->MenuItem(TMenuId::MenuExtraBSI)->UserClick();
    EXPECT_EQ(form->Doc().KeyRecord.KeyNo, 10);
    // Forty digits make five 32-bit words of eight digits each; word 4 is the last group, typed as
    // 55555555.
    EXPECT_EQ(form->Doc().KeyRecord.Key[4] ^ crypto::kKeyWordMask, 0x55555555u);
    EXPECT_EQ(actions, (std::vector<int>{16, 12}));
    for (std::uint32_t word : form->KeyXferState)
        EXPECT_EQ(word, 0u);

    // From code without a Sender the key is obtained but no transfer opens.
    modal.Then<TFormPwd_Check>([](TFormPwd_Check& p) {
        p.EditPwd->UserType("11");
        p.EditPwd1->UserClick();
        p.EditPwd1->UserType("000102030405060708090a0b0c0d0e0f");
        p.ButtonOk->UserClick();
    });
    form->RunMenuCommand(TMenuId::MenuExtraAES, nullptr);
    EXPECT_EQ(form->Doc().KeyRecord32[0], 11);
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(KeyMenus, CancelledKeyPromptStopsWithTheCancelWord) {
    modal.Then<TFormPwd_Check>([](TFormPwd_Check& p) { p.ButtonAbb->UserClick(); });
    form->MenuItem(TMenuId::MenuExtraAES)->UserClick();
    EXPECT_TRUE(actions.empty());
    // Word 2 takes the 5 that the cancel button gives, while DialogResult itself is back at 0 for
    // the next dialog.
    EXPECT_EQ(form->KeyXferState[2], 5u);
    EXPECT_EQ(form->DialogResult, 0u);
}

TEST_F(KeyMenus, KeyFileCommandRefusesMissingAndMisnamedFiles) {
    // OK without any text: the prompt for a passphrase accepts an empty entry and the command goes
    // on to the file dialog.
    auto passphrase = [](TFormPwd_Check& p) {
        EXPECT_EQ(p.Mode, 12);
        p.ButtonOk->UserClick();
    };
    modal.Then<TFormPwd_Check>(passphrase);
    dialogs.ExpectOpen({});
    form->MenuItem(TMenuId::MenuExtraBSIDatei)->OnClick(form->MenuItem(TMenuId::MenuExtraBSIDatei));
    EXPECT_EQ(form->KeyXferState[3], 1u);
    EXPECT_EQ(dialogs.LastFileRequest().filter, "Key files|*.key");

    // The extension differs from .key only in its case, and the command still refuses it although
    // the file exists.
    const std::string misnamed = tmp / "keys.kEy";
    tmp.Write("keys.kEy", "12345678");
    modal.Then<TFormPwd_Check>(passphrase);
    dialogs.ExpectOpen({misnamed});
    dialogs.ExpectBox("No key file found");
    form->MenuItem(TMenuId::MenuExtraBSIDatei)->OnClick(form->MenuItem(TMenuId::MenuExtraBSIDatei));
    EXPECT_EQ(form->KeyXferState[3], 1u);
    EXPECT_TRUE(actions.empty());
}

// A key file without a passphrase needs the key of the settings file: without it the file is
// not read, and the message names the setting.
TEST_F(KeyMenus, KeyFileWithoutPassphraseRefusesAMissingDefaultKey) {
    rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())).WriteString("Crypto", "KeyFileDefaultKey", "");
    const std::string file = tmp / "keys.key";
    // The name is accepted and the file exists, so the command gets as far as needing the key
    // before it stops.
    tmp.Write("keys.key", std::string(64, 'k'));
    modal.Then<TFormPwd_Check>([](TFormPwd_Check& p) { p.ButtonOk->UserClick(); });
    dialogs.ExpectOpen({file});
    dialogs.ExpectBox("[Crypto] KeyFileDefaultKey");
    form->MenuItem(TMenuId::MenuExtraBSIDatei)->OnClick(form->MenuItem(TMenuId::MenuExtraBSIDatei));
    EXPECT_EQ(form->KeyXferState[3], 1u);
    EXPECT_TRUE(actions.empty());
}

class KeyGenerator : public KeyMenus {
protected:
    KeyGenerator() {
        // With a configuration name set, an interface without a name of its own is shown as dashes
        // and disabled. Naming 1 and 3 leaves 0 for that check.
        std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Kunde");
        std::strcpy(GmaName(1), "Panel B");
        std::strcpy(GmaName(3), "Panel D");
    }
};

TEST_F(KeyGenerator, OffersTheNamedInterfacesAndWritesAKeyForTheChosenOne) {
    const std::string file = tmp / "GMA";
    modal.Then<TFormKeyGen>([&](TFormKeyGen& d) {
        EXPECT_EQ(d.GmaButtons[0]->Caption(), "-----");
        EXPECT_FALSE(d.GmaButtons[0]->Enabled());
        EXPECT_EQ(d.GmaButtons[1]->Caption(), "Panel B");
        EXPECT_FALSE(d.ButtonWrite->Enabled());
        EXPECT_FALSE(d.ButtonRead->Visible());
        d.GmaButtons[3]->UserClick();
        EXPECT_TRUE(d.ButtonWrite->Enabled());

        dialogs.ExpectBox("at least 8 characters");
        d.EditPwd->UserType("1234567");
        d.ButtonWrite->UserClick();

        // The path carries no extension; .Key is added on writing, which is why the file is read
        // back under that name.
        dialogs.ExpectSave(file);
        dialogs.ExpectBox("The key was written");
        // The refusal kept the seven characters, so one more makes 12345678 and reaches the
        // minimum of eight.
        d.EditPwd->UserType("8");
        d.ButtonWrite->UserClick();
        EXPECT_EQ(d.EditPwd->Text(), "");
        EXPECT_EQ(dialogs.LastFileRequest().fileName, "GMA");
        EXPECT_EQ(dialogs.LastFileRequest().filter, "Key files|*.Key");
        d.ButtonAbb->UserClick();
    });
    form->MenuItem(TMenuId::MenuExtraKeyGen)->OnClick(form->MenuItem(TMenuId::MenuExtraKeyGen));

    std::string bytes;
    ASSERT_TRUE(rtl::ReadFileBytes(file + ".Key", bytes));
    // Eight characters of password give 48 bytes, the 32 of the key text and one more AES block;
    // the 17 characters in the next test lead to two more blocks, 64 bytes.
    EXPECT_EQ(bytes.size(), 48u);
    EXPECT_EQ(crypto::CheckKeyGenFile(file + ".Key", "12345678"), "");
    EXPECT_EQ(GmaKeyFlag(3), 1);
    EXPECT_EQ(GmaKeyFlag(1), 0);
    // The stored bytes are the file's digits in pairs from the first, masked.
    const std::string keyText = FileKeyText(file + ".Key", "12345678");
    const std::vector<std::uint8_t> stored = GmaKey(3);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(stored[n] ^ crypto::kKeyByteMask, std::stoi(keyText.substr(2 * n, 2), nullptr, 16)) << n;
    EXPECT_EQ(form->Doc().CfgModified, 1);
}

TEST_F(KeyGenerator, EveryKeyIsFreshAndLongPasswordsMakeLongerFiles) {
    const std::string first = tmp / "one.Key";
    const std::string second = tmp / "two.Key.bak";
    modal.Then<TFormKeyGen>([&](TFormKeyGen& d) {
        d.GmaButtons[1]->UserClick();
        dialogs.ExpectSave(first).ExpectBox("The key was written");
        d.EditPwd->UserType("abcdefghijklmnopq");
        d.ButtonWrite->UserClick();
        dialogs.ExpectSave(second).ExpectBox("The key was written");
        d.EditPwd->UserType("abcdefghijklmnopq");
        d.ButtonWrite->UserClick();
        // A file that cannot be written stores no key and keeps the password.
        const std::uint16_t flagBefore = GmaKeyFlag(1);
        // The interface already holds the key of the second write, so its bytes are compared as
        // well as the flag, which would be 1 in either case.
        const std::vector<std::uint8_t> keyBefore = GmaKey(1);
        dialogs.ExpectSave(tmp / "missing/folder/three").ExpectBox("three.Key");
        d.EditPwd->UserType("abcdefghijklmnopq");
        d.ButtonWrite->UserClick();
        EXPECT_EQ(GmaKeyFlag(1), flagBefore);
        EXPECT_EQ(GmaKey(1), keyBefore);
        EXPECT_EQ(d.EditPwd->Text(), "abcdefghijklmnopq");
        // The failed write kept the password, and typing would append to it.
        d.EditPwd->SetText("");
        // A cancelled save dialog changes nothing.
        dialogs.ExpectSave("");
        d.EditPwd->UserType("abcdefghijklmnopq");
        d.ButtonWrite->UserClick();
        d.UserClose();
    });
    form->MenuItem(TMenuId::MenuExtraKeyGen)->OnClick(form->MenuItem(TMenuId::MenuExtraKeyGen));
    std::string a, b;
    ASSERT_TRUE(rtl::ReadFileBytes(first, a));
    ASSERT_TRUE(rtl::ReadFileBytes(second, b)); // ".Key" anywhere in the name is kept
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(FileKeyText(first, "abcdefghijklmnopq"), FileKeyText(second, "abcdefghijklmnopq"));
    // Only the last character differs from the right password, and the check answers "1" instead
    // of the empty text it gives for a match.
    EXPECT_EQ(crypto::CheckKeyGenFile(first, "abcdefghijklmnopX"), "1");
}

TEST_F(KeyGenerator, WithoutAConfigurationNameAllInterfacesAreOffered) {
    // Without a configuration name the interface names no longer matter: even 1 and 3, named by
    // the fixture, show the numbered caption.
    form->Doc().CfgData.Kopf.CfgName[0] = 0;
    modal.Then<TFormKeyGen>([](TFormKeyGen& d) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(d.GmaButtons[i]->Enabled());
            EXPECT_EQ(d.GmaButtons[i]->Caption(), "Panel interface " + std::to_string(i + 1));
        }
        d.ButtonAbb->UserClick();
    });
    form->MenuItem(TMenuId::MenuExtraKeyGen)->OnClick(form->MenuItem(TMenuId::MenuExtraKeyGen));
    EXPECT_EQ(form->DialogResult, 5u);
}

} // namespace

namespace {

// Used both in the card file and for deriving the key that enciphers the record, so the two cannot
// drift apart.
constexpr const char* kPin = "4711";
// Key characters as a card holds them: each stands for its low four bits.
constexpr const char* kCardKey = "01234567"
                                 "89:;<=>?"
                                 "?>=<;:98"
                                 "00000001"
                                 "5:5:5:5:";

class SmartCardMenu : public KeyMenus {
protected:
    SmartCardMenu() {
        rtl::TIniFile(form->SettingsFileName()).WriteString("SmartCard", "Library", ORVELL_SMARTCARD_LIBRARY);
        // The card's key record: 40 key characters, 4 unused bytes, the CRC-32 of bytes 0..19
        // (most significant byte first), enciphered under the MD5 digest of the PIN.
        std::uint8_t plain[48] = {};
        std::memcpy(plain, kCardKey, 40);
        std::uint32_t crc = 0xFFFFFFFFu;
        for (int i = 0; i < 20; ++i) {
            crc ^= plain[i];
            // Works bit by bit from the low end with the reflected CRC-32 polynomial. The start
            // value of all ones and the final inversion belong to the standard form, so a
            // table-driven CRC-32 over the same 20 bytes gives the same value.
            for (int b = 0; b < 8; ++b)
                crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        crc = ~crc;
        for (int i = 0; i < 4; ++i)
            plain[44 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        const auto key = crypto::Md5(kPin, 4);
        crypto::KZVAES_Fkt aes;
        aes.SetKey(key.data());
        std::uint8_t cipher[64] = {};
        std::uint32_t len = 0;
        aes.EncryptEcb(plain, sizeof plain, cipher, len);
        std::string hex;
        for (std::uint32_t i = 0; i < len; ++i) {
            char two[3];
            std::snprintf(two, sizeof two, "%02X", cipher[i]);
            hex += two;
        }
        tmp.Write("card.card", "header=Key card 0815\npin=" + std::string(kPin) +
                                   "\nkeyheader=Transmission key 1\nkey=" + hex + "\n");
        ::setenv(io::smartcard::kCardFileEnv, (tmp / "card.card").c_str(), 1);
        ::unsetenv(io::smartcard::kFaultEnv);
    }
    // The variable belongs to the whole process, so later tests would otherwise still be pointed
    // to this card.
    ~SmartCardMenu() override { ::unsetenv(io::smartcard::kCardFileEnv); }
};

TEST_F(SmartCardMenu, PinOnTheCardThenTheKeyNumber) {
    modal.Then<TFormPwd_Check>([this](TFormPwd_Check& p) {
        EXPECT_EQ(p.Mode, 26);
        EXPECT_EQ(p.Caption(), "Smart card PIN: Key card 0815");
        dialogs.ExpectBox("The PIN is wrong");
        p.EditPwd->UserType("1111");
        p.ButtonOk->UserClick();
        EXPECT_TRUE(p.Visible());
        // Emptied first, so that a wrong PIN left in the entry cannot precede the right one.
        p.EditPwd->SetText("");
        p.EditPwd->UserType(kPin);
        dialogs.ExpectBox("take the smart card out");
        p.ButtonOk->UserClick();
    });
    // Steps run in the order they are queued, so this one meets the number prompt that follows the
    // accepted PIN.
    modal.Then<TFormPwd_Check>([](TFormPwd_Check& p) {
        EXPECT_EQ(p.Mode, 18);
        EXPECT_EQ(p.EditPwd->Text(), "1");
        p.EditPwd->SetText("");
        p.EditPwd->UserType("77");
        p.ButtonOk->UserClick();
    });
    form->RunMenuCommand(TMenuId::MenuExtraBSICardReader, form->MenuItem(TMenuId::MenuExtraBSICardReader));
    EXPECT_EQ(actions, (std::vector<int>{12}));
    EXPECT_EQ(form->Doc().KeyRecord.KeyNo, 77);
    EXPECT_EQ(form->Doc().KeyRecord.Key[0] ^ crypto::kKeyWordMask, 0x01234567u);
    // The last group 5:5:5:5: becomes 5A5A5A5A: the character 5 is 0x35 and the colon 0x3A, and
    // only the low four bits count.
    EXPECT_EQ(form->Doc().KeyRecord.Key[4] ^ crypto::kKeyWordMask, 0x5A5A5A5Au);
    for (std::uint32_t word : form->KeyXferState)
        EXPECT_EQ(word, 0u);
}

TEST_F(SmartCardMenu, CancelledPinStopsWithTheCancelWordAndDeclinedNumberSendsNothing) {
    modal.Then<TFormPwd_Check>([](TFormPwd_Check& p) { p.ButtonAbb->UserClick(); });
    dialogs.ExpectBox("take the smart card out"); // the card is released
    form->RunMenuCommand(TMenuId::MenuExtraBSICardReader, form->MenuItem(TMenuId::MenuExtraBSICardReader));
    EXPECT_EQ(form->KeyXferState[2], 5u);
    EXPECT_EQ(form->KeyXferState[0], 0u);

    modal.Then<TFormPwd_Check>([this](TFormPwd_Check& p) {
        p.EditPwd->UserType(kPin);
        dialogs.ExpectBox("take the smart card out");
        p.ButtonOk->UserClick();
    });
    modal.Then<TFormPwd_Check>([this](TFormPwd_Check& p) {
        // The PIN was right, but with the number prompt closed and this box answered with cancel,
        // no transfer is announced.
        dialogs.ExpectBox("smart card key has been lost", rtl::IDCANCEL);
        p.UserClose();
    });
    form->RunMenuCommand(TMenuId::MenuExtraBSICardReader, form->MenuItem(TMenuId::MenuExtraBSICardReader));
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(form->DialogResult, 0u);
}

} // namespace
