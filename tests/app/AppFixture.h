#pragma once
// Starts the main form as the program does, in temporary folders: a program folder whose
// data/ holds the shipped files, a user folder named by the registry stand-in (or the
// default one under a temporary XDG data home), and scripted dialogs on the manual loop.
#include "SimHidNodes.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "io/Vezivu.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Registry.h"
#include "rtl/ScopedEnv.h"
#include "rtl/TempFolder.h"
#include "support/TestLoop.h"
#include "ui/kit/PageRegistry.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/Application.h"

#include <cstdint>
#include <memory>
#include <string>

namespace apptest {

inline std::string ShippedFile(const char* name) {
    std::string bytes;
    rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/" + name, bytes);
    return bytes;
}
inline std::string ShippedLanguageFile() {
    return ShippedFile("OrvellExtHlpDsk.txt");
}

/// A 16-bit mono PCM WAVE file of `samples` samples of a square wave.
inline std::string PcmWav(std::uint32_t rate, std::uint32_t samples) {
    std::string b;
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&b](std::uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    b += "RIFF";
    u32(36 + samples * 2);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16((i / 8) % 2 ? 0x2000 : 0xE000);
    return b;
}

class AppTest : public testing_support::LoopTest {
protected:
    AppTest()
        : dataHome_("XDG_DATA_HOME", (tmp.Path() + "/xdgdata").c_str()),
          configHome_("XDG_CONFIG_HOME", (tmp.Path() + "/xdgconfig").c_str()) {
        rtl::SetRegistryFile(tmp / "registry.ini");
        tmp.Write("prog/data/OrvellExtHlpDsk.txt", ShippedLanguageFile());
        tmp.Write("prog/data/OrvellExtHlpDsk.ini", ShippedFile("OrvellExtHlpDsk.ini"));
        tmp.Write("prog/data/OrvellExtHlpDsk_German.txt", ShippedFile("OrvellExtHlpDsk_German.txt"));
        Application->ResetTerminated();
        // The USB way finds the stand-in's devices, none unless a test plugs one.
        io::ResetUsbLibrary();
        io::SetHidNodes(&hidNodes);
    }
    ~AppTest() override {
        form.reset();
        io::ResetUsbLibrary();
        // A page a test registered is not the next test's.
        pages::ClearRegistry();
        rtl::SetRegistryFile("");
        Application->ResetTerminated();
    }

    /// The user folder the registry names (created, empty).
    std::string UseRegistryFolder() {
        const std::string folder = tmp / "user";
        rtl::ForceDirectories(folder);
        rtl::TRegistry reg;
        reg.SetRootKey(rtl::HKEY_LOCAL_MACHINE);
        reg.OpenKey("SOFTWARE\\QEV\\", true);
        reg.WriteString("UserPath", folder);
        return folder + "/";
    }

    /// Constructs the form; `show` also runs the first activation as Show() does.
    TMainForm& Start(const std::string& commandLine = {}, bool show = false) {
        TMainFormStart start;
        start.CommandLine = commandLine;
        start.ProgramFolder = tmp / "prog";
        form.reset(new TMainForm(nullptr, start));
        if (show && !form->Exited) form->Show();
        return *form;
    }

    /// Without a command line the program starts in the helpdesk view, waiting for a USB
    /// device; a test of the editor leaves that run as a user does: the transfer dialog's
    /// cancel, then the view's abort button.
    void LeaveTheStartsHelpdesk() {
        EXPECT_TRUE(loop.AdvanceUntil([&] { return form->AutoHlpDskStep == 4 && form->HlpDskFrame != nullptr; },
                                      5000))
            << "the start's helpdesk run";
        if (form->FormDatTransfer == nullptr || form->HlpDskFrame == nullptr) return;
        form->FormDatTransfer->ButtonDatTransAbb->UserClick();
        TFrame_HlpDsk& view = *form->HlpDskFrame;
        EXPECT_TRUE(loop.AdvanceUntil([&] { return view.ButtonAbbruch->Enabled(); }, 5000));
        // A command line's run ends the program there, which the user confirms.
        if (form->CmdLineFields) dialogs.ExpectBox(form->Ctx().Text("HlpDsk", "MsgLeaveEndsProgram"), rtl::IDOK);
        view.ButtonAbbruch->UserClick();
        EXPECT_TRUE(loop.AdvanceUntil([&] { return form->HlpDskFrame == nullptr; }, 5000))
            << "the view goes";
    }

    /// The standard announcements in the settings file, so that no message about them
    /// interrupts a configuration's read.
    void SetUpStandardAnnouncements() {
        static const char* const keys[16] = {
            "AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",
            "AnsIDX_EvtAck",  "AnsIDX_Code",  "AnsIDX_CR",      "AnsIDX_Back",
            "AnsIDX_Error",   "AnsIDX_Open",  "AnsIDX_Close",   "AnsIDX_FS_Schalt",
            "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};
        rtl::TIniFile ini(rtl::ToFsPath(form->SettingsFileName()));
        for (int i = 0; i < 16; ++i)
            ini.WriteString("G_Ansagen", keys[i], "G_Std" + std::to_string(i + 1));
    }

    /// A current configuration file of the record, written by the program's own writer through
    /// a document of its own: the open configuration stays as it is.
    void WriteCfgFile(const std::string& path, const TCfgData& data, const TCfgKunde& kunde) {
        auto doc = std::make_unique<TCfgDocument>();
        doc->CfgData = data;
        doc->CfgKunde = kunde;
        rtl::ForceDirectories(rtl::ExtractFilePath(rtl::ToFsPath(path)));
        const TImageResult written = Dyna_Speicher_Fkt::WriteCfgImage(*doc, form->Ctx(), 0, path);
        ASSERT_TRUE(written.Ok()) << path << ": " << written.MsgKey;
    }

    std::string UserFile(const std::string& name) const { return rtl::ToFsPath(form->Ctx().UserPath + name); }
    std::string ReadUserFile(const std::string& name) const {
        std::string bytes;
        rtl::ReadFileBytes(UserFile(name), bytes);
        return bytes;
    }

    rtltest::TempFolder tmp;
    sim::SimHidNodes hidNodes;
    std::unique_ptr<TMainForm> form;

private:
    rtltest::ScopedEnv dataHome_;
    rtltest::ScopedEnv configHome_;
};

} // namespace apptest
