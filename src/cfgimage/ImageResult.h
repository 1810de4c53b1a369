#pragma once
// What the image reader and writer report: a code, the language key of the message that
// tells the user (section "Allg") and its arguments. The reader and the writer show nothing;
// the caller shows the message, logs it (the conversion center's read mode) or collects it.
#include <string>
#include <vector>

class TProgramContext;

enum class TImageCode {
    Ok,
    /// The file could not be read or written ("MsgNoFile").
    NoFile,
    /// The items do not fit the dynamic area; nothing was written ("MsgCfgTooLarge").
    TooLarge,
    /// Length or checksum wrong, or a block names bytes the file does not hold ("MsgCsCfgError").
    Damaged,
    /// Older than the oldest format read, or a type-2 image without its variant ("MsgCfgError").
    Unusable,
    /// Written by a newer program version ("MsgOrvlError", the version).
    TooNew,
    /// A device type the program does not know ("MsgUnKnownTypError").
    UnknownType,
    /// A customer name that would lead out of its folder ("MsgCfgBadName").
    BadName,
    /// Hardware this program does not support ("MsgCfgBgError": the name and a second text,
    /// or "MsgCfgBgJQWError": the name).
    Hardware,
    /// A configuration of another kind than the program's mode ("MsgCfgError" or
    /// "MsgCfgSoFktError": the kind's name).
    Kind,
    /// A configuration of a kind no current image may carry: saved, it could not be opened
    /// again; nothing was written ("MsgCfgTypNotSaved").
    NotSavable,
    /// An alarm-box configuration outside the alarm-box mode or the other way round
    /// ("MsgCfgSoFktError" or "MsgCfgSoFktError1": the kind's name).
    AlarmBoxKind,
    /// An extension module type the program does not know (a fixed text, told once per slot:
    /// the older readers give the number of such slots in InvalidSlots).
    InvalidExtType,
    /// An announcement the image needs cannot be named, converted or opened ("MsgDateiError":
    /// the name). The service object's message table holds the text.
    Announcement,
};

struct TImageResult {
    TImageCode Code = TImageCode::Ok;
    /// What the old interface returned: a full read 1 (read) or 0, a version-only read the
    /// format version or 0, a write 1 or 0.
    int Value = 0;
    /// Language key of the message, "" for a result that needs none.
    std::string MsgKey;
    std::vector<std::string> Args;
    /// A refused full read whose refusal changed what the page tree is built from: the caller
    /// rebuilds the tree.
    bool RebuildTree = false;
    /// Module slots of an unknown type the older readers met before the refusal: each was
    /// told (the fixed text of InvalidExtType) before the result's own message.
    int InvalidSlots = 0;
    /// A read that succeeded on a file whose structure is older than the program expects
    /// (2.91 announcement records): the caller tells the user ("MsgStructError").
    bool StructWarning = false;

    bool Ok() const { return Code == TImageCode::Ok; }
};

/// The message of a result as the user reads it, from the context's language file; "" for Ok.
std::string ImageMessageText(const TProgramContext& ctx, const TImageResult& result);

/// Shows the message of a refusal (in the conversion center's read mode a newer version is
/// logged instead) and returns result.Value; the callers that act for the user use it.
int ShowImageResult(TProgramContext& ctx, const TImageResult& result);
