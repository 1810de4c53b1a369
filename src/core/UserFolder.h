#pragma once
// The default user folder: used when the registry names none, created at the first start and
// seeded from the data folder the program ships.
#include <string>

/// The folder that holds the shipped data beside the program: `programFolder` + "data/".
std::string ShippedDataFolder(const std::string& programFolder);

/// Creates `userFolder` when missing and copies each shipped file into it that it lacks
/// (the language file and the default settings file, and into its folder "Sprachen" the
/// language files the language switch offers); an existing file is never replaced.
/// False when the folder could not be created.
bool SeedUserFolder(const std::string& userFolder, const std::string& shippedFolder);

/// The shipped language file of the same program language ([Version] "Sprache") as
/// `languageFile`, looked for in `shippedFolder`; "" when none is shipped or `languageFile`
/// names no language. A start refreshes the user's language file from it, so that a language
/// chosen with the language switch survives the next start.
std::string ShippedLanguageFileLike(const std::string& languageFile, const std::string& shippedFolder);

/// The path with every '/' turned into '\\', the form the program builds its paths in.
std::string ToProgramPath(const std::string& path);
