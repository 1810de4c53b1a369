#pragma once
// The transfer dialog against simulated devices on either way a user connects one: the test's
// parameter chooses the serial line (true) or TCP (false).
#include "TransferFixture.h"

#include "PtyAttachment.h"
#include "TcpAttachment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace transfertest {

class TransferWayTest : public TransferTest, public ::testing::WithParamInterface<bool> {
protected:
    /// A device of the test, on the way of the test's parameter, chosen in the dialog.
    sim::SimDevice& Attach(TFormDatTransfer& d, const sim::SimSettings& settings = {}) {
        devices_.push_back(std::make_unique<sim::SimDevice>(settings));
        sim::SimDevice& device = *devices_.back();
        if (GetParam()) {
            pty_ = std::make_unique<sim::PtyAttachment>(device);
            EXPECT_TRUE(pty_->Open());
            ChooseSerial(d, pty_->SlavePath());
        } else {
            tcp_ = std::make_unique<sim::TcpAttachment>(device);
            EXPECT_TRUE(tcp_->Listen());
            ChooseTcp(d, tcp_->Port());
        }
        return device;
    }
    /// The link goes: the TCP peer closes, or the serial line's far end is gone.
    void DropLink() {
        if (tcp_) tcp_->HangUp();
        pty_.reset();
    }

    // The devices outlive the attachments that serve them.
    std::vector<std::unique_ptr<sim::SimDevice>> devices_;
    std::unique_ptr<sim::TcpAttachment> tcp_;
    std::unique_ptr<sim::PtyAttachment> pty_;
};

} // namespace transfertest
