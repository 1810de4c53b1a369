/*
 * Maps system error numbers to their symbolic names and builds message text from them.
 * WithSystemError appends what SystemErrorText returns, and that uses the name from
 * SystemErrorName as the key into the caller's lookup. A number therefore gets its own wording
 * only if it is in the switch and the language file has an entry for it.
 */
#include "rtl/SystemError.h"

#include <cerrno>

namespace rtl {

std::string_view SystemErrorName(int code) {
    switch (code) {
    case EPERM: return "EPERM";
    case ENOENT: return "ENOENT";
    case EINTR: return "EINTR";
    case EIO: return "EIO";
    case ENXIO: return "ENXIO";
    case EBADF: return "EBADF";
    case EAGAIN: return "EAGAIN";
    case ENOMEM: return "ENOMEM";
    case EACCES: return "EACCES";
    case EBUSY: return "EBUSY";
    case EEXIST: return "EEXIST";
    case ENODEV: return "ENODEV";
    case ENOTDIR: return "ENOTDIR";
    case EISDIR: return "EISDIR";
    case EINVAL: return "EINVAL";
    case EMFILE: return "EMFILE";
    case ENOTTY: return "ENOTTY";
    case ENOSPC: return "ENOSPC";
    case EROFS: return "EROFS";
    case EPIPE: return "EPIPE";
    case ENAMETOOLONG: return "ENAMETOOLONG";
    case EADDRINUSE: return "EADDRINUSE";
    case EADDRNOTAVAIL: return "EADDRNOTAVAIL";
    case ENETDOWN: return "ENETDOWN";
    case ENETUNREACH: return "ENETUNREACH";
    case ECONNABORTED: return "ECONNABORTED";
    case ECONNRESET: return "ECONNRESET";
    case ENOTCONN: return "ENOTCONN";
    case ETIMEDOUT: return "ETIMEDOUT";
    case ECONNREFUSED: return "ECONNREFUSED";
    case EHOSTDOWN: return "EHOSTDOWN";
    case EHOSTUNREACH: return "EHOSTUNREACH";
    case EDQUOT: return "EDQUOT";
    // The empty view tells SystemErrorText to go straight to the general text.
    default: return {};
    }
}

std::string SystemErrorText(int code, const TextOf& text) {
    const std::string_view name = SystemErrorName(code);
    if (!name.empty()) {
        std::string own = text("SystemError", name);
        // An empty text or "**" counts as a missing entry and falls through to "EOTHER".
        if (!own.empty() && own != "**") return own;
    }
    std::string other = text("SystemError", "EOTHER");
    // Only the first "%1" is replaced: "Error %1" with code 9999 gives "Error 9999". A text
    // without the mark is returned unchanged.
    if (const std::size_t at = other.find("%1"); at != std::string::npos)
        other.replace(at, 2, std::to_string(code));
    return other;
}

std::string WithSystemError(const std::string& shown, int code, const TextOf& text) {
    return shown + ": " + SystemErrorText(code, text);
}

} // namespace rtl
