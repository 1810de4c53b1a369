/*
 * Plays the user behind the rtl dialog service: a test queues the dialogs it expects with their
 * answers, and requests are answered from the front of that queue. The Expect calls append and the
 * service methods consume through Take, so dialogs have to come in the queued order; message boxes
 * alone can also get a blanket answer. The object is registered as the service from construction
 * to destruction, when whatever is still queued becomes a test failure.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {
const char* KindName(int kind) {
    // Indexed by the number of the Kind, unchecked, so the order here has to follow the
    // enumeration.
    static const char* names[] = {"message box", "open dialog", "save dialog", "folder dialog",
                                  "print dialog"};
    return names[kind];
}
} // namespace

ScriptedDialogs::ScriptedDialogs() {
    rtl::SetDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    rtl::SetDialogService(nullptr);
    for (const auto& entry : script_)
        ADD_FAILURE() << "expected " << KindName(static_cast<int>(entry.kind)) << " never came: \""
                      << entry.text << "\"";
}

ScriptedDialogs& ScriptedDialogs::ExpectBox(const std::string& textPart, int answer,
                                            std::function<void()> during) {
    script_.push_back({Kind::Box, textPart, answer, {}, std::move(during)});
    return *this;
}
// An empty list plays a user who cancels: FileDialog then returns false, though the entry is used
// up.
ScriptedDialogs& ScriptedDialogs::ExpectOpen(std::vector<std::string> files) {
    script_.push_back({Kind::Open, "", rtl::IDOK, std::move(files), {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectSave(std::string file) {
    std::vector<std::string> files;
    if (!file.empty()) files.push_back(std::move(file));
    script_.push_back({Kind::Save, "", rtl::IDOK, std::move(files), {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectFolder(std::string folder) {
    std::vector<std::string> files;
    if (!folder.empty()) files.push_back(std::move(folder));
    script_.push_back({Kind::Folder, "", rtl::IDOK, std::move(files), {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectPrint(std::string outputFile) {
    std::vector<std::string> files;
    if (!outputFile.empty()) files.push_back(std::move(outputFile));
    script_.push_back({Kind::Print, "", rtl::IDOK, std::move(files), {}});
    return *this;
}

bool ScriptedDialogs::Take(Kind kind, const std::string& what, Entry& out) {
    if (script_.empty() || script_.front().kind != kind) {
        // The front entry stays queued after a mismatch: if an open dialog comes while a save is
        // expected, the save can still be met later, or else the destructor reports it too.
        ADD_FAILURE() << "unexpected " << KindName(static_cast<int>(kind)) << ": \"" << what << "\""
                      << (script_.empty()
                              ? std::string(" (script is empty)")
                              : " (script expected " +
                                    std::string(KindName(static_cast<int>(script_.front().kind))) + " \"" +
                                    script_.front().text + "\")");
        return false;
    }
    out = std::move(script_.front());
    script_.pop_front();
    return true;
}

int ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    shown_.push_back({text, caption, flags});
    // A scripted box goes before the blanket answer. Zero means there is none, so an unscripted
    // box then falls through to Take and fails the test.
    if (answerAll_ && (script_.empty() || script_.front().kind != Kind::Box)) return answerAll_;
    Entry entry;
    if (!Take(Kind::Box, text, entry)) return rtl::IDCANCEL;
    if (!entry.text.empty() && text.find(entry.text) == std::string::npos) {
        ADD_FAILURE() << "message box \"" << text << "\" does not contain \"" << entry.text << "\"";
        return rtl::IDCANCEL;
    }
    // The entry has already left the queue, so a dialog opened from here meets the one after it.
    if (entry.during) entry.during();
    return entry.answer;
}

bool ScriptedDialogs::FileDialog(rtl::FileDialogRequest& request, std::vector<std::string>& files) {
    // Copied before fileName is overwritten below, so it keeps what the caller asked for.
    lastFile_ = request;
    const Kind kind = request.kind == rtl::FileDialogRequest::Kind::Open ? Kind::Open : Kind::Save;
    Entry entry;
    if (!Take(kind, request.title, entry)) return false;
    if (entry.files.empty()) return false;
    files = entry.files;
    request.fileName = files.front();
    return true;
}

bool ScriptedDialogs::SelectFolder(const std::string& title, std::string& folder) {
    Entry entry;
    if (!Take(Kind::Folder, title, entry) || entry.files.empty()) return false;
    folder = entry.files.front();
    return true;
}

bool ScriptedDialogs::PrintDialog(rtl::PrintRequest& request) {
    lastPrint_ = request;
    Entry entry;
    // With no output file queued, the request stays as it came and the caller gets false.
    if (!Take(Kind::Print, request.title, entry) || entry.files.empty()) return false;
    request.printerName.clear();
    request.outputFile = entry.files.front();
    return true;
}

} // namespace testing_support
