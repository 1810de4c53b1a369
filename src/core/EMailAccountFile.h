#pragma once
// The e-mail account file: the accounts of a configuration carried to the next one through
// section [E_Mail] of "E_MailAccount.ini", six keys per record ("EditBez0" ... "EditPwd7").
#include <optional>
#include <string>
#include <string_view>

struct TCfgEMailKonto;

namespace mailfile {

inline constexpr const char* kFileName = "E_MailAccount.ini";
inline constexpr int kRecords = 8;

/// How passwords are kept in the file. The window layer hands the installation's sealing in;
/// the file never holds a password in the clear.
class TPasswordCodec {
public:
    virtual ~TPasswordCodec() = default;
    /// The protected form; nothing when it cannot be made (the file is then not written).
    virtual std::optional<std::string> Protect(std::string_view password) const = 0;
    /// Whether a value is in protected form (else it is a password in the clear, as older
    /// files hold them).
    virtual bool IsProtected(std::string_view value) const = 0;
    /// The password back; nothing when the protected value does not decode.
    virtual std::optional<std::string> Reveal(std::string_view value) const = 0;
};

struct TResult {
    bool ok = false;
    /// For the user: what failed, naming the file and the entry, never a password.
    std::string problem;
    /// Loading: the records that were filled.
    int loaded = 0;
};

/// Writes the six keys of every record with a name, the password protected, and keeps the
/// rest of the file (other keys, entries of records without a name, other sections) as it
/// was. The file is replaced whole or not at all.
TResult SaveAccounts(const std::string& path, const TCfgEMailKonto* records, const TPasswordCodec& codec);

/// Fills the free records (`Aktiv` 0) from the file's entries: entry n is skipped while
/// record n is defined, else it goes into the lowest free record. The whole file is checked
/// first: a value too long for its field, a port that is no port, a protected password that
/// does not decode or a file that is no text refuses the load, and no record changes. A
/// missing file loads nothing and is no error.
TResult LoadAccounts(const std::string& path, TCfgEMailKonto* records, const TPasswordCodec& codec);

} // namespace mailfile
