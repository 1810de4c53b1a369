#pragma once
// The round trip of the image: a record whose fields carry values apart from their defaults
// is written, read back and compared byte for byte with what was written.
//
// Each block group fills the fields its blocks carry in a Fill function of its own, called
// from FillNonDefault, and lists what the format cannot carry in KnownLosses.
#include "cfgimage/ImageDocFixture.h"

#include <cstddef>
#include <string>
#include <vector>

namespace imagert {

/// A byte range of the record that a round trip does not keep, with the reason.
struct Loss {
    const char* block; ///< "CfgData" or "CfgKunde"
    std::size_t at;
    std::size_t len;
    const char* why;
};

/// Fields of the common block (header texts, device words, passwords, general settings).
void FillCommon(TCfgDocument& f);
/// Destinations of every channel (NSL, SMS, voice, e-mail, accounts, central server, PPP).
void FillZiele(TCfgDocument& f);
/// Virtual lines, system messages, routine calls and fault calls (ImageLinesFileTest.cpp).
void FillLists(TCfgDocument& f);
/// Path, IP, network, system and message-format fields of the device type's paths.
void FillPaths(TCfgDocument& f, int devTyp);
/// Fitted modules with their lines: a JIV, a JEZ measuring module, the ESPA interface and a
/// GMA3216 and a GMA2465 panel interface (ImageModulesFill.cpp).
void FillModules(TCfgDocument& f);
/// Function fkt and the fields that function carries, set apart from their defaults (the
/// image keeps only those of the port's own function).
void FillPortFunction(TCfgPort& p, std::uint32_t fkt);
/// Module ports of every function that has a record of its own (ImageModulesFill.cpp).
void FillPorts(TCfgDocument& f);
/// Every group's fields; devTyp chooses the paths.
void FillNonDefault(TCfgDocument& f, int devTyp);
/// What no image carries back as it was.
std::vector<Loss> KnownLosses();

/// "CfgData.Area+offset: was x, now y" for the first differing bytes outside the losses; ""
/// when the blocks are equal there.
std::string DiffData(const TCfgData& expected, const TCfgData& actual, const std::vector<Loss>& losses);
std::string DiffKunde(const TCfgKunde& expected, const TCfgKunde& actual, const std::vector<Loss>& losses);

/// A document and a context with their user folder, writing and reading images.
class ImageTest : public imagetest::DocTest {
protected:
    void SetUp() override;
    /// A record of device type t as the reader leaves it after reading the image of an empty
    /// record: every default the reader sets, nothing else.
    void FreshRecord(int devTyp);
    /// WriteCfgImage of the document, its message shown as the caller shows it.
    bool WriteImage(const std::string& name);
    /// ReadCfgFile(name, 0) on a new image object, its message shown as the caller shows it.
    int ReadImage(const std::string& name);
    std::string Path(const std::string& name) const { return tmp / name; }
    TCfgDocument* f = &doc;
};

} // namespace imagert
