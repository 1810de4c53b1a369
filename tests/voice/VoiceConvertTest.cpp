// The conversion routine between the announcement folder's WAV and .pcm files: settings,
// callers, messages, and what is left on disk when a conversion fails.
#include "voice/VoiceConvert.h"
#include "VoiceKit.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/MainTextKeys.h"
#include "core/ProgramContext.h"
#include "rtl/Files.h"
#include "support/ScriptedDialogs.h"
#include "voice/G711.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace voice_tests {
namespace {

using testing_support::ScriptedDialogs;

class VoiceConvert : public ::testing::Test {
protected:
    VoiceConvert() {
        std::filesystem::create_directories(tmp.Path() + "Ansagen");
        // The log too lies in the test folder.
        ctx.UserPath = tmp.Path();
        ctx.BasePath = tmp.Path() + "Prog";
        ctx.AnsagePath = tmp.Path() + "Ansagen\\";
        ctx.ProgramTitle = "Orvell";
        SetText("MsgKonvertError", "Cannot convert %1: ");
        SetText("MsgPcmDateiOK", "Converted.");
        const std::string language =
            "[Allg]\r\nMsgDateiError=File error\r\n[Ansage]\r\nStatus0=No sound in %1.\r\n"
            "Status2=Form not accepted: PCM at %2, companded at %3.\r\nStatus7=No recording %1.\r\n"
            "WriteStatus2=Only 8000 or 9600 Hz.\r\nOr=or\r\nAnyRate=any rate\r\n";
        tmp.Write("Prog.txt", Bytes(language.begin(), language.end()));
    }
    ~VoiceConvert() override { ctx.Log.CloseLogFiles(); }

    void SetText(const char* key, const std::string& text) {
        for (int i = 0; i < 155; ++i)
            if (std::string(mainform_keys::kMsgAllg[i]) == key) ctx.MsgAllg[i] = text;
    }
    void Settings(const std::string& text) { tmp.Write("Prog.ini", Bytes(text.begin(), text.end())); }
    std::string Wav(const std::string& name, const Bytes& file) {
        return tmp.Write("Ansagen/" + name + ".wav", file);
    }
    Bytes Pcm(const std::string& name) { return tmp.Read("Ansagen/" + name + ".pcm"); }
    bool Convert(const std::string& name, int toWav, int pstn, int caller) {
        return voice::ConvertVoiceFile(doc, ctx, name, toWav, pstn, caller);
    }

    TempFolder tmp;
    TCfgDocument doc;
    TProgramContext ctx;
};

std::vector<std::int16_t> Tone(std::size_t n) {
    std::vector<std::int16_t> s(n);
    for (std::size_t k = 0; k < n; ++k)
        s[k] = static_cast<std::int16_t>((k * 997) % 20000 - 10000);
    return s;
}

TEST_F(VoiceConvert, WritesThePcmFileOfTheConfiguredForm) {
    const std::vector<std::int16_t> s = Tone(800);
    Wav("Hallo", Riff(PcmWave(s, 8000)));
    ScriptedDialogs boxes;
    EXPECT_TRUE(Convert("Hallo", 0, 0, voice::kForImage));
    Bytes alaw;
    for (const auto v : s)
        alaw.push_back(voice::ALawEncode(v));
    EXPECT_EQ(Pcm("Hallo"), alaw);
    // [ISDN] µLaw=1 switches the companding; the key is read whatever its letter case (the
    // settings file is in code page 1252).
    Settings("[ISDN]\r\n\xB5LAW=1\r\n");
    EXPECT_TRUE(Convert("Hallo", 0, 0, voice::kForSending));
    Bytes ulaw;
    for (const auto v : s)
        ulaw.push_back(voice::ULawEncode(v));
    EXPECT_EQ(Pcm("Hallo"), ulaw);
}

TEST_F(VoiceConvert, RefusedFileShowsTheStatusAndKeepsTheOldPcm) {
    Wav("Fast", Riff(PcmWave(Tone(1600), 16000)));
    tmp.Write("Ansagen/Fast.pcm", {1, 2, 3});
    {
        // Quality 2 has no filter for 16,000 Hz; the PSTN form's quality 1 has no such limit.
        ScriptedDialogs boxes;
        // Why, in words: the rates the settings' quality takes, and what the file has.
        boxes.ExpectBox("Cannot convert Fast: Form not accepted: PCM at 8000, 11025, 22050 or 44100 Hz, "
                        "companded at 8000 Hz. (format 1, 1 channels, 16000 Hz");
        EXPECT_FALSE(Convert("Fast", 0, 0, voice::kForImage));
        boxes.ExpectBox("Cannot convert Nie: No recording " + rtl::ToFsPath(tmp.Path() + "Ansagen\\Nie.wav"));
        EXPECT_FALSE(Convert("Nie", 0, 0, voice::kForImage));
        boxes.ExpectBox("Converted.");
        EXPECT_TRUE(Convert(tmp.Path() + "Ansagen/Fast.wav", 0, 1, voice::kForMenu));
    }
    EXPECT_EQ(Pcm("Fast"), (Bytes{1, 2, 3}));
    // Before sending only a time-out is shown; a page's test writes nothing.
    ScriptedDialogs quiet;
    EXPECT_FALSE(Convert("Fast", 0, 0, voice::kForSending));
    Settings("[ISDN]\r\nQual=1\r\n");
    EXPECT_TRUE(Convert("Fast", 0, 0, voice::kForPage));
    EXPECT_EQ(Pcm("Fast"), (Bytes{1, 2, 3}));
}

TEST_F(VoiceConvert, EmptyAnnouncementAndBadSettingsFail) {
    Wav("Leer", Riff(PcmWave({}, 8000)));
    ScriptedDialogs boxes;
    boxes.ExpectBox("Cannot convert Leer: No sound in ");
    EXPECT_FALSE(Convert("Leer", 0, 0, voice::kForImage));
    EXPECT_FALSE(std::filesystem::exists(tmp.Path() + "Ansagen/Leer.pcm"));
    Wav("Gut", Riff(PcmWave(Tone(10), 8000)));
    Settings("[ISDN]\r\nQual=zwei\r\n");
    boxes.ExpectBox("Qual=zwei");
    EXPECT_FALSE(Convert("Gut", 0, 0, voice::kForImage));
    Settings("[ISDN]\r\nFreq=-8000\r\n");
    boxes.ExpectBox("Freq=-8000");
    EXPECT_FALSE(Convert("Gut", 0, 0, voice::kForPage));
    // A quality out of range acts as the best one.
    Settings("[ISDN]\r\nQual=-1\r\n");
    voice::VoiceSettings s;
    std::string error;
    ASSERT_TRUE(voice::ReadVoiceSettings(ctx, 0, s, error));
    EXPECT_EQ(s.quality, 4);
    ASSERT_TRUE(voice::ReadVoiceSettings(ctx, 1, s, error));
    EXPECT_EQ(s.rate, 9600u);
    EXPECT_TRUE(s.ulaw);
    EXPECT_EQ(s.quality, 1);
}

TEST_F(VoiceConvert, NameThatIsNoPlainFileNameIsRefused) {
    Wav("x", Riff(PcmWave(Tone(10), 8000)));
    ScriptedDialogs boxes;
    boxes.ExpectBox("Cannot convert ../Ansagen/x");
    EXPECT_FALSE(Convert("../Ansagen/x", 0, 0, voice::kForImage));
}

TEST_F(VoiceConvert, ReadOnlyConfigurationConvertsNothing) {
    doc.CfgKunde.ViewOnly = 1;
    ScriptedDialogs boxes;
    EXPECT_TRUE(Convert("Fehlt", 0, 0, voice::kForImage));
    EXPECT_TRUE(Convert("Fehlt", 1, 0, voice::kForImage));
    EXPECT_FALSE(std::filesystem::exists(tmp.Path() + "Ansagen/Fehlt.wav"));
}

TEST_F(VoiceConvert, ReceivedPcmBecomesAWavFileOfItsForm) {
    tmp.Write("Ansagen/Rx.pcm", {1, 2, 3, 4, 5, 6, 7});
    ScriptedDialogs boxes;
    EXPECT_TRUE(Convert("Rx", 1, 0, voice::kForImage));
    const Bytes wav = tmp.Read("Ansagen/Rx.wav");
    ASSERT_EQ(wav.size(), 54u);
    EXPECT_EQ(wav[20], 6); // A-law, as ISDN is configured
    EXPECT_EQ(wav[24] | wav[25] << 8, 8000);
    Settings("[PSTN]\r\nFreq=8001\r\n");
    boxes.ExpectBox("Cannot convert Rx: Only 8000 or 9600 Hz.");
    EXPECT_FALSE(Convert("Rx", 1, 1, voice::kForImage));
    EXPECT_EQ(tmp.Read("Ansagen/Rx.wav"), wav);
    boxes.ExpectBox("File error");
    EXPECT_FALSE(Convert("Nichts", 1, 0, voice::kForImage));
}

TEST_F(VoiceConvert, InstalledConverterServesTheContext) {
    Wav("Ctx", Riff(PcmWave(Tone(20), 8000)));
    voice::InstallVoiceConverter(doc, ctx);
    ASSERT_TRUE(ctx.VoiceFileConverter);
    ScriptedDialogs boxes;
    EXPECT_TRUE(ctx.VoiceFileConverter("Ctx", 0, 0, voice::kForImage));
    EXPECT_EQ(Pcm("Ctx").size(), 20u);
}

// A save builds the announcement directory through the installed converter: an announcement
// is converted again only when its recording (by content) or the settings changed since, its
// .pcm file written again only when it changed or is gone; what the directory gives the image
// stays the same.
TEST_F(VoiceConvert, SaveConvertsOnlyTheAnnouncementsThatChanged) {
    doc.CfgKunde.UseVoice = 1;
    std::strcpy(doc.CfgData.AnsageName[0].Name, "Tor");
    const std::string wavPath = Wav("Tor", Riff(PcmWave(Tone(900), 8000)));
    const std::string pcmPath = tmp.Path() + "Ansagen/Tor.pcm";
    voice::InstallVoiceConverter(doc, ctx);
    Global_Fkt g(doc, ctx);
    ScriptedDialogs boxes;
    // The file itself (rename gives a new one each write), so that "not written" is visible.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(pcmPath.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto encoded = [](const std::vector<std::int16_t>& s, bool ulaw) {
        Bytes b;
        for (const auto v : s)
            b.push_back(ulaw ? voice::ULawEncode(v) : voice::ALawEncode(v));
        return b;
    };
    ASSERT_TRUE(g.BuildAnsageDir(0));
    const auto first = std::make_unique<TAnsageDir>(doc.AnsageDir);
    const auto written = inode();
    const Bytes converted = Pcm("Tor");
    ASSERT_TRUE(g.BuildAnsageDir(0));
    EXPECT_EQ(inode(), written);
    EXPECT_EQ(std::memcmp(first.get(), &doc.AnsageDir, sizeof doc.AnsageDir), 0);
    // The program deletes the .pcm work files after a save; the next one writes them again.
    g.DeletePcmFiles();
    ASSERT_TRUE(g.BuildAnsageDir(0));
    EXPECT_EQ(Pcm("Tor"), converted);
    EXPECT_EQ(std::memcmp(first.get(), &doc.AnsageDir, sizeof doc.AnsageDir), 0);

    std::vector<std::int16_t> other = Tone(900);
    for (auto& v : other)
        v = static_cast<std::int16_t>(-v);
    struct Change {
        const char* what;
        std::function<void()> make;
        Bytes expected;
    };
    const Change changes[] = {
        {"a recording of the same length and time",
         [&] {
             const auto time = std::filesystem::last_write_time(wavPath);
             Wav("Tor", Riff(PcmWave(other, 8000)));
             std::filesystem::last_write_time(wavPath, time);
         },
         encoded(other, false)},
        {"the settings' companding", [&] { Settings("[ISDN]\r\n\xB5Law=1\r\n"); }, encoded(other, true)},
        {"a .pcm file overwritten", [&] { tmp.Write("Ansagen/Tor.pcm", Bytes(900, 0x55)); }, encoded(other, true)},
        {"a .pcm file removed", [&] { std::filesystem::remove(pcmPath); }, encoded(other, true)},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        const auto before = inode();
        ASSERT_TRUE(g.BuildAnsageDir(0));
        EXPECT_NE(inode(), before);
        EXPECT_EQ(Pcm("Tor"), c.expected);
    }
    // A refused recording is never taken for the one converted before.
    Wav("Tor", Riff(PcmWave({}, 8000)));
    boxes.ExpectBox("Cannot convert Tor: No sound in ");
    EXPECT_FALSE(g.BuildAnsageDir(0));
}

} // namespace
} // namespace voice_tests
