#pragma once
// The transfer dialog against simulated devices on each way a user connects one: the test's
// parameter chooses TCP, the serial line or USB.
#include "TransferFixture.h"

#include "PtyAttachment.h"
#include "TcpAttachment.h"
#include "UsbAttachment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace transfertest {

enum class Way { Tcp, Serial, Usb };

inline std::string WayName(const ::testing::TestParamInfo<Way>& p) {
    switch (p.param) {
    case Way::Tcp:
        return "Tcp";
    case Way::Serial:
        return "Serial";
    case Way::Usb:
        return "Usb";
    }
    return "?";
}

class TransferWayTest : public TransferTest, public ::testing::WithParamInterface<Way> {
protected:
    ~TransferWayTest() override {
        // The dialog ends its connection before the devices go.
        if (form) {
            delete form->FormDatTransfer;
            form->FormDatTransfer = nullptr;
        }
        usb_.reset();
    }
    /// The device sits on a local link (serial or USB), where the helpdesk asks no password.
    static bool LocalLink() { return GetParam() != Way::Tcp; }

    /// A device of the test, on the way of the test's parameter, chosen in the dialog.
    sim::SimDevice& Attach(TFormDatTransfer& d, const sim::SimSettings& settings = {}) {
        devices_.push_back(std::make_unique<sim::SimDevice>(settings));
        sim::SimDevice& device = *devices_.back();
        switch (GetParam()) {
        case Way::Serial:
            pty_ = std::make_unique<sim::PtyAttachment>(device);
            EXPECT_TRUE(pty_->Open());
            ChooseSerial(d, pty_->SlavePath());
            break;
        case Way::Tcp:
            tcp_ = std::make_unique<sim::TcpAttachment>(device);
            EXPECT_TRUE(tcp_->Listen());
            ChooseTcp(d, tcp_->Port());
            break;
        case Way::Usb:
            // The one before is unplugged: a user changes the device on the cable.
            usb_.reset();
            usb_ = std::make_unique<sim::UsbAttachment>(device, hidNodes);
            EXPECT_TRUE(usb_->Plug());
            d.RadioButtonUSB->UserClick();
            break;
        }
        return device;
    }
    /// The link goes: the TCP peer closes, the serial line's far end is gone, the USB device
    /// is pulled.
    void DropLink() {
        if (tcp_) tcp_->HangUp();
        pty_.reset();
        if (usb_) usb_->Unplug();
    }

    // The devices outlive the attachments that serve them.
    std::vector<std::unique_ptr<sim::SimDevice>> devices_;
    std::unique_ptr<sim::TcpAttachment> tcp_;
    std::unique_ptr<sim::PtyAttachment> pty_;
    std::unique_ptr<sim::UsbAttachment> usb_;
};

} // namespace transfertest
