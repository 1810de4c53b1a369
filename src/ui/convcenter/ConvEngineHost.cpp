/*
 * Answers the protocol engine's questions by forwarding them to the conversion-center window and
 * that window's host. It keeps no state of its own beyond the reference to the form, so each
 * answer reflects the form's current connection and device at the moment of the call. Saving,
 * logging and file writing are handed to the form too, while progress goes to the host's display.
 */
#include "ui/convcenter/ConvEngineHost.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/transfer/ConnectionDisplay.h"

TProgramContext& TConvEngineHost::Context() const {
    return form_.Context();
}

TConnectionState& TConvEngineHost::Connection() const {
    return form_.Conn();
}

TCfgDocument& TConvEngineHost::Document() const {
    return form_.Device();
}

const Global_Fkt* TConvEngineHost::DocumentFkt() const {
    return &form_.DeviceGf();
}

TConnectionWindow* TConvEngineHost::TransferWindow() const {
    return form_.Host().TransferWindow();
}

TConnectionWindow* TConvEngineHost::CenterWindow() const {
    return &form_;
}

TConnectionDisplay& TConvEngineHost::Display() const {
    return form_.Host().Display();
}

void TConvEngineHost::ShowDialLinkStart() {
    Display().ProgressPosition(0);
}

void TConvEngineHost::StoreCustomerFileAfterSerialChange() {
    // The device took a configuration of the conversion center's: its customer file keeps
    // the serial the device now carries.
    form_.WriteLog("Seriennummer in Kundendatei: " + CfgSerialNumber(), false);
    form_.SaveDevice();
}

bool TConvEngineHost::WriteReceivedFile(const std::string& file, std::span<const std::uint8_t> image) {
    return form_.WriteReceivedFile(file, image);
}

// Only the version reaches the row's log line; the board and the customer number are left unnamed
// because nothing here uses them.
void TConvEngineHost::BeginAutoUpdate(int, const std::string& version, int) {
    form_.RowLine("Update " + version, false);
}

void TConvEngineHost::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                                    const std::string& s2, const std::string& s3, const std::string& s4,
                                    const std::string&) {
    form_.HlpDskCommand(cmd, a, b, s1, s2, s3, s4);
}
