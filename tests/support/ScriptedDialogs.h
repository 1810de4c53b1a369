#pragma once
// Answers message boxes and common dialogs from a script. A box the script did not expect
// fails the running test with its text and answers Cancel.
#include "rtl/Dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags = 0;
};

class ScriptedDialogs : public rtl::DialogService {
public:
    ScriptedDialogs();           // installs itself
    ~ScriptedDialogs() override; // restores the default; fails the test for unused entries

    /// Expects a box whose text contains `textPart` (empty: any box) and answers `answer`.
    /// `during` runs while the box is "open" (timers, link messages), before it answers.
    ScriptedDialogs& ExpectBox(const std::string& textPart, int answer = rtl::IDOK,
                               std::function<void()> during = {});
    /// Answers every box with `answer` without expecting them (for code that shows many).
    void AnswerAllBoxes(int answer) { answerAll_ = answer; }
    ScriptedDialogs& ExpectOpen(std::vector<std::string> files); // empty: cancelled
    ScriptedDialogs& ExpectSave(std::string file);               // empty: cancelled
    ScriptedDialogs& ExpectFolder(std::string folder);           // empty: cancelled
    ScriptedDialogs& ExpectPrint(std::string outputFile);        // empty: cancelled

    const std::vector<ShownBox>& Shown() const { return shown_; }
    /// The last request each file dialog got, to check titles, filters and folders.
    const rtl::FileDialogRequest& LastFileRequest() const { return lastFile_; }
    /// The last request the print dialog got, as it came.
    const rtl::PrintRequest& LastPrintRequest() const { return lastPrint_; }
    bool AllUsed() const { return script_.empty(); }

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    bool FileDialog(rtl::FileDialogRequest& request, std::vector<std::string>& files) override;
    bool SelectFolder(const std::string& title, std::string& folder) override;
    bool PrintDialog(rtl::PrintRequest& request) override;

private:
    enum class Kind { Box, Open, Save, Folder, Print };
    struct Entry {
        Kind kind;
        std::string text;
        int answer = rtl::IDOK;
        std::vector<std::string> files;
        std::function<void()> during;
    };
    bool Take(Kind kind, const std::string& what, Entry& out);
    std::deque<Entry> script_;
    std::vector<ShownBox> shown_;
    rtl::FileDialogRequest lastFile_;
    rtl::PrintRequest lastPrint_;
    int answerAll_ = 0;
};

} // namespace testing_support
