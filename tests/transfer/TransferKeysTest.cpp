// The keys of the key commands on the wire: entered in the key prompt of a key menu or of the
// transfer dialog's key action, checked and stored on the simulated device, byte for byte.
#include "TransferFixture.h"

#include "TcpAttachment.h"
#include "crypto/KeyRecord.h"
#include "cryptoforms/CryptoFormsFixture.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Menus.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

using Bytes = std::vector<std::uint8_t>;

class TransferKeysTest : public TransferTest {
protected:
    TransferKeysTest() { EXPECT_TRUE(tcp.Listen()); }

    /// The key prompt answered as a user types: key number, then the key's digits.
    void PromptAnswers(const std::string& number, const std::string& digits) {
        modal.Then<TFormPwd_Check>([number, digits](TFormPwd_Check& p) {
            p.EditPwd->UserType(number);
            p.EditPwd1->UserClick();
            p.EditPwd1->UserType(digits);
            p.ButtonOk->UserClick();
        });
    }
    /// Way and password typed, started, run to the end.
    void RunKeyAction(TFormDatTransfer& d) {
        ChooseTcp(d, tcp.Port());
        d.EditPassw->UserType("1234");
        d.ButtonDatTransOK->UserClick();
        ASSERT_NE(d.CfgClass, nullptr);
        ASSERT_TRUE(RunToIdle(d));
        EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgKeyStore")));
    }

    /// The AES record as it goes out: key number, the sixteen bytes masked, six zeros.
    static Bytes AesRecord(std::uint16_t number, const Bytes& key) {
        Bytes r{static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)};
        for (std::uint8_t b : key)
            r.push_back(static_cast<std::uint8_t>(b ^ crypto::kKeyByteMask));
        r.resize(24, 0);
        return r;
    }
    /// The 160-bit record as it goes out: a zero word, the key number, five masked words.
    static Bytes Record40(std::uint16_t number, const std::vector<std::uint32_t>& words) {
        Bytes r{0, 0, static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)};
        for (std::uint32_t w : words)
            for (int i = 0; i < 4; ++i)
                r.push_back(static_cast<std::uint8_t>((w ^ crypto::kKeyWordMask) >> (8 * i)));
        return r;
    }
    static Bytes Request(std::uint8_t function, std::uint8_t kind, const Bytes& record) {
        Bytes r{function, kind, 0, 0};
        r.insert(r.end(), record.begin(), record.end());
        return r;
    }

    cryptotest::ModalScript modal;
    sim::SimDevice device;
    sim::TcpAttachment tcp{device};
};

TEST_F(TransferKeysTest, TheAesKeyOfTheMenuIsStoredAsEntered) {
    PromptAnswers("9", "000102030405060708090a0b0c0d0e0f");
    form->MenuItem(TMenuId::MenuExtraAES)->UserClick();
    ASSERT_NE(form->FormDatTransfer, nullptr);
    EXPECT_EQ(form->FormDatTransfer->StartMode, 16);
    RunKeyAction(*form->FormDatTransfer);
    const Bytes key{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(device.KeyRequests(), (std::vector<Bytes>{Request(2, 1, AesRecord(9, key))}));
}

TEST_F(TransferKeysTest, TheChiasmusKeyOfTheMenuIsCheckedAndStoredAsEntered) {
    PromptAnswers("300", "0123456789abcdef00112233445566778899aabb");
    form->MenuItem(TMenuId::MenuExtraBSI)->UserClick();
    ASSERT_NE(form->FormDatTransfer, nullptr);
    EXPECT_EQ(form->FormDatTransfer->StartMode, 12);
    dialogs.ExpectBox("", rtl::IDYES); // the device knows the key: it is stored
    RunKeyAction(*form->FormDatTransfer);
    const Bytes record = Record40(300, {0x01234567, 0x89abcdef, 0x00112233, 0x44556677, 0x8899aabb});
    EXPECT_EQ(device.KeyRequests(), (std::vector<Bytes>{Request(1, 0, record), Request(2, 0, record)}));
}

TEST_F(TransferKeysTest, TheDialogsKeyActionAsksTheKeyAndStoresIt) {
    TFormDatTransfer& d = Open();
    d.RadioButtonAESKey->UserClick();
    PromptAnswers("65534", "ffeeddccbbaa99887766554433221100");
    RunKeyAction(d);
    EXPECT_EQ(modal.Runs(), 1);
    const Bytes key{0xff, 0xee, 0xdd, 0xcc, 0xbb, 0xaa, 0x99, 0x88,
                    0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00};
    EXPECT_EQ(device.KeyRequests(), (std::vector<Bytes>{Request(2, 1, AesRecord(65534, key))}));
}

} // namespace
} // namespace transfertest
