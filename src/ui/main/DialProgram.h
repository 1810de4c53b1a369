#pragma once
// How the separate dial program is started and known, without a window.
#include <string>
#include <vector>

namespace dialprogram {

/// The environment variable that tells the dial program whether to show its window.
inline constexpr const char* kWindowVariable = "ORVELL_DIAL_WINDOW";

/// The arguments of the dial program's start, from [Rudo] MSN and Para: "/n=<MSN>" when the
/// MSN is set, "/p", then Para split at blanks (double quotes keep blanks in a word).
std::vector<std::string> Args(const std::string& msn, const std::string& para);
/// Starts the dial program (never through a shell) with `kWindowVariable` "shown" or "hidden"
/// in its environment ([Rudo] Visi); its process id, or -1.
int StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                 bool shown);
/// A window title that names the dial program: its first 19 characters begin "QEV RUDO".
bool IsTitle(const std::string& title);

} // namespace dialprogram
