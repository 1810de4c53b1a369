// The sound player: the file checks here, the media stack in the sound module, loaded on first
// use and kept for the rest of the process (Qt Multimedia is not made to be unloaded).
#include "vcl/qt/QtSoundPlayer.h"
#include "vcl/qt/sound/SoundModule.h"

#include "rtl/Files.h"
#include "rtl/Process.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace vclqt {

namespace {

// Either both entry points are set or both are null with the reason in error, so testing one of
// them is enough.
struct Module {
    sound::CreateFn create = nullptr;
    sound::HasOutputFn hasOutput = nullptr;
    std::string error;
};

std::string ModuleFile(const std::string& modulePath) {
    if (!modulePath.empty()) return modulePath;
    return rtl::IncludeTrailingPathDelimiter(rtl::ProgramFolder()) + sound::kModuleFileName;
}

/// The module of that file, loaded once; its entry points are null when it did not load.
const Module& LoadModule(const std::string& modulePath) {
    static std::mutex mutex;
    // Keyed by the resolved file name. Map nodes stay where they are as others are added, so the
    // references handed out remain valid.
    static std::map<std::string, Module> modules;
    const std::string file = ModuleFile(modulePath);
    // Held through the load as well: a second caller waits and then sees a finished entry, never
    // one half filled.
    std::lock_guard lock(mutex);
    // The entry is made before the load is tried, so a failure is remembered too: later calls for
    // that file get the same error back and do not try again.
    auto [it, fresh] = modules.try_emplace(file);
    if (!fresh) return it->second;
    Module& m = it->second;
    // RTLD_NOW resolves the module's functions here, so one that is missing fails the load with a
    // message instead of ending the program at a later call.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        m.error = why != nullptr ? why : file;
        return m;
    }
    m.create = reinterpret_cast<sound::CreateFn>(::dlsym(handle, sound::kCreateSymbol));
    m.hasOutput = reinterpret_cast<sound::HasOutputFn>(::dlsym(handle, sound::kHasOutputSymbol));
    if (m.create == nullptr || m.hasOutput == nullptr) {
        m.create = nullptr;
        m.hasOutput = nullptr;
        m.error = file + ": not a sound module";
    }
    return m;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

QtSoundPlayer::QtSoundPlayer(std::string modulePath) : modulePath_(std::move(modulePath)) {}

QtSoundPlayer::~QtSoundPlayer() {
    Close();
}

bool QtSoundPlayer::HasAudioOutput(const std::string& modulePath) {
    const Module& m = LoadModule(modulePath);
    return m.hasOutput != nullptr && m.hasOutput();
}

bool QtSoundPlayer::Open(const std::string& path, std::string& why) {
    // The old sound is released first, so it is gone even when the new file cannot be opened.
    Close();
    error_.clear();
    if (!IsFile(path)) {
        why = "file not found: " + path;
        return false;
    }
    // The playback object is made at the first successful load and reused by later calls, so its
    // error handler is set only once.
    if (!playback_) {
        const Module& m = LoadModule(modulePath_);
        if (m.create == nullptr) {
            why = "no media backend: " + m.error;
            return false;
        }
        playback_.reset(m.create());
        playback_->SetOnError([this](const std::string& text) {
            // Stored before the call, so LastError already agrees inside the handler. OnError is
            // looked up at each error and may be set or replaced after Open.
            error_ = text;
            if (OnError) OnError(error_);
        });
    }
    return playback_->Open(path, why);
}

void QtSoundPlayer::Play() {
    if (playback_) playback_->Play();
}

void QtSoundPlayer::Stop() {
    if (playback_) playback_->Stop();
}

void QtSoundPlayer::Close() {
    if (playback_) playback_->Close();
}

int QtSoundPlayer::CurrentMode() const {
    // NotReady until a first Open has made the playback; from then on the playback's own mode
    // counts.
    return playback_ ? playback_->Mode() : NotReady;
}

} // namespace vclqt
