/*
 * Creates a pseudo-terminal pair, prepares the line and starts the pump of the base class on the
 * master side. The slave descriptor stays open for the object's life and also serves to read back
 * the baud rate the program has set, from which the pacing is derived. When Open fails midway, the
 * destructor closes what was opened.
 */
#include "PtyAttachment.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

unsigned BaudOf(speed_t s) {
    switch (s) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        return 0;
    }
}

bool Fail(std::string* error, const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
}

} // namespace

PtyAttachment::PtyAttachment(SimDevice& device, bool paceToLineRate)
    : Attachment(device), pace_(paceToLineRate) {}

PtyAttachment::~PtyAttachment() {
    // Stop comes first, while the master is still open and the overrides of this class are still
    // in force.
    Stop();
    if (slaveHold_ >= 0) ::close(slaveHold_);
    if (master_ >= 0) ::close(master_);
}

bool PtyAttachment::Open(std::string* error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return Fail(error, "posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return Fail(error, "grantpt/unlockpt");
    char name[256];
    if (::ptsname_r(master_, name, sizeof name) != 0) return Fail(error, "ptsname_r");
    slavePath_ = name;
    slaveHold_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveHold_ < 0) return Fail(error, "open slave");
    termios t{};
    if (::tcgetattr(slaveHold_, &t) != 0) return Fail(error, "tcgetattr");
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B19200);
    ::cfsetospeed(&t, B19200);
    if (::tcsetattr(slaveHold_, TCSANOW, &t) != 0) return Fail(error, "tcsetattr");
    // O_NONBLOCK is added to the flags already set, and before the pump starts using the master.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) return Fail(error, "fcntl");
    return StartPump(error);
}

unsigned PtyAttachment::LineBaud() const {
    termios t{};
    if (slaveHold_ < 0 || ::tcgetattr(slaveHold_, &t) != 0) return 0;
    return BaudOf(::cfgetospeed(&t));
}

double PtyAttachment::ByteTimeMs() const {
    if (!pace_) return 0;
    const unsigned baud = LineBaud();
    // Ten bits a byte and 1000 ms a second: 9600 baud gives about 1.04 ms. An unlisted rate reads
    // as 0 and means no pacing.
    return baud == 0 ? 0 : 10000.0 / baud;
}

} // namespace sim
