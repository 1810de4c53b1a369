/*
 * Shows the password prompt in its various modes on top of a real main form and plays a user
 * typing, pasting and clicking in it. The mode text given to the constructor selects the fields,
 * their limits and what OK does: store a masked key in the document, ask the card about a PIN,
 * send a scrambled password, or just keep the text. Results come back through OkDone, the fields
 * of the prompt and the DialogResult word of the main form, where 5 stands for a prompt that was
 * left. That word outlives the prompt, so tests that reuse the form set it back.
 */
#include "ui/crypto/FormPwdCheck.h"
#include "CryptoFormsFixture.h"
#include "core/Globalfkt.h"
#include "crypto/KeyRecord.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"

#include <memory>

namespace {

using cryptotest::CryptoFormsTest;

// Byte n of this key is n times 0x11, so a byte stored in the wrong place is easy to tell.
constexpr const char* kKey32 = "00112233445566778899AABBCCDDEEFF";
// Five words of eight digits in mixed case: words 0, 2 and 4 have the same value but are written
// small, capital and small.
constexpr const char* kKey40 = "89abcdef0123456789ABCDEF0123456789abcdef";

class PwdCheckPrompt : public CryptoFormsTest {
protected:
    // Replaces the previous prompt, so a reference from an earlier call is no longer valid after
    // the next one.
    TFormPwd_Check& Make(const std::string& mode, const std::string& number = "") {
        prompt = std::make_unique<TFormPwd_Check>(form.get(), mode, number, "s1", "s2", "s3");
        return *prompt;
    }
    // The step is queued before ShowModal, which returns only after the prompt has closed. The
    // step therefore has to close it, by OK, cancel or the window itself.
    void Run(std::function<void(TFormPwd_Check&)> step) {
        modal.Then<TFormPwd_Check>(std::move(step));
        prompt->ShowModal();
    }
    /// Types the key number and the key as a user does: click into the empty key field first.
    static void EnterKey(TFormPwd_Check& p, const std::string& number, const std::string& key) {
        p.EditPwd->UserType(number);
        p.EditPwd1->UserClick();
        p.EditPwd1->UserType(key);
    }
    std::unique_ptr<TFormPwd_Check> prompt;
};

TEST_F(PwdCheckPrompt, LayoutFollowsTheMode) {
    struct Case {
        const char* mode;
        const char* caption;
        const char* label;
        char passwordChar;
        int maxLength;
        int fieldWidth;
        bool keyField;
        bool cancel;
        int formWidth;
    };
    // A mode that is not a number gets the same layout as the device password. Mode 18, which
    // confirms a key number, is the one here without a cancel button.
    for (const Case c : {
             Case{"3", "Device password", "Device password:", '*', 19, 181, false, true,
                  206},
             Case{"abc", "Device password", "Device password:", '*', 19, 181, false, true,
                  206},
             Case{"12", "Passphrase of the key file", "Passphrase of the key file", '*', 19, 181, false, true,
                  206},
             Case{"16", "Transmission key", "Key number", 0, 5, 40, true, true, 300},
             Case{"17", "Transmission key", "Key number", 0, 5, 40, true, true, 300},
             Case{"18", "Transmission key", "Key number", 0, 5, 40, false, false, 206},
             Case{"26", "Smart card PIN", "PIN", '*', 10, 100, false, true, 300},
         }) {
        SCOPED_TRACE(c.mode);
        TFormPwd_Check& p = Make(c.mode, "7");
        EXPECT_EQ(p.Caption(), c.caption);
        EXPECT_EQ(p.LabelPwdCheck->Caption(), c.label);
        EXPECT_EQ(p.EditPwd->PasswordChar, c.passwordChar);
        EXPECT_EQ(p.EditPwd->MaxLength, c.maxLength);
        EXPECT_EQ(p.EditPwd->Width(), c.fieldWidth);
        EXPECT_EQ(p.EditPwd1->Visible(), c.keyField);
        EXPECT_EQ(p.LabelPwdCheck1->Visible(), c.keyField);
        EXPECT_FALSE(p.EditPwd2->Visible());
        EXPECT_EQ(p.ButtonAbb->Visible(), c.cancel);
        // The designed size is a client area 300 wide; the narrow prompt is a window 206 wide.
        EXPECT_EQ(c.formWidth == 300 ? p.ClientWidth() : p.Width(), c.formWidth);
        EXPECT_EQ(p.ButtonOk->Caption(), "OK");
    }
    for (const auto& [mode, digits] : {std::pair{"16", 32}, std::pair{"17", 40}}) {
        TFormPwd_Check& p = Make(mode);
        p.EditPwd1->UserClick();
        // Three digits too many are typed, and the field must stop at 32 or 40. Text gives the
        // digits without the separators shown on screen.
        p.EditPwd1->UserType(std::string(digits + 3, 'a'));
        EXPECT_EQ(p.EditPwd1->Text(), std::string(static_cast<std::size_t>(digits), 'a'));
    }
    EXPECT_EQ(Make("18", "4711").EditPwd->Text(), "4711");
    // A number that cannot be read becomes 99.
    EXPECT_EQ(Make("x", "y").Number, 99);
}

TEST_F(PwdCheckPrompt, ManualKeyChecksRunInOrderAndKeepThePromptOpen) {
    struct Case {
        const char* number;
        std::string key;
        bool paste;
        const char* message;
        bool focusOnKey;
    };
    // One digit short of a full key. With a blank put in at place 10 it has 32 characters again,
    // so the length alone would not give it away.
    const std::string key31 = std::string(kKey32).substr(0, 31);
    for (const Case& c : {
             // An unfilled place in the middle reads as a blank: not a hexadecimal digit.
             Case{"5", key31.substr(0, 10) + " " + key31.substr(10), true,
                  "The key may only hold the hexadecimal digits", true},
             Case{"5", "00112233xyz", true, "The key may only hold the hexadecimal digits", true},
             Case{"0", kKey32, false, "The key number must lie in the range (1-65534)", false},
             Case{"65535", kKey32, false, "(1-65534)", false},
             Case{"", kKey32, false, "(1-65534)", false},
             Case{"5", key31, false, "exactly this many hexadecimal digits (32)", true},
         }) {
        SCOPED_TRACE(c.key);
        Make("16");
        dialogs.ExpectBox(c.message);
        Run([&c](TFormPwd_Check& p) {
            p.EditPwd->UserType(c.number);
            // Pasting is needed to get wrong characters into the field at all, since typing drops
            // them. The key ending in xyz is also too short, yet the message is about the digits:
            // that check runs before the one for length.
            if (c.paste) {
                p.EditPwd1->UserClick();
                p.EditPwd1->UserPaste(c.key);
            } else {
                EnterKey(p, "", c.key);
            }
            p.ButtonOk->UserClick();
            EXPECT_TRUE(p.Visible());
            // The focus goes to the field that the message is about, the key or its number, so the
            // user can correct it at once.
            EXPECT_EQ(p.EditPwd1->Focused(), c.focusOnKey);
            EXPECT_EQ(p.EditPwd->Focused(), !c.focusOnKey);
            p.ButtonAbb->UserClick();
        });
        EXPECT_EQ(prompt->OkDone, 0);
        EXPECT_EQ(form->DialogResult, 5u);
        // Cancelling has set the word to 5, and the next case runs on the same main form.
        form->DialogResult = 0;
    }
}

TEST_F(PwdCheckPrompt, AesKeyIsStoredInOrderAndMasked) {
    Make("16");
    Run([](TFormPwd_Check& p) {
        EnterKey(p, "4711", std::string(kKey32));
        EXPECT_EQ(p.EditPwd1->EditText(), "00112233-44556677-8899AABB-CCDDEEFF");
        p.ButtonOk->UserClick();
    });
    EXPECT_EQ(prompt->OkDone, 1);
    EXPECT_EQ(form->DialogResult, 0u);
    const std::uint8_t* rec = form->Doc().KeyRecord32;
    // The number is stored low byte first: 4711 is 0x1267, so the record begins with 67 and 12,
    // before masking plays any part. The 16 key bytes follow and are masked one by one.
    EXPECT_EQ(rec[0] | rec[1] << 8, 4711);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(rec[2 + n] ^ crypto::kKeyByteMask, n * 0x11) << n;
}

TEST_F(PwdCheckPrompt, ChiasmusKeyWordsReadTheFirstDigitHighestInEitherCase) {
    Make("17");
    Run([](TFormPwd_Check& p) {
        EnterKey(p, "12", std::string(kKey40));
        p.ButtonOk->UserClick();
    });
    // This mode fills the other record of the document, with five 32 bit words in place of single
    // bytes. The first digit typed ends up in the highest four bits, so the text 01234567 reads as
    // that same number.
    const TKeyRecord rec = form->Doc().KeyRecord;
    EXPECT_EQ(rec.KeyNo, 12);
    EXPECT_EQ(rec.Key[0] ^ crypto::kKeyWordMask, 0x89ABCDEFu);
    EXPECT_EQ(rec.Key[2] ^ crypto::kKeyWordMask, 0x89ABCDEFu);
    EXPECT_EQ(rec.Key[4] ^ crypto::kKeyWordMask, 0x89ABCDEFu);
    EXPECT_EQ(rec.Key[1] ^ crypto::kKeyWordMask, 0x01234567u);
}

TEST_F(PwdCheckPrompt, KeyFieldsTakeOnlyHexDigitsAndNumberFieldsOnlyDigits) {
    Make("16");
    Run([](TFormPwd_Check& p) {
        p.EditPwd->UserType("1a2");
        EXPECT_EQ(p.EditPwd->Text(), "12");
        p.EditPwd1->UserClick();
        p.EditPwd1->UserType("0gG1");
        EXPECT_EQ(p.EditPwd1->Text(), "01");
        // Closing the window counts as cancelling, and the digits typed so far are not taken over.
        p.UserClose();
    });
    EXPECT_EQ(form->DialogResult, 5u);
}

TEST_F(PwdCheckPrompt, KeyNumberConfirmation) {
    Make("18", "300");
    dialogs.ExpectBox("(1-65534)");
    Run([](TFormPwd_Check& p) {
        EXPECT_FALSE(p.ButtonAbb->Visible());
        // All three digits of the offered 300 are selected, so the typed 0 replaces them. Without
        // the selection it would be added to the number, and the range check would have nothing to
        // refuse.
        p.EditPwd->SetSelStart(0);
        p.EditPwd->SetSelLength(3);
        p.EditPwd->UserType("0");
        p.ButtonOk->UserClick();
        EXPECT_TRUE(p.Visible());
        p.EditPwd->SetText("");
        p.EditPwd->UserType("42");
        p.ButtonOk->UserClick();
    });
    EXPECT_EQ(prompt->OkDone, 1);
    EXPECT_EQ(prompt->EditPwd->Text(), "42");
    EXPECT_EQ(form->DialogResult, 0u);

    Make("18", "300");
    // Even without a cancel button the window can be closed, and the caller learns of it through
    // the same value 5.
    Run([](TFormPwd_Check& p) { p.UserClose(); });
    EXPECT_EQ(form->DialogResult, 5u);
}

TEST_F(PwdCheckPrompt, PassphraseMayBeEmptyAndCancelIsReported) {
    Make("12");
    Run([](TFormPwd_Check& p) { p.ButtonOk->UserClick(); });
    EXPECT_EQ(prompt->OkDone, 1);
    EXPECT_EQ(form->DialogResult, 0u);

    Make("12");
    Run([](TFormPwd_Check& p) {
        p.EditPwd->UserType("phrase");
        p.ButtonAbb->UserClick();
    });
    EXPECT_EQ(form->DialogResult, 5u);
    // Cancelling also clears the field, so the typed phrase cannot be read from the prompt
    // afterwards.
    EXPECT_EQ(prompt->EditPwd->Text(), "");
}

TEST_F(PwdCheckPrompt, PinStaysOpenUntilTheCardAcceptsIt) {
    Make("26");
    std::vector<std::string> tried;
    // The callback stands in for the card. Its answer alone decides whether OK closes the prompt,
    // and a refused PIN leaves it open for another try.
    prompt->PinCheck = [&tried](const std::string& pin) {
        tried.push_back(pin);
        return pin == "1234";
    };
    Run([](TFormPwd_Check& p) {
        p.EditPwd->UserType("9999");
        p.ButtonOk->UserClick();
        EXPECT_TRUE(p.Visible());
        p.EditPwd->SetText("");
        p.EditPwd->UserType("1234");
        p.ButtonOk->UserClick();
    });
    EXPECT_EQ(tried, (std::vector<std::string>{"9999", "1234"}));
    EXPECT_EQ(prompt->OkDone, 1);
    EXPECT_EQ(form->DialogResult, 0u);
    EXPECT_EQ(form->HelpContext, 1);
}

TEST_F(PwdCheckPrompt, DevicePasswordFunctionSendsTheScrambledPasswordAndTheNumbersLowByte) {
    Make("8", "300");
    struct Sent {
        // No byte can be -1, so these values would show that the function was never called.
        int function = -1, number = -1;
        std::string scrambled;
    } sent;
    prompt->SendFunction = [&sent](std::uint8_t function, std::uint8_t number, const std::string& scrambled) {
        sent = {function, number, scrambled};
    };
    Run([](TFormPwd_Check& p) {
        p.EditPwd->UserType("geheim");
        p.ButtonOk->UserClick();
    });
    EXPECT_EQ(sent.function, 8);
    // One byte is sent for the number: 300 less 256 leaves 44.
    EXPECT_EQ(sent.number, 44);
    EXPECT_NE(sent.scrambled, "geheim");
    // Scrambling is its own inverse, so applying it again gives back the password.
    EXPECT_EQ(Global_Fkt::ScrambleText(sent.scrambled), "geheim");
    EXPECT_EQ(prompt->S2, "s2");
    EXPECT_EQ(prompt->OkDone, 1);
}

TEST_F(PwdCheckPrompt, CancelledDevicePromptSendsNothingAndLeavesTheResultWord) {
    for (const char* mode : {"3", "5"}) {
        SCOPED_TRACE(mode);
        form->DialogResult = 0;
        Make(mode, "1");
        bool sentAnything = false;
        prompt->SendFunction = [&sentAnything](std::uint8_t, std::uint8_t, const std::string&) {
            sentAnything = true;
        };
        Run([](TFormPwd_Check& p) {
            p.EditPwd->UserType("abc");
            p.ButtonAbb->UserClick();
        });
        EXPECT_FALSE(sentAnything);
        // Both prompts are cancelled in the same way, but mode 5 reports it with 5 while mode 3
        // leaves the word at the 0 set above. A caller of mode 3 cannot detect a cancel from this
        // word.
        EXPECT_EQ(form->DialogResult, std::string(mode) == "5" ? 5u : 0u);
    }
}

} // namespace
