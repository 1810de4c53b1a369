#include "ui/convcenter/ConvEngineHost.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/convcenter/FormConversionCenter.h"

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

void TConvEngineHost::AddVerbInfo(const std::string& text) {
    form_.AddInfoLine(text);
    form_.Host().ShowConnectionNews(text);
    form_.Context().WriteLog(text);
}

void TConvEngineHost::ShowDialLinkStart() {
    form_.Host().ProgressPosition(0);
}

void TConvEngineHost::StoreCustomerFileAfterSerialChange() {
    // The device took a configuration of the conversion center's: its customer file keeps
    // the serial the device now carries.
    form_.WriteLog("Seriennummer in Kundendatei: " + CfgSerialNumber(), false);
    form_.SaveDevice();
}

bool TConvEngineHost::StoreReceivedImage(std::span<const std::uint8_t> image) {
    return form_.KeepReceivedImage(image);
}

void TConvEngineHost::ShowDeviceInStatusBar(const std::string& serial8) {
    form_.Host().ShowStatusText(2, serial8);
}

void TConvEngineHost::BeginAutoUpdate(int, const std::string& version, int) {
    form_.RowLine("Update " + version, false);
}

void TConvEngineHost::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                                    const std::string& s2, const std::string& s3, const std::string& s4,
                                    const std::string&) {
    form_.HlpDskCommand(cmd, a, b, s1, s2, s3, s4);
}

devlink::HelpdeskView* TConvEngineHost::Helpdesk() {
    return form_.Host().Helpdesk();
}

int TConvEngineHost::SelectedHlpDskNumber() const {
    return form_.Host().SelectedHlpDskNumber();
}

void TConvEngineHost::TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) {
    form_.Host().TermReceiveChar(c, index, count);
}

void TConvEngineHost::ProgressMax(std::uint32_t max) {
    form_.Host().ProgressMax(max);
}

void TConvEngineHost::ProgressPosition(std::uint32_t position) {
    form_.Host().ProgressPosition(position);
}

void TConvEngineHost::ProgressStep(std::uint32_t step) {
    form_.Host().ProgressStep(step);
}

void TConvEngineHost::ProgressVisible(bool visible) {
    form_.Host().ProgressVisible(visible);
}

void TConvEngineHost::ShowRemaining(std::int32_t bytes) {
    form_.Host().ShowRemaining(bytes);
}

void TConvEngineHost::ShowConnectionPanels(int) {
    // The conversion center shows its transfer panel itself when the action starts.
}

void TConvEngineHost::HideDataPanel() {
    form_.Host().HideTransferPanel();
}

