#pragma once
// Small configurations for the plausibility rules: the record a new customer gets for a device
// type (driven through the new-customer dialog, as the user creates it), made clean, then
// changed in exactly the fields one rule looks at. Expected texts are read from the language
// file of the test's program folder by section and key, never copied from the check's code.
#include "../app/AppFixture.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

class TData_Check;

namespace ruletable {

/// Copies an ASCII text into a fixed record field, zero-terminated.
template <std::size_t N> void Put(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

/// Routes line `index` (0-based) to the receiving centre: an alarm code other than "none",
/// so the line counts as routed, and NSL destination `dest` in slot 0.
void RouteLineNsl(TMainForm& f, int index, std::uint32_t dest);

/// Defines NSL destination `number` (1-based) with a name, path word and protocol type.
void DefineNsl(TMainForm& f, int number, std::uint32_t weg, std::uint32_t protokoll = 0);

/// Switches on every transmission path of the record's device type and gives it what the rules
/// ask of an active path, so that the check lists nothing (see the .cpp for the list and why).
void MakeClean(TMainForm& f);

/// The language texts the expectations are built from, read from the program folder's language
/// file. Every key asked that the file lacks is remembered, so a test can name it instead of
/// comparing "**" with "**".
class Texts {
public:
    explicit Texts(const std::string& languageFile);
    std::string Get(const char* section, const char* key);
    std::string Allg(const char* key) { return Get("Allg", key); }
    /// Headings and the dialog's own finding texts.
    std::string CheckData(const char* key) { return Get("CheckData", key); }
    std::string Schnittst(const char* key) { return Get("FrameSystemSchnittSt", key); }
    std::string Page(const char* key) { return Get("PageCtrl", key); }
    /// Display name of path type number 1 ISDN ... 7 UMTS.
    std::string PathName(int wegTypNr);
    /// "%1" then "%2" (first occurrence each) replaced by the names of the device type's first
    /// and second path; "----" for a device type without a second path.
    std::string FillPathNames(std::string text, int devTyp);
    const std::set<std::string>& Missing() const { return missing_; }

private:
    rtl::TIniFile ini_;
    std::set<std::string> missing_;
};

/// The first occurrence of `placeholder` in text replaced by value; text unchanged without one.
std::string ReplaceFirst(std::string text, const std::string& placeholder, const std::string& value);
/// The first occurrence of `placeholder` removed.
std::string DeleteFirst(std::string text, const std::string& placeholder);

/// One listed finding: its heading line and its message line.
struct Finding {
    std::string heading;
    std::string message;
    bool operator==(const Finding&) const = default;
};

/// Starts the main window, creates the record of device type t through the new-customer
/// dialog (the preselected IP type and board) and leaves the page tree visible.
class RuleTableTest : public apptest::AppTest {
protected:
    /// Language entries to override before the first activation reads them ({section, key,
    /// value}); used to give texts the placeholders the rules fill.
    struct LangOverride {
        const char* section;
        const char* key;
        const char* value;
    };
    TMainForm& OpenFresh(int devTyp, const std::vector<LangOverride>& overrides = {});
    /// Runs the check as a caller does the first time: the dialog is created (owned by the main
    /// window) and its constructor checks.
    TData_Check& RunCheck(TMainForm& f);
    /// The findings list, line by line.
    static std::vector<std::string> ListedLines(const TData_Check& check);
    /// The lines the findings show as: the heading, then the message, which the list breaks
    /// at its line feeds (the virtual-line finding spans three lines).
    static std::vector<std::string> AsLines(const std::vector<Finding>& findings);
    /// Readable form of list lines for failure texts.
    static std::string Describe(const std::vector<std::string>& lines);
    Texts TextsOf(TMainForm& f);
};

} // namespace ruletable
