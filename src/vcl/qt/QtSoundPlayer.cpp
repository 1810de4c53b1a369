// The sound player on QMediaPlayer and QAudioOutput.
#include "vcl/qt/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace vclqt {

struct QtSoundPlayer::Impl {
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
};

QtSoundPlayer::QtSoundPlayer() : impl_(std::make_unique<Impl>()) {}

QtSoundPlayer::~QtSoundPlayer() {
    Close();
}

bool QtSoundPlayer::HasAudioOutput() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool QtSoundPlayer::Open(const std::string& path, std::string& why) {
    Close();
    error_.clear();
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.isFile()) {
        why = "file not found: " + path;
        return false;
    }
    if (!HasAudioOutput()) {
        why = "no audio device";
        return false;
    }
    auto player = std::make_unique<QMediaPlayer>();
    if (!player->isAvailable()) {
        why = "no media backend";
        return false;
    }
    impl_->output = std::make_unique<QAudioOutput>(QMediaDevices::defaultAudioOutput());
    player->setAudioOutput(impl_->output.get());
    QObject::connect(player.get(), &QMediaPlayer::errorOccurred, player.get(),
                     [this](QMediaPlayer::Error, const QString& text) {
                         error_ = text.isEmpty() ? std::string("playback failed") : text.toStdString();
                         if (impl_->player) impl_->player->stop();
                         if (OnError) OnError(error_);
                     });
    player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    impl_->player = std::move(player);
    return true;
}

void QtSoundPlayer::Play() {
    if (impl_->player && error_.empty()) impl_->player->play();
}

void QtSoundPlayer::Stop() {
    if (impl_->player) impl_->player->stop();
}

void QtSoundPlayer::Close() {
    if (impl_->player) {
        impl_->player->disconnect();
        impl_->player->stop();
        impl_->player->setSource(QUrl());
    }
    impl_->player.reset();
    impl_->output.reset();
}

int QtSoundPlayer::CurrentMode() const {
    if (!impl_->player || !error_.empty()) return NotReady;
    switch (impl_->player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return Playing;
    case QMediaPlayer::PausedState:
        return Paused;
    default:
        return Stopped;
    }
}

} // namespace vclqt
