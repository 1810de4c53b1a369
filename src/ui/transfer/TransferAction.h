#pragma once
// What the selected action (or the dialog's start mode) asks of one connection: the
// connection mode and what goes with it. The start button hands it to a new engine; the
// central server's device connect writes it into the running one.
#include <string>

struct TTransferAction {
    int mode = 0;
    /// Board entry of an update or terminal, the type code of a history request.
    int boardIndex = 0;
    /// The firmware file of an update; empty otherwise.
    std::string fileName;
    /// The number of history entries asked for.
    std::string histCount;
    /// A receive without the announcements (the helpdesk's receive, or the user's choice).
    bool withoutAnnouncements = false;
};

/// Who asks for the action: the start button, or the device connect on the central-server
/// way (which runs the key routines itself and also takes start mode 17).
enum class TActionFor { Start, ServerDevice };
