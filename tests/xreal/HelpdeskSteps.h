#pragma once
// The helpdesk view's shared steps on a real X server: a device's configuration made with New
// and handed to the simulated device, the view entered with the helpdesk button and connected
// over TCP or the serial line through the transfer dialog with mouse and keys.
#include "DeviceSteps.h"

#include "SimDevice.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"

#include "vcl/qt/QtPlatform.h"

#include <QMessageBox>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace xreal {

class HelpdeskSteps : public DeviceSteps {
protected:
    /// Runs once the device holds its configuration, before the view is entered: what it
    /// changes is the user's configuration only.
    std::function<void(TMainForm&)> afterDeviceImage;

    /// The view connected to `device` (listening on `port`, or on the pseudo-terminal
    /// `serialPath` when one is given), whose configuration is a new one changed by `edit`;
    /// nullptr (with the failure noted) when it does not get there.
    TFrame_HlpDsk* ConnectHelpdesk(User& u, sim::SimDevice& device, std::uint16_t port,
                                   const std::function<void(TMainForm&)>& edit = {}, int devType = -1,
                                   const std::string& serialPath = {}) {
        if (devType < 0) {
            NewConfiguration(u);
        } else {
            // The new-customer dialog with the device type chosen in its list.
            u.Click(*form->AdvSmoothButtonNeu);
            if (!WaitForModal(
                    u, [] { return Screen->ModalForm(); }, "the new-customer dialog"))
                return nullptr;
            u.Ask([devType] {
                auto* dlg = dynamic_cast<TFormKundeNeu*>(Screen->ModalForm());
                for (int i = 0; dlg != nullptr && i < dlg->CBoxType->Items().Count(); ++i)
                    if (dlg->TypeList[i] == static_cast<std::uint32_t>(devType)) dlg->CBoxType->UserSelect(i);
                return true;
            });
            u.Key("Return");
            if (!u.WaitFor([] { return Screen->ModalForm() == nullptr; }, "the new configuration"))
                return nullptr;
        }
        // The device holds this configuration; the connection reads it first.
        const bool written = u.Ask([&] {
            rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Geraet");
            if (edit) edit(*form);
            const std::string file = tmp / "Geraet.ISDN";
            Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file);
            std::vector<std::uint8_t> bytes;
            if (!rtl::ReadFileBytes(file, bytes)) return false;
            device.SetStoredImage(bytes);
            if (afterDeviceImage) afterDeviceImage(*form);
            return true;
        });
        if (!written) {
            ADD_FAILURE() << "the device's configuration";
            return nullptr;
        }
        u.Click(*form->AdvSmoothButtonHlpDsk);
        AnswerBox(u, QMessageBox::No); // the new configuration is not saved
        if (!u.WaitFor(
                [this] {
                    return form->HlpDskFrame != nullptr && form->FormDatTransfer != nullptr &&
                           Shows(*form->FormDatTransfer);
                },
                "the helpdesk view and its transfer dialog"))
            return nullptr;
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        TFrame_HlpDsk* v = u.Ask([this] { return form->HlpDskFrame; });
        EXPECT_TRUE(u.Ask([d] { return d->RadioButtonHlpDsk->Checked(); }));
        if (!WaitForWindow(u, *d, "the transfer dialog")) return nullptr;
        TRadioButton* way = serialPath.empty() ? d->RadioButtonTCP : d->RadioButtonSeriell;
        ClickIndicator(u, *way);
        if (!u.WaitFor([way] { return way->Checked(); }, "the way chosen")) return nullptr;
        auto into = [&](TControl* field, const char*) { ASSERT_TRUE(ClickInto(u, *field)); };
        if (serialPath.empty()) {
            into(d->EditRufNr, "the address field");
            for (const char* part : {"127", "0", "0"}) {
                u.Type(part);
                u.Key("period");
            }
            u.Type("1");
            into(d->EditIp5, "the port field");
            u.Type(std::to_string(port));
        } else {
            // The pseudo-terminal is no port of the list: its path is typed into the choice.
            into(d->ComboBoxSerielle, "the serial port's field");
            u.Key("a", {"Control_L"});
            u.Type(serialPath);
            if (!u.WaitFor([d, &serialPath] { return d->ComboBoxSerielle->Text() == serialPath; },
                           "the serial port typed"))
                return nullptr;
        }
        // The helpdesk action asks for a user only where its way has one.
        if (u.Ask([d] { return d->EditUser->Enabled() && d->EditUser->Visible(); })) {
            into(d->EditUser, "the user field");
            u.Type("tech");
        }
        into(d->EditPassw, "the password field");
        u.Type("1234");
        u.Click(*d->ButtonDatTransOK);
        if (!u.WaitFor([v] { return v->ButtonTrennen->Caption() == v->TxtTrennen && v->GerStatusSeen != 0; },
                       "the device shown in the helpdesk view", std::chrono::seconds(60)))
            return nullptr;
        EXPECT_TRUE(u.Ask([v, d] { return v->Showing() && !Shows(*d); }));
        return v;
    }

    /// A simulated device with `settings` listening on TCP, the program started and the view
    /// connected to the device as ConnectHelpdesk connects it; `body` then acts on the view.
    void WithHelpdeskOverTcp(const sim::SimSettings& settings, const std::function<void(TMainForm&)>& edit,
                             int devType, const std::function<void(User&, TFrame_HlpDsk*, sim::SimDevice&)>& body) {
        WithDeviceOverTcp(settings, [&](User& u, sim::SimDevice& device, std::uint16_t port) {
            TFrame_HlpDsk* v = ConnectHelpdesk(u, device, port, edit, devType);
            ASSERT_NE(v, nullptr);
            body(u, v, device);
        });
    }
};

} // namespace xreal
