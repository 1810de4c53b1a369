// A configuration received from the simulated device through the transfer dialog: a real image
// of the program's writer comes in while another configuration is open with one of its pages,
// and what the program then shows, stores, saves and opens again is the device's.
#include "TransferFixture.h"

#include "PtyAttachment.h"
#include "SimCentralServer.h"
#include "TcpAttachment.h"

#include <optional>

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"
#include "support/TextPattern.h"
#include "ui/customer/FrameKunde.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

namespace transfertest {
namespace {

/// The first bytes where two blocks differ, as offsets, for a failure message.
std::string Differences(const void* a, const void* b, std::size_t n) {
    const auto* pa = static_cast<const std::uint8_t*>(a);
    const auto* pb = static_cast<const std::uint8_t*>(b);
    std::ostringstream out;
    int shown = 0;
    for (std::size_t i = 0; i < n && shown < 8; ++i)
        if (pa[i] != pb[i]) {
            out << " @" << i << ":" << int(pa[i]) << "/" << int(pb[i]);
            ++shown;
        }
    return out.str();
}

/// Where the writer puts the time of writing into the record's head; every image has its own.
constexpr std::size_t kWriteTimeAt = 1261, kWriteTimeSize = 25;

/// Both working blocks as they stand.
struct Record {
    std::unique_ptr<TCfgData> data = std::make_unique<TCfgData>();
    TCfgKunde kunde{};
};

class ReceivedCfgTest : public TransferTest {
protected:
    ReceivedCfgTest() {
        RegisterProgramPages();
        // The program's own writer and readers, for the device's image and for saving.
        form->CfgImageWriter = nullptr;
        form->BindFileCommands();
        rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().DataPath));
        SeedAnnouncementIndex();
    }

    /// A fresh configuration of the device's type, made with the new-customer dialog.
    void CreateFresh() {
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
        dlg->ButtonKndOK->UserClick();
        loop.RunUntilIdle();
    }

    /// The device's configuration: fresh, with values of its own in the areas of every built
    /// page, written by the program's writer in the form the program keeps it: opened once and
    /// every page looked at ("Geraet", in a folder of its own).
    Bytes DeviceImage(bool locked = false) {
        CreateFresh();
        TCfgData& d = form->Doc().CfgData;
        TCfgKunde& k = form->Doc().CfgKunde;
        rtl::ToRecordText(k.KndName, "Vom Geraet");
        rtl::ToRecordText(k.Firma, "Geraetefirma");
        rtl::ToRecordText(k.SerNo, sim::DeviceIdentity{}.serial);
        d.SysAllg.DelayStart = 42;
        d.SysAllg.TrennenL_NSL ^= 1;
        d.SchnittstAllg.AbiStoeAus ^= 1;
        d.Geraet.PwdRetries = 3;
        d.Geraet.PwdLockTime = 5;
        rtl::ToRecordText(d.Linie[0].Txt, "Geraetelinie");
        rtl::ForceDirectories(tmp / "device");
        auto write = [&] {
            rtl::ToRecordText(d.Kopf.CfgName, "Geraet");
            EXPECT_NE(ShowImageResult(form->Ctx(), Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(),
                                                                                    0, DeviceFile())),
                      0);
        };
        write();
        EXPECT_EQ(form->OpenCfg(DeviceFile()), 0);
        PageNodes();
        form->StoreFrames();
        k.ViewOnly = locked ? 1 : 0;
        write();
        Bytes bytes;
        EXPECT_TRUE(rtl::ReadFileBytes(DeviceFile(), bytes));
        return bytes;
    }
    std::string DeviceFile() const { return tmp / "device/Geraet.ISDN"; }
    std::string LockedText() const { return form->GlobalFkt->MsgText[Global_Fkt::MsgKndgesperrt]; }

    /// The device's configuration as File > Open shows it after a configuration with the page
    /// of `node` open: what a receive in the same place must give.
    void Reference(Record& r, int node, bool locked = false) {
        CreateFresh();
        form->TreeView->SetSelected(form->TreeView->Items().Item(node));
        dialogs.ExpectBox(MsgAllg("MsgMainFileSpeichern"), rtl::IDNO);
        dialogs.ExpectOpen({DeviceFile()});
        if (locked) dialogs.ExpectBox(LockedText());
        form->AdvSmoothButtonOpenClick(form->AdvSmoothButtonOpen);
        form->StoreFrames();
        Take(r);
    }
    std::string MsgAllg(const char* key) const { return form->MsgAllgText(key); }

    void Take(Record& r) const {
        *r.data = form->Doc().CfgData;
        r.kunde = form->Doc().CfgKunde;
    }
    ::testing::AssertionResult IsRecord(const Record& want) const {
        auto got = std::make_unique<TCfgData>(form->Doc().CfgData);
        std::memcpy(reinterpret_cast<char*>(got.get()) + kWriteTimeAt,
                    reinterpret_cast<const char*>(want.data.get()) + kWriteTimeAt, kWriteTimeSize);
        const std::string data = Differences(want.data.get(), got.get(), sizeof(TCfgData));
        const std::string kunde = Differences(&want.kunde, &form->Doc().CfgKunde, sizeof(TCfgKunde));
        if (data.empty() && kunde.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "CfgData" << data << " CfgKunde" << kunde;
    }

    /// The node that opens the page of each built page slot, in the open configuration's tree.
    std::vector<std::pair<TPageSlot, int>> PageNodes() {
        std::vector<std::pair<TPageSlot, int>> found;
        TTreeView& tree = *form->TreeView;
        for (int s = 0; s < kPageSlotCount; ++s) {
            const auto slot = static_cast<TPageSlot>(s);
            if (!pages::PageFactory(slot)) continue;
            for (int i = 1; i < tree.Items().Count(); ++i) {
                tree.SetSelected(tree.Items().Item(i));
                const TCfgPage* page = form->PageFrame[s];
                if (page != nullptr && page->AdvGroupBox1->Visible()) {
                    found.emplace_back(slot, i);
                    break;
                }
            }
        }
        return found;
    }

    /// Receives the device's configuration through the dialog, as the user starts it.
    void Receive(sim::TcpAttachment& tcp, TRadioButton* TFormDatTransfer::*action) {
        TFormDatTransfer& d = Open();
        ChooseTcp(d, tcp.Port());
        StartAction(d, d.*action);
        ASSERT_NE(d.CfgClass, nullptr);
        ASSERT_TRUE(RunToIdle(d));
        EXPECT_NE(Log().find(Text("CfgDatenFkt", "MsgKonfKomplett")), std::string::npos);
        // The deletion timer closed the dialog after the receive.
        EXPECT_FALSE(d.Visible());
        EXPECT_TRUE(form->Enabled());
    }
};

TEST_F(ReceivedCfgTest, TheDevicesConfigurationStandsWhateverPageWasOpenAndIsSavedAsSent) {
    const Bytes image = DeviceImage();
    sim::SimDevice device;
    device.SetStoredImage(image);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());

    CreateFresh();
    const auto pageNodes = PageNodes();
    ASSERT_GE(pageNodes.size(), 5u) << "every built page opens from the tree";
    for (const auto& [slot, node] : pageNodes) {
        SCOPED_TRACE(pages::Info(slot).ClassName);
        Record reference;
        Reference(reference, node);
        // Another configuration, with the page open and, on the customer page, an edit the
        // user has not stored yet.
        CreateFresh();
        rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Alt");
        form->TreeView->SetSelected(form->TreeView->Items().Item(node));
        ASSERT_NE(form->PageFrame[static_cast<int>(slot)], nullptr);
        if (slot == TPageSlot::Kunde) {
            auto* page = dynamic_cast<TFrame_Kunde*>(form->PageFrame[static_cast<int>(slot)]);
            ASSERT_NE(page, nullptr);
            TEdit* name = page->EditKndName;
            name->SetText("");
            name->UserType("Alt");
        }
        const std::string saved = tmp / "saved/Geraet.ISDN";
        rtl::ForceDirectories(tmp / "saved");
        dialogs.ExpectSave(saved);
        Receive(tcp, &TFormDatTransfer::RadioButtonEmpf);
        // The save dialog proposed the device's name.
        EXPECT_NE(dialogs.LastFileRequest().fileName.find("Geraet.ISDN"), std::string::npos);

        // Shown as the device's: caption, the tree with its first page, serial, unlocked.
        EXPECT_NE(form->Caption().find("Geraet"), std::string::npos) << form->Caption();
        EXPECT_EQ(form->TreeView->Selected(), form->TreeView->Items().Item(1));
        EXPECT_NE(form->OpenPage(), nullptr);
        EXPECT_FALSE(form->ImageMain->Visible());
        EXPECT_FALSE(form->PanelKndgesperrt->Visible());
        EXPECT_TRUE(form->MenuItem(TMenuId::MenuDateiSave)->Enabled());
        EXPECT_TRUE(IsRecord(reference));

        // The next page store keeps it, and so does the page of the node.
        form->StoreFrames();
        EXPECT_TRUE(IsRecord(reference));
        form->TreeView->SetSelected(form->TreeView->Items().Item(node));
        form->StoreFrames();
        EXPECT_TRUE(IsRecord(reference));

        // Saved through the dialog, as the device sent it.
        EXPECT_EQ(form->Doc().CfgModified, 0);
        Bytes written;
        ASSERT_TRUE(rtl::ReadFileBytes(saved, written));
        const Bytes a = testsupport::WithoutWriteTime(written), b = testsupport::WithoutWriteTime(image);
        EXPECT_EQ(a.size(), b.size());
        EXPECT_EQ(Differences(a.data(), b.data(), std::min(a.size(), b.size())), "");

        // Opened again, it is the same configuration.
        CreateFresh();
        form->TreeView->SetSelected(form->TreeView->Items().Item(node));
        dialogs.ExpectBox(MsgAllg("MsgMainFileSpeichern"), rtl::IDNO);
        dialogs.ExpectOpen({saved});
        form->AdvSmoothButtonOpenClick(form->AdvSmoothButtonOpen);
        form->StoreFrames();
        EXPECT_TRUE(IsRecord(reference));
        rtl::DeleteFile(saved);
    }
    EXPECT_TRUE(dialogs.AllUsed());
}

// The window opens the bytes the connection received, and "Konfig.bin" holds the same bytes: a
// file put in its place before the open does not become the device's configuration. An image
// whose sum fits but whose stored length reaches past its end is refused with the reader's
// message, and the open configuration stays.
TEST_F(ReceivedCfgTest, TheReceivedBytesOpenWhateverKonfigBinHoldsThenAndADamagedImageIsRefused) {
    const Bytes image = DeviceImage();
    Bytes damaged = image;
    damaged[2] = damaged[3] = 0xFF;
    sim::DeviceMemory::SetImageSum(damaged);
    const Bytes other = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    struct Case {
        const char* name;
        const Bytes* sent;
        bool replaceFile;
        bool opens;
    };
    for (const Case& c : {Case{"whole", &image, false, true}, Case{"file replaced", &image, true, true},
                          Case{"damaged", &damaged, false, false}}) {
        SCOPED_TRACE(c.name);
        sim::SimDevice device;
        device.SetStoredImage(*c.sent);
        // The device's end of the receive comes after the image was stored.
        if (c.replaceFile)
            device.SetRequestHook([&](const sim::Frame& f) -> std::optional<std::vector<sim::Frame>> {
                if (f.type == '2' && f.cmd == 'D' && f.payload.size() > 1 && f.payload[0] == 1 && f.payload[1] == 3) {
                    EXPECT_TRUE(rtl::WriteFileAtomic(UserFile("Konfig.bin"), other));
                }
                return std::nullopt;
            });
        sim::TcpAttachment tcp(device);
        ASSERT_TRUE(tcp.Listen());
        CreateFresh();
        rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Alt");
        const std::string saved = tmp / "saved/Geraet.ISDN";
        rtl::ForceDirectories(tmp / "saved");
        if (c.opens)
            dialogs.ExpectSave(saved);
        else
            dialogs.ExpectBox(MsgAllg("MsgCsCfgError"));
        Receive(tcp, &TFormDatTransfer::RadioButtonEmpf);
        EXPECT_TRUE(dialogs.AllUsed());
        EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), c.opens ? "Geraet" : "Alt");
        EXPECT_EQ(form->Connection().ResultWord, 0u);
        EXPECT_TRUE(form->Connection().ReceivedImage.empty()) << "taken by the open";
        Bytes kept;
        ASSERT_TRUE(rtl::ReadFileBytes(UserFile("Konfig.bin"), kept));
        EXPECT_EQ(kept, c.replaceFile ? other : *c.sent);
        if (c.opens) {
            Bytes written;
            ASSERT_TRUE(rtl::ReadFileBytes(saved, written));
            EXPECT_EQ(testsupport::WithoutWriteTime(written), testsupport::WithoutWriteTime(image));
            rtl::DeleteFile(saved);
        }
    }
}

TEST_F(ReceivedCfgTest, ALockedConfigurationOpensLockedAndWithoutAnnouncementsIsOnlyMarkedModified) {
    const Bytes image = DeviceImage(true);
    sim::SimDevice device;
    device.SetStoredImage(image);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    Record reference;
    Reference(reference, 1, true);

    CreateFresh();
    form->TreeView->SetSelected(form->TreeView->Items().Item(1));
    // Without announcements: no save, the configuration waits modified; locked, with its message.
    dialogs.ExpectBox(LockedText());
    Receive(tcp, &TFormDatTransfer::RadioButtonEmpfoAns);
    EXPECT_TRUE(IsRecord(reference));
    EXPECT_TRUE(form->PanelKndgesperrt->Visible());
    EXPECT_FALSE(form->MenuItem(TMenuId::MenuDateiSperren)->Visible());
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuDateiEntSperren)->Visible());
    ASSERT_NE(form->OpenPage(), nullptr);
    EXPECT_FALSE(form->OpenPage()->AdvGroupBox1->Enabled() && form->OpenPage()->Enabled())
        << "a page of a locked configuration takes no input";
    EXPECT_EQ(form->Doc().CfgModified, 1);
    EXPECT_TRUE(form->AdvSmoothButtonSave->Enabled());
    EXPECT_FALSE(form->AdvSmoothButtonBack->Enabled());
    EXPECT_TRUE(dialogs.AllUsed());
    // Its first save asks for the file, proposing the device's name, even from the button.
    dialogs.ExpectSave("");
    form->AdvSmoothButtonSaveClick(form->AdvSmoothButtonSave);
    EXPECT_NE(dialogs.LastFileRequest().fileName.find("Geraet."), std::string::npos);
    EXPECT_EQ(form->Doc().CfgModified, 1);
    EXPECT_TRUE(dialogs.AllUsed());
}

TEST_F(ReceivedCfgTest, TheUserTypedForASendIsKeptInTheRecordsCodePageThroughSaveAndOpen) {
    const std::string typed = "Tür äöüßé€ÜÄÖ áàâ çñ"; // the field's 20 characters
    ASSERT_EQ(rtl::Utf8Length(typed), 20u);
    CreateFresh();
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    d.RadioButtonSenden->UserClick();
    d.EditUser->SetText("");
    d.EditUser->UserType(typed + "xyz");
    ASSERT_EQ(d.EditUser->Text(), typed) << "the field takes 20 characters";
    // The name is taken at the start; whether this device takes the configuration is not the
    // point here (its refusal is answered).
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunToIdle(d));
    // The field holds the name as 20 bytes of the code page, all of it.
    EXPECT_EQ(std::string(form->Doc().CfgData.Kopf.UserName, strnlen(form->Doc().CfgData.Kopf.UserName, 21)),
              rtl::Utf8ToCp1252(typed));
    dialogs.AnswerAllBoxes(0);

    const std::string saved = tmp / "saved/Benutzer.ISDN";
    rtl::ForceDirectories(tmp / "saved");
    dialogs.ExpectSave(saved);
    form->MenuItem(TMenuId::MenuDateiSave)->Click();
    CreateFresh();
    dialogs.ExpectBox(MsgAllg("MsgMainFileSpeichern"), rtl::IDNO);
    dialogs.ExpectOpen({saved});
    form->AdvSmoothButtonOpenClick(form->AdvSmoothButtonOpen);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.UserName, 21), typed);
}

class UnconfirmedReceiveTest : public ReceivedCfgTest {
protected:
    /// A receive that gets the whole image of a device that never answers the final stop
    /// request: the answer timer ends it, and the whole image with its right sum is opened
    /// over the configuration open before, with the word that the device did not confirm it.
    enum class Stop { Silent, AckedOnly };
    /// Silent: the device sends nothing more at the stop request (over TCP); AckedOnly: it
    /// takes the request with its lone ACK and never answers it (on the serial line).
    void ReceiveUnconfirmed(Stop stop = Stop::Silent) {
        const bool serial = stop == Stop::AckedOnly;
        sim::SimSettings settings;
        settings.silentAtCfgStop = !serial;
        first_ = std::make_unique<sim::SimDevice>(settings);
        first_->SetStoredImage(DeviceImage());
        if (serial) first_->SetRequestHook([](const sim::Frame& f) -> std::optional<std::vector<sim::Frame>> {
            if (f.type == '2' && f.cmd == 'D' && f.payload.size() > 1 && f.payload[0] == 1 &&
                f.payload[1] == 3)
                return std::vector<sim::Frame>{}; // the lone ACK only
            return std::nullopt;
        });
        CreateFresh();
        rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Alt");
        TFormDatTransfer& d = Open();
        if (serial) {
            // The serial way resends the unanswered request before it gives up.
            firstPty_ = std::make_unique<sim::PtyAttachment>(*first_);
            ASSERT_TRUE(firstPty_->Open());
            ChooseSerial(d, firstPty_->SlavePath());
        } else {
            firstTcp_ = std::make_unique<sim::TcpAttachment>(*first_);
            ASSERT_TRUE(firstTcp_->Listen());
            ChooseTcp(d, firstTcp_->Port());
        }
        const std::string unconfirmed = Text("CfgDatenFkt", "MsgKonfEndeUnbestaetigt");
        dialogs.ExpectBox(unconfirmed);
        const std::string saved = tmp / "saved/Geraet.ISDN";
        rtl::ForceDirectories(tmp / "saved");
        dialogs.ExpectSave(saved);
        StartAction(d, d.RadioButtonEmpf);
        ASSERT_TRUE(RunToIdle(d));
        const std::string log = Log();
        ASSERT_NE(log.find(Text("CfgDatenFkt", "MsgKonfKomplett")), std::string::npos)
            << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        EXPECT_TRUE(dialogs.AllUsed());
        // "Complete" is followed by what happened, never by "no answer" alone.
        EXPECT_EQ(d.RichEditVerbInfos->Lines()[d.RichEditVerbInfos->Lines().Count() - 1], unconfirmed);
        EXPECT_EQ(form->Connection().ResultWord, 0u);
        EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "Geraet");
        EXPECT_FALSE(d.Visible());
        EXPECT_TRUE(form->Enabled());
        EXPECT_EQ(form->Doc().CfgModified, 0);
        Bytes written;
        ASSERT_TRUE(rtl::ReadFileBytes(saved, written));
        EXPECT_EQ(testsupport::WithoutWriteTime(written), testsupport::WithoutWriteTime(first_->StoredImage()));
        // Nothing is left for a later connection to open as its own.
        EXPECT_FALSE(rtl::FileExists(UserFile("Konfig.bak")));
    }

    ~UnconfirmedReceiveTest() override {
        if (form) {
            delete form->FormDatTransfer;
            form->FormDatTransfer = nullptr;
        }
    }

    std::unique_ptr<sim::SimDevice> first_;
    std::unique_ptr<sim::TcpAttachment> firstTcp_;
    std::unique_ptr<sim::PtyAttachment> firstPty_;
    /// Goes before the device it serves.
    std::unique_ptr<sim::SimCentralServer> server_;
};

// Both supervisions end such a receive: the answer timer once its retries are spent, and the
// minute without an acknowledgement sent.
TEST_F(UnconfirmedReceiveTest, TheAnswerTimerEndsASilentStop) {
    ReceiveUnconfirmed(Stop::Silent);
    EXPECT_NE(Log().find("Versuche abgelaufen"), std::string::npos);
}

TEST_F(UnconfirmedReceiveTest, TheMinuteWithoutTrafficEndsAnAcknowledgedButUnansweredStop) {
    ReceiveUnconfirmed(Stop::AckedOnly);
    EXPECT_NE(Log().find("Timer: Gerätefehler, keine Antwort!!!"), std::string::npos);
}

TEST_F(UnconfirmedReceiveTest, TheNextConnectionEndsAtOnceWhenTheUserDisconnects) {
    ReceiveUnconfirmed();
    sim::SimSettings quiet;
    quiet.silentAfterFrames = 4; // logs in, then answers nothing
    sim::SimDevice next(quiet);
    sim::TcpAttachment tcp(next);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = *form->FormDatTransfer;
    ChooseTcp(d, tcp.Port());
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunUntilVirtual([&] { return next.LoggedIn(); }, std::chrono::seconds(30)));
    const std::uint64_t pressed = loop.NowMs();
    d.ButtonVerbTrennen->UserClick();
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_LT(loop.NowMs() - pressed, 3000u) << "the disconnect waited for the answer timer";
}

TEST_F(UnconfirmedReceiveTest, AFollowingDamagedReceiveOpensNothingAgain) {
    ReceiveUnconfirmed();
    Bytes damaged = first_->StoredImage();
    damaged[damaged.size() / 2] ^= 0x5A; // its sum no longer fits
    sim::SimDevice next;
    next.SetStoredImage(damaged);
    sim::TcpAttachment tcp(next);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = *form->FormDatTransfer;
    ChooseTcp(d, tcp.Port());
    dialogs.ExpectBox(Text("CfgDatenFkt", "MsgKonfError"));
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "Geraet");
    EXPECT_EQ(form->Connection().ResultWord, 0u);
    // The damaged bytes were never stored: the file is still the first device's.
    Bytes kept;
    ASSERT_TRUE(rtl::ReadFileBytes(UserFile("Konfig.bin"), kept));
    EXPECT_EQ(kept, first_->StoredImage());
    EXPECT_TRUE(dialogs.AllUsed());
}


// Behind the central server the same end gives up only the device: its whole image opens with
// the same word, and the registration stays for the next device.
TEST_F(UnconfirmedReceiveTest, BehindTheCentralServerTheImageOpensAndTheRegistrationStays) {
    form->Ctx().KZVVisible = 1;
    sim::ServerSettings settings;
    std::string error;
    ASSERT_TRUE(sim::ReadBuiltInServerKey(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini",
                                          settings.builtInServerKey, &error))
        << error;
    settings.password = "1234"; // the registration's, as StartAction types it
    sim::SimSettings quiet;
    quiet.silentAtCfgStop = true;
    first_ = std::make_unique<sim::SimDevice>(quiet);
    first_->SetStoredImage(DeviceImage());
    server_ = std::make_unique<sim::SimCentralServer>(settings);
    server_->AddDevice("004711", *first_);
    ASSERT_TRUE(server_->Start(&error)) << error;
    CreateFresh();
    rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Alt");

    TFormDatTransfer& d = Open();
    d.RadioButtonKZV->UserClick();
    d.EditRufNr->SetText("");
    d.EditRufNr->UserType("127.0.0.1");
    d.EditIp5->UserSetText(std::to_string(server_->Port()));
    d.EditKey->SetText("");
    StartAction(d, d.RadioButtonEmpf);
    ASSERT_TRUE(RunUntilVirtual([&] { return d.ButtonDevConnect->Enabled(); }, std::chrono::seconds(60)))
        << Log().substr(Log().size() > 3000 ? Log().size() - 3000 : 0);

    const std::string unconfirmed = Text("CfgDatenFkt", "MsgKonfEndeUnbestaetigt");
    dialogs.ExpectBox(unconfirmed);
    const std::string saved = tmp / "saved/Geraet.ISDN";
    rtl::ForceDirectories(tmp / "saved");
    dialogs.ExpectSave(saved);
    d.EditKZV_ID->SetText("");
    d.EditKZV_ID->UserType("004711");
    d.EditDevPwd->UserType("1234");
    d.ButtonDevConnect->UserClick();
    const bool ended = RunUntilVirtual(
        [&] {
            return server_->Stats().deviceDisconnects == 1 && !server_->DeviceConnected() &&
                   d.ButtonDevConnect->Enabled() && d.CfgClass != nullptr;
        },
        std::chrono::seconds(400));
    const std::string log = Log();
    ASSERT_TRUE(ended) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    ASSERT_NE(log.find(Text("CfgDatenFkt", "MsgKonfKomplett")), std::string::npos);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_TRUE(InfoHas(d, unconfirmed));
    EXPECT_FALSE(InfoHas(d, d.MsgTxt[1])) << "\"complete\" followed by \"no answer\"";
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "Geraet");
    EXPECT_EQ(form->Connection().ResultWord, 0u);
    Bytes written;
    ASSERT_TRUE(rtl::ReadFileBytes(saved, written));
    EXPECT_EQ(testsupport::WithoutWriteTime(written), testsupport::WithoutWriteTime(first_->StoredImage()));
    EXPECT_FALSE(rtl::FileExists(UserFile("Konfig.bak")));
    // Only the device went: the server connection and its registration serve the next one.
    EXPECT_TRUE(server_->ClientConnected());
    EXPECT_EQ(server_->Stats().registrations, 1);
    EXPECT_TRUE(d.ButtonVerbTrennen->Enabled());
}

} // namespace
} // namespace transfertest
