#pragma once
// Starting and stopping other programs, opening documents, and where the program itself lives.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace rtl {

/// Starts the program directly, never through a shell, so no argument can change what runs;
/// `args` excludes the program itself. An empty `workingDir` keeps the current folder.
/// `extraEnv` ("NAME=value") is added to the environment it inherits, in place of entries of
/// the same names. Returns the process id, or -1 when the program could not be started.
pid_t StartProgram(std::string_view path, const std::vector<std::string>& args, std::string_view workingDir,
                   const std::vector<std::string>& extraEnv = {});

/// Opens a file or URL with the desktop's handler (xdg-open), the path passed as one argument.
/// True when the handler was started; it is reaped in the background.
bool OpenDocument(std::string_view path);

/// Also reaps a child that has ended, so it leaves no zombie. False for ids <= 0.
bool IsProcessRunning(pid_t pid);

/// Asks the program to end (SIGTERM, what closing its main window stands for) and waits up to
/// `timeoutMs` for it, reaping it when it is our child. True when it has ended.
bool CloseProgram(pid_t pid, unsigned timeoutMs = 5000);

/// The executable's absolute path.
std::string ProgramPath();
/// The executable's folder with a trailing '/', ready for a name to be appended.
std::string ProgramFolder();
/// The system the program runs on, as the kernel names it ("Linux 6.1.0-13-amd64 x86_64").
std::string SystemName();

} // namespace rtl
