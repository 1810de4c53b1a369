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

/// The file a start refreshes `languageFile` from, given the shipped copy `copy`: `copy`
/// itself when the language file is missing or of the same program language ([Version]
/// "Sprache"), else the file of that language shipped beside `copy`, so that a language chosen
/// with the language switch survives the next start; "" (keep the file) when none is shipped
/// or the language file names no language.
std::string LanguageRefreshSource(const std::string& languageFile, const std::string& copy);

/// The path with every '/' turned into '\\', the form the program builds its paths in.
std::string ToProgramPath(const std::string& path);
