#pragma once
// Where a device connection shows itself in the window the user works in (the main window,
// for its own connections and for the conversion center's alike): the transfer panel and its
// progress, the status line, the helpdesk view and the terminal.
#include <cstddef>
#include <cstdint>
#include <string>

namespace devlink {
class HelpdeskView;
}

class TConnectionDisplay {
public:
    virtual ~TConnectionDisplay() = default;
    virtual void ProgressMax(std::uint32_t max) = 0;
    virtual void ProgressPosition(std::uint32_t position) = 0;
    virtual void ProgressStep(std::uint32_t step) = 0;
    virtual void ProgressVisible(bool visible) = 0;
    /// The bytes of a firmware upload still to send.
    virtual void ShowRemaining(std::int32_t bytes) = 0;
    /// A panel of the status line: 1 the lock state, 2 the device's serial, 3 the connection.
    virtual void ShowStatusText(int panel, const std::string& text) = 0;
    /// Hides the transfer panel.
    virtual void HideTransferPanel() = 0;
    /// The helpdesk view, for the engine's reports; null while there is none.
    virtual devlink::HelpdeskView* Helpdesk() = 0;
    /// The helpdesk tree's selected number (the address of a module upload).
    virtual int SelectedHlpDskNumber() const = 0;
    /// A character the device sent outside frames, for the terminal or the helpdesk view.
    virtual void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) = 0;
    /// The connection's news in the terminal and the helpdesk view while they show.
    virtual void ShowConnectionNews(const std::string& text) = 0;
};
