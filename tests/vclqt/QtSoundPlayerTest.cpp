// The sound player on a machine as the tests find it: without an audio device it says so at
// once and never waits for the backend; with one it opens, plays and closes.
#include "vcl/qt/QtSoundPlayer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

/// A short 8 kHz mono A-law WAVE file, as the program writes announcements back.
std::string WriteAlawWav(const QTemporaryDir& dir) {
    QByteArray b("RIFF");
    auto u32 = [&b](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&b](quint16 v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>(v >> 8));
    };
    const quint32 n = 800;
    u32(38 + n);
    b.append("WAVEfmt ");
    u32(18);
    u16(6);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    u16(0);
    b.append("data");
    u32(n);
    b.append(QByteArray(static_cast<int>(n), static_cast<char>(0xD5)));
    const QString path = dir.filePath("probe.wav");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    return path.toStdString();
}

TEST(QtSoundPlayerTest, AMissingFileIsToldAndLeavesThePlayerNotReady) {
    vclqt::QtSoundPlayer player(ORVELL_QTSOUND_MODULE);
    std::string why;
    EXPECT_FALSE(player.Open("/nonexistent/folder/none.wav", why));
    EXPECT_NE(why.find("file not found"), std::string::npos);
    EXPECT_EQ(player.CurrentMode(), vclqt::QtSoundPlayer::NotReady);
    // Stop and Close on a player that holds nothing do nothing.
    player.Stop();
    player.Close();
    EXPECT_EQ(player.CurrentMode(), vclqt::QtSoundPlayer::NotReady);
}

TEST(QtSoundPlayerTest, OpenAnswersAtOnceWhetherOrNotThereIsAnAudioDevice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string wav = WriteAlawWav(dir);
    vclqt::QtSoundPlayer player(ORVELL_QTSOUND_MODULE);
    std::string why;
    const bool opened = player.Open(wav, why);
    if (!vclqt::QtSoundPlayer::HasAudioOutput(ORVELL_QTSOUND_MODULE)) {
        // The headless case: told, nothing waits, nothing is held.
        EXPECT_FALSE(opened);
        EXPECT_EQ(why, "no audio device");
        EXPECT_EQ(player.CurrentMode(), vclqt::QtSoundPlayer::NotReady);
        player.Play();
        EXPECT_EQ(player.CurrentMode(), vclqt::QtSoundPlayer::NotReady);
        return;
    }
    if (!opened) {
        EXPECT_EQ(why, "no media backend");
        return;
    }
    EXPECT_EQ(player.CurrentMode(), vclqt::QtSoundPlayer::Stopped);
    player.Play();
    player.Stop();
    EXPECT_EQ(player.CurrentMode(), vclqt::QtSoundPlayer::Stopped);
    player.Close();
    EXPECT_EQ(player.CurrentMode(), vclqt::QtSoundPlayer::NotReady);
}

TEST(QtSoundPlayerTest, WithoutTheSoundModuleOpeningSaysSoAndNothingPlays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string wav = WriteAlawWav(dir);
    // A file that is no module, and a module that is not there.
    QFile notAModule(dir.filePath("liborvell_qtsound.so"));
    ASSERT_TRUE(notAModule.open(QIODevice::WriteOnly));
    notAModule.write("not a shared object");
    notAModule.close();
    for (const QString& module : {notAModule.fileName(), dir.filePath("missing.so")}) {
        vclqt::QtSoundPlayer player(module.toStdString());
        std::string why;
        EXPECT_FALSE(player.Open(wav, why));
        EXPECT_EQ(why.rfind("no media backend: ", 0), 0u) << why;
        player.Play();
        EXPECT_EQ(player.CurrentMode(), vclqt::QtSoundPlayer::NotReady);
        EXPECT_FALSE(vclqt::QtSoundPlayer::HasAudioOutput(module.toStdString()));
    }
}

} // namespace
