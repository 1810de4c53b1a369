#pragma once
// The helpdesk options of the simulated-device program ("--hd-..."): the device state to start
// with, how the tests end, and the faults of the reports. They apply in the order given, on the
// typical state (HelpdeskState::Typical) unless --hd-blank comes first.
#include "SimSettings.h"

#include <string>

namespace sim {

enum class HdOptionKind { None, Flag, Valued };

/// Whether `name` is a helpdesk option, and whether it takes a value.
HdOptionKind HelpdeskOptionKind(const std::string& name);

/// Applies one helpdesk option (`value` empty for a flag). False with a message for a bad value.
bool ApplyHelpdeskOption(const std::string& name, const std::string& value, HelpdeskSettings& h,
                         std::string& error);

/// The options of a state file: one a line, its name without the leading "--hd-" and its value
/// after a blank; "#" begins a comment.
bool ApplyHelpdeskText(const std::string& text, HelpdeskSettings& h, std::string& error);

std::string HelpdeskUsage();

} // namespace sim
