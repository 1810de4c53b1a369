/*
 * Keeps the edit state of an open configuration and tells the listener, if there is one, when Save
 * or Back changes. Snapshots are passed on to the record functions, which copy both working
 * blocks.
 */
#include "core/CfgDocument.h"

#include <cstring>

TCfgDocument::TCfgDocument() {
    std::memset(&CfgData, 0, sizeof CfgData);
}

void TCfgDocument::SetCfgModified() {
    if (FramesReady == 0 || CfgKunde.ViewOnly == 1) return;
    ++Edits;
    // The edit is counted before this test, so a page still sees a change made during a connection
    // although Save and Back stay untouched.
    if (ConnectLock != 0) return;
    CfgModified = 1;
    if (!HostDialogOpen) BackEnabled = 1;
    if (Listener == nullptr) return;
    Listener->CfgSaveStateChanged(true);
    if (!HostDialogOpen) Listener->CfgBackStateChanged(true);
}

void TCfgDocument::ClearCfgModified() {
    CfgModified = 0;
    if (Listener != nullptr) Listener->CfgSaveStateChanged(false);
}

void TCfgDocument::ClearBackState() {
    BackEnabled = 0;
    if (Listener != nullptr) Listener->CfgBackStateChanged(false);
}

void TCfgDocument::ResetFileFlags() {
    BoardCheckFlag = 0;
    IpWanAktiv = 0;
    LanAktiv = 0;
    StoreError = 0;
}

void TCfgDocument::TakeSnapshot() {
    record::TakeSnapshot(CfgData, CfgKunde, CfgSnapshot);
}

void TCfgDocument::RestoreSnapshot() {
    record::RestoreSnapshot(CfgSnapshot, CfgData, CfgKunde);
}
