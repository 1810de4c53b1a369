#pragma once
// The open configuration of one device: the record, its snapshot and helpdesk copies, the
// edit state, the module layout the page tree derives from it, the key records and the
// destination and announcement indexes. The main window owns one; the conversion center owns
// one per device. Pages, services, the image reader and writer and the plausibility check
// are handed the document they work on.
#include "record/CfgRecord.h"

#include <cstdint>

/// The key a key command sends; the key words are held masked.
struct TKeyRecord {
    std::uint16_t Word = 0;
    std::uint16_t KeyNo = 0;
    std::uint32_t Key[5] = {};
};

/// Per module slot: module type, first line, last line, first port, last port (from 1).
struct TModulRange {
    std::uint32_t Typ = 0;
    std::uint32_t FirstLine = 0;
    std::uint32_t LastLine = 0;
    std::uint32_t FirstPort = 0;
    std::uint32_t LastPort = 0;
};

#pragma pack(push, 1)
/// One announcement of the directory; the image writer stores these entries as they are.
struct TAnsageEntry {
    char Name[50];          ///< zero-terminated; empty when the entry holds no announcement
    std::uint32_t Size;     ///< bytes of the .pcm file
    std::uint32_t Start;    ///< previous entry's End, 0 for the first
    std::uint32_t End;      ///< Start + (Size with its two lowest bits cleared) + 68
    std::uint32_t Number;   ///< position counted from 1
    std::uint32_t Checksum; ///< low 16 bits: sum of all bytes of the file modulo 65,536
    std::uint8_t Marks[2];  ///< set by the device protocol while it sends the announcement
};
#pragma pack(pop)

/// The announcements the record uses, as the image and the device protocol number them.
struct TAnsageDir {
    std::uint32_t Count;     ///< entries filled by the last successful build
    std::uint32_t TotalSize; ///< sum over the built entries of Size + 64
    TAnsageEntry Entry[1024];
};

/// Announcement names by number (number n is Entry[n]; entry 0 stays empty). Each entry begins
/// with the zero-terminated name; the device protocol keeps the rest of its report behind it.
struct TLegacyAnsageNames {
    std::uint32_t Word;
    char Entry[1024][67];
};

/// Told when the document's Save and Back states change, so that a window can show them.
class TCfgDocumentListener {
public:
    virtual void CfgSaveStateChanged(bool enabled) = 0;
    virtual void CfgBackStateChanged(bool enabled) = 0;

protected:
    ~TCfgDocumentListener() = default;
};

class TCfgDocument {
public:
    static constexpr int ZielIndexWords = 216;

    TCfgDocument();
    TCfgDocument(const TCfgDocument&) = delete;
    TCfgDocument& operator=(const TCfgDocument&) = delete;

    // ---- Edit state ------------------------------------------------------------------------
    /// Marks the configuration modified and enables Save and Back; nothing while change
    /// tracking is off (FramesReady 0), a connection runs (ConnectLock) or the configuration is
    /// read-only; Back stays as it is while a page host dialog is open. Every call that change
    /// tracking takes counts in `Edits`, also while a connection runs.
    void SetCfgModified();
    void ClearCfgModified();
    void ClearBackState();
    /// The image writer's findings and the store-error flag go back to 0.
    void ResetFileFlags();
    /// Copies both working blocks into the snapshot, and back (Back, a refused file).
    void TakeSnapshot();
    void RestoreSnapshot();

    /// Not owned; null while nobody shows the document.
    TCfgDocumentListener* Listener = nullptr;

    // ---- The record ------------------------------------------------------------------------
    TCfgData CfgData;
    TCfgKunde CfgKunde{};
    TCfgCopy CfgSnapshot{};
    TCfgCopy CfgHlpDskSave{};
    /// The record as the last new, open or save left it: what the user changed since.
    TCfgCopy CfgSaved{};

    std::uint8_t CfgModified = 0;
    /// The user's changes so far (the calls of SetCfgModified that change tracking took): a page
    /// that finds the count where its last fill left it was not changed and stores nothing.
    std::uint32_t Edits = 0;
    std::uint8_t StoreError = 0;
    std::uint8_t BackEnabled = 0;
    /// Change tracking: 0 while pages are being filled, so that their change handlers do not
    /// mark the configuration modified.
    std::uint8_t FramesReady = 0;
    /// Set while Back refills the pages from the snapshot.
    std::uint8_t Restoring = 0;
    /// Set while a page host dialog edits the document: Back stays as it is.
    std::uint8_t HostDialogOpen = 0;
    /// Set while a device connection works on the document: nothing marks it modified.
    std::uint8_t ConnectLock = 0;
    /// Set while a configuration received from the device is loaded; a failed load clears it.
    std::uint32_t CfgFromDevice = 0;
    /// Raised by the image writer while it writes; read by the device protocol.
    std::uint8_t BoardCheckFlag = 0;
    std::uint8_t IpWanAktiv = 0;
    /// 1 while the image writer found the LAN interface switched on.
    std::uint8_t LanAktiv = 0;

    // ---- Module layout (composed with the page tree) ----------------------------------------
    TModulRange ModulRange[16];
    std::uint32_t ModulFlags[2] = {};
    /// The capacity tables in force: lines and ports per module type.
    std::uint32_t ModulLineCount[19] = {};
    std::uint32_t ModulPortCount[19] = {};
    std::uint32_t VirtLineEntryIndex[4] = {};

    // ---- Keys a key command sends --------------------------------------------------------
    TKeyRecord KeyRecord;
    /// The 128-bit key: u16 key number, sixteen masked key bytes.
    std::uint8_t KeyRecord32[18] = {};

    // ---- Indexes ---------------------------------------------------------------------------
    /// Per channel NSL, SMS, voice, e-mail: the record numbers of the defined destinations
    /// and the map back from record number to list position (9 + 9, then 33 + 33 words each).
    std::uint32_t ZielIndex[ZielIndexWords] = {};
    TAnsageDir AnsageDir{};
    TLegacyAnsageNames LegacyAnsageNames{};
};
