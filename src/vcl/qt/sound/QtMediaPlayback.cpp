// The sound module: one sound file on QMediaPlayer and QAudioOutput.
#include "vcl/qt/QtSoundPlayer.h"
#include "vcl/qt/sound/SoundModule.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace {

bool HasAudioOutput() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

// Between a successful Open and Close both player_ and output_ are set. A non-empty error_ marks
// the sound as failed: Play then does nothing and Mode reports NotReady until the next Open clears
// it.
class QtMediaPlayback : public vclqt::sound::Playback {
public:
    ~QtMediaPlayback() override { Close(); }

    bool Open(const std::string& path, std::string& why) override {
        Close();
        error_.clear();
        if (!HasAudioOutput()) {
            why = "no audio device";
            return false;
        }
        auto player = std::make_unique<QMediaPlayer>();
        if (!player->isAvailable()) {
            why = "no media backend";
            return false;
        }
        output_ = std::make_unique<QAudioOutput>(QMediaDevices::defaultAudioOutput());
        player->setAudioOutput(output_.get());
        // An error raised while setSource runs finds player_ still null, hence the test before
        // stop.
        QObject::connect(player.get(), &QMediaPlayer::errorOccurred, player.get(),
                         [this](QMediaPlayer::Error, const QString& text) {
                             // The fallback text keeps error_ non-empty, as Play and Mode read an
                             // empty one as no failure.
                             error_ = text.isEmpty() ? std::string("playback failed") : text.toStdString();
                             if (player_) player_->stop();
                             if (onError_) onError_(error_);
                         });
        // A relative path is resolved against the current folder, as the URL needs a full one.
        player->setSource(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
        player_ = std::move(player);
        return true;
    }

    void Play() override {
        if (player_ && error_.empty()) player_->play();
    }

    void Stop() override {
        if (player_) player_->stop();
    }

    void Close() override {
        if (player_) {
            // Disconnected first, so that stopping and clearing the source cannot call onError_
            // any more.
            player_->disconnect();
            player_->stop();
            player_->setSource(QUrl());
        }
        // The player holds a plain pointer to the output, so it goes first.
        player_.reset();
        output_.reset();
    }

    int Mode() const override {
        using Player = vclqt::QtSoundPlayer;
        if (!player_ || !error_.empty()) return Player::NotReady;
        switch (player_->playbackState()) {
        case QMediaPlayer::PlayingState:
            return Player::Playing;
        case QMediaPlayer::PausedState:
            return Player::Paused;
        // A sound that has played to its end comes here too.
        default:
            return Player::Stopped;
        }
    }

    void SetOnError(std::function<void(const std::string&)> onError) override {
        onError_ = std::move(onError);
    }

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    std::string error_;
    // Kept through Close and Open, so one SetOnError call serves later files as well.
    std::function<void(const std::string&)> onError_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) vclqt::sound::Playback* orvell_sound_create() {
    return new QtMediaPlayback;
}

extern "C" __attribute__((visibility("default"))) bool orvell_sound_has_output() {
    return HasAudioOutput();
}
