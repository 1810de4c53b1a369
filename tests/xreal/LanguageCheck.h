#pragma once
// Looks at a shown window as a translator does: every word it shows comes from the language
// file. A word the file does not hold is a text the program wrote itself, which a user of
// another language reads untranslated.
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace xreal {

/// A language file a run of the windows is looked at in: the English one, and the German one,
/// whose texts are longer.
struct ShippedLanguage {
    const char* name;
    const char* file;
};
/// Names the language in a parameterised test's output.
void PrintTo(const ShippedLanguage& language, std::ostream* out);
inline constexpr ShippedLanguage kEnglish{"English", "OrvellExtHlpDsk.txt"};
inline constexpr ShippedLanguage kGerman{"German", "OrvellExtHlpDsk_German.txt"};

/// The words of the language file's texts (its values, not its keys), read as the program
/// reads the file (code page 1252).
std::set<std::string> LanguageWords(const std::string& file);

/// The words of the language file the program starts with (the English one).
const std::set<std::string>& ShippedWords();

/// The words of a text: runs of two or more letters.
std::vector<std::string> WordsOf(const std::string& text);

/// The texts the window shows (its title, captions, group titles, tabs, the items of its
/// lists, trees, menus and drop-downs, the texts of its fields) that hold a word `words`
/// lacks, one line each ("LabelName: \"Kunden\" in \"Kunden (*.ISDN)\""). Asked on the UI
/// thread.
std::vector<std::string> ForeignTexts(const QWidget& window, const std::set<std::string>& words);

/// The same for a list of texts shown elsewhere (a file dialog's filters).
std::vector<std::string> ForeignWords(const std::vector<std::string>& texts, const std::set<std::string>& words,
                                      const std::string& where);

} // namespace xreal
