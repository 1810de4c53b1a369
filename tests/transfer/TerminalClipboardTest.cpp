// The terminal window's Copy and Paste menu items on the text area: the device's text goes to
// the clipboard, and pasted text lands in the text area without reaching the device.
#include "../app/AppFixture.h"

#include "ui/transfer/FormTerm.h"
#include "vcl/Clipboard.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TerminalClipboardTest : public apptest::AppTest {
protected:
    TerminalClipboardTest() {
        UseRegistryFolder();
        Start({}, true);
    }
    TFormTerm& Open() {
        TFormTerm& t = form->Terminal();
        t.Command = [this](int cmd, std::uint8_t a, std::uint8_t, const std::string&) {
            sent.push_back(std::to_string(cmd) + "," + std::to_string(a));
        };
        t.Show();
        return t;
    }
    std::vector<std::string> sent;
};

TEST_F(TerminalClipboardTest, CopyTakesTheDevicesTextAndPasteStaysInTheTextArea) {
    TFormTerm& t = Open();
    const std::string bytes = "V7.62\r\n> ";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        form->TermReceiveChar(static_cast<std::uint8_t>(bytes[i]), i, bytes.size());
    loop.Advance(50);
    const std::string text = t.RichEditTerm->Text();
    const std::size_t at = text.find("V7.62");
    ASSERT_NE(at, std::string::npos);
    t.RichEditTerm->UserSetSelection(static_cast<int>(at), 5);
    t.Kopieren1->Click();
    EXPECT_EQ(Clipboard().Text(), "V7.62");

    Clipboard().SetText("note");
    t.RichEditTerm->UserSetSelection(static_cast<int>(t.RichEditTerm->Text().size()), 0);
    t.Einfgen1->Click();
    EXPECT_EQ(t.RichEditTerm->Text(), text + "note");
    EXPECT_TRUE(sent.empty()) << "pasted text is not sent";
}

} // namespace
