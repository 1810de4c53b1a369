#pragma once
// The helpdesk view on the main window against a simulated device, entered from the helpdesk
// button and connected through the transfer dialog over TCP or the serial line.
#include "TransferWayFixture.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/HelpdeskPages.h"
#include "rtl/Cp1252.h"
#include "rtl/EventLoop.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FormClock.h"
#include "ui/main/FormHelp.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace transfertest {

class HelpdeskViewFixture : public TransferWayTest {
protected:
    HelpdeskViewFixture() {
        RegisterProgramPages();
        form->CfgImageWriter = nullptr;
        form->BindFileCommands();
        rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().DataPath));
        SeedAnnouncementIndex();
        image = DeviceImage();
    }
    /// The device's configuration, written by the program's writer: a fresh one (of device
    /// type `devType` when not -1), changed by `edit`. It stays open as the user's own.
    Bytes DeviceImage(int devType = -1, const std::function<void(TCfgData&)>& edit = {}) {
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
        if (devType >= 0)
            for (int i = 0; i < dlg->CBoxType->Items().Count(); ++i)
                if (dlg->TypeList[i] == static_cast<std::uint32_t>(devType)) dlg->CBoxType->UserSelect(i);
        dlg->ButtonKndOK->UserClick();
        loop.RunUntilIdle();
        rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Kunde");
        rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Geraet");
        if (edit) edit(form->Doc().CfgData);
        return WriteImage();
    }
    /// The open configuration as the device's image.
    Bytes WriteImage() {
        rtl::ForceDirectories(tmp / "device");
        const std::string file = tmp / "device/Geraet.ISDN";
        EXPECT_NE(
            ShowImageResult(form->Ctx(), Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file)),
            0);
        form->Doc().CfgModified = 0; // as saved
        Bytes bytes;
        EXPECT_TRUE(rtl::ReadFileBytes(file, bytes));
        return bytes;
    }
    /// The helpdesk button, then the way and login in the transfer dialog it prepared.
    TFrame_HlpDsk& Connect(const sim::SimSettings& settings = {}) {
        form->AdvSmoothButtonHlpDsk->UserClick();
        EXPECT_NE(form->HlpDskFrame, nullptr);
        EXPECT_NE(form->FormDatTransfer, nullptr);
        TFormDatTransfer& d = *form->FormDatTransfer;
        EXPECT_TRUE(d.Visible()) << "the user picks the way of the helpdesk connection";
        EXPECT_TRUE(d.RadioButtonHlpDsk->Checked());
        device = &Attach(d, settings);
        device->SetStoredImage(image);
        StartAction(d, d.RadioButtonHlpDsk);
        return *form->HlpDskFrame;
    }
    bool Connected(const TFrame_HlpDsk& v) const {
        return v.ButtonTrennen->Caption() == v.TxtTrennen && v.GerStatusSeen != 0;
    }
    /// Picture index a LED shows.
    static int Shown(const TImage* led) { return led->ImageIndexShown(); }
    std::string Requests() const {
        std::string all;
        for (const auto& r : device->HelpdeskRequests())
            all += r.what + "\n";
        return all;
    }

    /// The log's last part, for a failure's message.
    std::string LogTail(std::size_t n = 4000) const {
        const std::string log = Log();
        return log.substr(log.size() > n ? log.size() - n : 0);
    }
    /// The next modal dialog of type D: `drive` acts on it while it is shown and must close it.
    template <class D> void Modal(std::function<void(D&)> drive) {
        Application->OnModalBegin = [this, drive](TCustomForm& f) {
            auto* d = dynamic_cast<D*>(&f);
            ASSERT_NE(d, nullptr) << f.ClassName();
            ++modalsShown;
            rtl::EventLoop::Get().Post([d, drive] { drive(*d); });
        };
    }
    ~HelpdeskViewFixture() override { Application->OnModalBegin = nullptr; }

    sim::SimDevice* device = nullptr;
    int modalsShown = 0;
};

} // namespace transfertest
