// The central-server link (link type 5): every write of the engine goes out as a server
// message, the server's messages are collected byte by byte, deciphered and handled, and the
// device traffic they carry goes to the frame decoder. Registration: the program's start
// message draws the sequence step and hands the server the built-in key; the server answers
// with its challenge, the program with the registration answer, the server confirms with an
// idle message and keeps the session alive with further ones.
//
// Keys, the registration answer, the challenge and the device's login never appear in a trace:
// the dumps mask them.
#include "crypto/KeyGenerator.h"
#include "crypto/Kzvaesfkt.h"
#include "crypto/SecretSettings.h"
#include "crypto/SecureWipe.h"
#include "link/Cfgdatenfkt.h"
#include "link/Formtcpport.h"
#include "link/RegistAnswer.h"
#include "link/ServerMessage.h"
#include "rtl/ByteCursor.h"
#include "rtl/Timer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace srv = devlink::server;

namespace {

// The secret bytes of a message's payload, by its direction and type: the start message carries
// the built-in key, the registration its answer, the server's challenge message the challenge.
struct SecretSpan {
    std::size_t from = 0;
    std::size_t to = 0;
};
// The offsets count from the start of the payload and `to` is exclusive. Types without a secret
// give {0, 0}, for which the loop in BodyMask marks nothing.
SecretSpan SecretPart(bool toServer, std::uint8_t type) {
    if (toServer && (type == srv::KZVB_KT_MODI || type == srv::KZVB_KT_REGIST))
        return {0, srv::kRegistAnswerLen};
    if (!toServer && type == srv::KZVB_TK_MPASS)
        return {srv::kChallengeAt, srv::kChallengeAt + srv::kChallengeLen};
    return {};
}

bool IsDataType(bool toServer, std::uint8_t type) {
    return type == (toServer ? srv::KZVB_KT_DATA : srv::KZVB_TK_DATA);
}

// One flag per byte of a plain body (sequence number on): the secret part of its payload, and
// device traffic as the device stream's masker tells (it follows the stream over the messages).
// Untraced, the masker only follows the device traffic and no flag is made.
std::vector<bool> BodyMask(std::span<const std::uint8_t> body, bool toServer, devlink::SecretMasker& stream,
                           bool traced) {
    // Too short to hold a type and a length, so neither is read; traced, such a body still gets
    // one clear flag per byte.
    if (body.size() < srv::kBodyHeadLen) return std::vector<bool>(traced ? body.size() : 0, false);
    const std::uint8_t type = body[5];
    // The declared length is cut to the bytes that are there, so subspan cannot run past the body:
    // a message that declares 50 payload bytes but brings 10 is handled with 10.
    const std::size_t payloadLen =
        std::min<std::size_t>(bytes::TByteCursor(body).U16BEAt(6), body.size() - srv::kBodyHeadLen);
    const std::span<const std::uint8_t> payload = body.subspan(srv::kBodyHeadLen, payloadLen);
    if (!traced) {
        // The masker must see this traffic even untraced: were it skipped, the masker would have
        // lost its place in the device stream by the time tracing is switched on.
        if (IsDataType(toServer, type)) stream.Follow(payload);
        return {};
    }
    std::vector<bool> mask(body.size(), false);
    if (IsDataType(toServer, type)) {
        const std::vector<bool> inner = stream.Mask(payload);
        std::copy(inner.begin(), inner.end(), mask.begin() + srv::kBodyHeadLen);
        return mask;
    }
    const SecretSpan secret = SecretPart(toServer, type);
    // The span's offsets are fixed by type, so a short payload has to end the loop early or it
    // would index past the mask.
    for (std::size_t i = secret.from; i < secret.to && i < payloadLen; ++i)
        mask[srv::kBodyHeadLen + i] = true;
    return mask;
}

// Puts the message head, which is left unmasked, in front of the body's flags, so that they line
// up with the bytes of an unenciphered message on the wire.
std::vector<bool> WithHead(const std::vector<bool>& bodyMask) {
    std::vector<bool> mask(srv::kHeadLen, false);
    mask.insert(mask.end(), bodyMask.begin(), bodyMask.end());
    return mask;
}

// HexToKey depends on this check: it reads exactly the characters 0 to 31 and turns any other
// character into a wrong digit without noticing.
bool HexDigits(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// 32 hexadecimal digits as 16 bytes, first digit high.
void HexToKey(const std::string& text, std::uint8_t (&key)[16]) {
    auto nibble = [](char c) {
        return static_cast<std::uint8_t>(std::isdigit(static_cast<unsigned char>(c))
                                             ? c - '0'
                                             : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    };
    // For the digits "3f" the nibbles are 3 and 'f' - 'a' + 10 = 15, which gives 3 << 4 | 15 =
    // 0x3F.
    for (int i = 0; i < 16; ++i)
        key[i] = static_cast<std::uint8_t>(nibble(text[2 * i]) << 4 | nibble(text[2 * i + 1]));
}

// The modes in which bytes that the frame decoder refuses are shown as terminal output; in the
// others ServerDeviceData drops them.
bool TerminalMode(std::uint32_t mode) {
    return mode == Cfg_Daten_Fkt::TERMINAL || mode == Cfg_Daten_Fkt::HELPDESK ||
           mode == Cfg_Daten_Fkt::HISTORY_AUSGABE;
}

} // namespace

// Sets up the cipher and the reader together, because the reader is given a bare pointer to the
// cipher and must not outlive it. An empty ModuleKey means an unenciphered link and is no error. A
// malformed key leaves ServerCipher null and its text in serverKeyProblem_, which ServerSend
// checks before it sends anything.
bool Cfg_Daten_Fkt::InitServerCipher() {
    ServerCipher.reset();
    serverKeyProblem_.clear();
    if (!ModuleKey.empty()) {
        if (!HexDigits(ModuleKey)) {
            // Only the key's length is named: a key that is nearly right is still a secret.
            serverKeyProblem_ = host_.Text(devlink::kTextSection, "MsgKZVModulKeyError") + " (" +
                                std::to_string(ModuleKey.size()) + ")";
            host_.WriteLog("KZV Modulschlüssel fehlerhaft, Länge:" + std::to_string(ModuleKey.size()));
        } else {
            std::uint8_t key[16];
            HexToKey(ModuleKey, key);
            ServerCipher = std::make_unique<crypto::KZVAES_Fkt>(
                [this](const std::string& line) { host_.WriteLog(line); });
            ServerCipher->SetKey(key);
            crypto::SecureWipe(key, sizeof key);
        }
    }
    // Made after a key problem too, so serverRx_ is set from here on and the callers that test it
    // do not run the setup again.
    serverRx_ = std::make_unique<srv::ServerFrameReader>(ServerCipher.get());
    return serverKeyProblem_.empty();
}

// Starts a session from the beginning. The host's state must already be 1, since ServerSend picks
// the message by that state and only then sends the start message. With SeqNo and SeqStep both
// zero, that message carries the number 0. Clearing serverFailed_ lets ServerReceiveByte take
// bytes again.
void Cfg_Daten_Fkt::ServerStart() {
    if (serverRx_) serverRx_->Reset();
    serverFailed_ = false;
    serverRxMasker_.Reset();
    SeqStep = 0;
    SeqNo = 0;
    ServerSend(0);
}

// Clears what belongs to the talk with one device. The sequence numbers, the cipher and the reader
// are left alone, because the registration with the server goes on and the next device uses the
// same session.
void Cfg_Daten_Fkt::ResetDeviceSession() {
    decoder_.Reset();
    RetryCount = kRetries;
    FwBlockMore = 0;
    FwRemaining = 1;
    AnswerPending = 0;
    KeepAliveState = 0;
    ProtokollDone = 0;
    BlockProto750 = 0;
    UserAbort = 0;
    IsCallback = 0;
    RemoteBlockMode = 0;
    // The next device's stop is never taken as the end of the image the last one sent.
    imageComplete_ = false;
}

std::size_t Cfg_Daten_Fkt::ServerRxIndex() const {
    return serverRx_ ? serverRx_->Collected() : 0;
}

std::size_t Cfg_Daten_Fkt::ServerFrameLen() const {
    return serverRx_ ? serverRx_->DeclaredLength() : 0;
}

// The flag is set before ErrorExit so that anything run from there already finds the link failed.
// From then on ServerReceiveByte refuses bytes until ServerStart clears the flag.
void Cfg_Daten_Fkt::ServerFault(const std::string& text) {
    serverFailed_ = true;
    host_.WriteLog("KZV Abbruch: " + text);
    ErrorExit(text);
}

// ---- Sending --------------------------------------------------------------------------------

void Cfg_Daten_Fkt::ServerWrite(std::uint8_t type, std::span<const std::uint8_t> payload) {
    // The number moves on before the message is built, so consecutive messages differ by exactly
    // SeqStep. Each message must therefore go through here once, or the count drifts from the one
    // sent.
    SeqNo += SeqStep;
    std::array<std::uint8_t, srv::kFrameSize> wire{};
    std::array<std::uint8_t, srv::kMaxCipherBody> body{};
    // The plain body gets an array of its own, since the mask and the trace below need readable
    // bytes while `wire` carries cipher text when there is a cipher.
    const std::size_t n = srv::BuildServerMessage(SeqNo, type, payload, ServerCipher.get(), wire, body);
    ServerBodyLen = static_cast<std::uint32_t>(srv::kBodyHeadLen + payload.size());
    const std::span<const std::uint8_t> plain(body.data(), ServerBodyLen);
    const int level = host_.TraceLevel();
    // Called at every trace level, because it also moves txMasker_ along the device stream; the
    // last argument only decides whether flags are made.
    const std::vector<bool> bodyMask = BodyMask(plain, true, txMasker_, level == 9 || HexTraced(level));
    if (ServerCipher) {
        if (level == 9) {
            host_.WriteLog("Sende Daten unverschlüsselt");
            for (const std::string& line : devlink::HexDumpLines(plain, bodyMask, "KZV_UnVers "))
                host_.WriteLog(line);
            host_.WriteLog("Sende Daten verschlüsselt");
            for (const std::string& line : devlink::HexDumpLines(
                     std::span<const std::uint8_t>(wire.data() + srv::kHeadLen, n - srv::kHeadLen),
                     std::vector<bool>(n - srv::kHeadLen, false), "KZV_Verschl "))
                host_.WriteLog(line);
        }
    }
    // What the hex trace of the write masks; cipher text tells nothing.
    if (!HexTraced(level))
        serverTxMask_.clear();
    else if (ServerCipher)
        serverTxMask_.assign(n, false);
    else
        serverTxMask_ = WithHead(bodyMask);
    // Wiped only now, after the trace and the mask have been made from it; `plain` refers to this
    // array and must not be read below.
    crypto::SecureWipe(body.data(), body.size());
    RetryCount = kRetries;
    // serverTxMask_ has to be set by this point, as it describes exactly the n bytes of this
    // write.
    WriteBytes(wire.data(), n);
    crypto::SecureWipe(wire.data(), wire.size());
}

void Cfg_Daten_Fkt::ServerSendData(std::span<const std::uint8_t> data) {
    host_.WriteLog("--> KZVB_KT_DATA Size:" + std::to_string(data.size()));
    const std::size_t kept = std::min(data.size(), KeptFrame.size());
    std::copy_n(data.begin(), kept, KeptFrame.begin());
    KeptLen = static_cast<std::uint32_t>(kept);
    // A frame longer than one message goes on in the next: the device reads a byte stream.
    std::size_t at = 0;
    // The loop tests at its end so that empty data still sends one message with an empty payload.
    // Data of two and a half times kMaxPayload goes out as two full messages and one half-filled
    // one.
    do {
        const std::size_t n = std::min(data.size() - at, srv::kMaxPayload);
        ServerWrite(srv::KZVB_KT_DATA, data.subspan(at, n));
        at += n;
    } while (at < data.size());
}

// Brings the bytes into FrameBuf, because in state 3 ServerSend takes its data from there. The
// source may lie inside FrameBuf itself, hence memmove. Anything beyond the buffer's size is cut
// off, so longer data has to come through ServerForward.
void Cfg_Daten_Fkt::ServerSendRaw(const std::uint8_t* p, std::size_t n) {
    if (p != FrameBuf.data()) std::memmove(FrameBuf.data(), p, std::min(n, FrameBuf.size()));
    host_.SetKZVState(3);
    ServerSend(static_cast<int>(std::min(n, FrameBuf.size())));
}

// Cuts the data into pieces that fit FrameBuf, so that ServerSendRaw never shortens one. Empty
// input sends nothing here, unlike in ServerSendData.
void Cfg_Daten_Fkt::ServerForward(std::span<const std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += FrameBuf.size()) {
        const std::size_t n = std::min(bytes.size() - at, FrameBuf.size());
        ServerSendRaw(bytes.data() + at, n);
    }
}

// The host's state alone decides which message goes out, so callers set the state first; `len`
// counts only in state 3, where it is the number of bytes in FrameBuf. On a failure ServerFault
// ends the session and nothing is sent.
void Cfg_Daten_Fkt::ServerSend(int len) {
    StopTimer(TimerCtrl);
    if (!serverRx_) InitServerCipher();
    // A malformed key stops the link here; without this test the null ServerCipher would let the
    // session go out unenciphered.
    if (!serverKeyProblem_.empty()) {
        ServerFault(serverKeyProblem_);
        return;
    }
    // Zeroed, so fields that a branch leaves out or fills only partly go out as zeros.
    std::array<std::uint8_t, srv::kCongmaPayload + srv::kRegistPayload> payload{};
    switch (host_.KZVState()) {
    case 1: {
        host_.WriteLog("--> KZVB_KT_MODI");
        std::uint16_t drawn = 0;
        if (!crypto::SystemRandom(&drawn, sizeof drawn)) {
            ServerFault(host_.Text(devlink::kTextSection, "MsgKZVRandomError"));
            return;
        }
        // A draw of 0x8004 becomes 4 after the mask and 5 after the or. A draw of 0 becomes 1, so
        // the step is never zero and the numbers always move.
        const std::uint32_t step = (drawn & 0x7FFFu) | 1u; // odd, 1 to 32,767
        bytes::TByteWriter(std::span<std::uint8_t>(payload)).Put32BEAt(0, step);
        std::uint8_t builtIn[16] = {};
        // Without a module key the key field of the start message stays zero and no cipher is
        // involved.
        if (!ModuleKey.empty()) {
            crypto::SecretValue setting = crypto::CheckSecretValue(
                crypto::Secret::BuiltInServerKey,
                host_.Setting(crypto::kSecretSection, "BuiltInServerKey", ""), "the settings file");
            if (!setting.ok) {
                ServerFault(setting.problem);
                return;
            }
            HexToKey(setting.value, builtIn);
            crypto::SecureWipe(setting.value);
            std::copy_n(builtIn, 16, payload.begin() + 4);
            if (ServerCipher) ServerCipher->FirstBlock = 1;
        }
        // The start message still carries the number formed with the previous step.
        ServerWrite(srv::KZVB_KT_MODI, std::span(payload.data(), srv::kModiPayload));
        // After ServerStart and a step of 5, the start message has number 0, the registration 5
        // and the message after it 10.
        SeqStep = step;
        if (serverRx_) serverRx_->RestartSequence();
        if (ServerCipher) {
            // From here on both directions use the connection key.
            std::uint8_t moduleKey[16], connectionKey[16];
            HexToKey(ModuleKey, moduleKey);
            // The connection key is the built-in key XOR the module key, byte by byte: 0x5A and
            // 0x0F give 0x55. The change must follow the ServerWrite above, because the start
            // message is still enciphered under the module key alone.
            for (int i = 0; i < 16; ++i)
                connectionKey[i] = static_cast<std::uint8_t>(builtIn[i] ^ moduleKey[i]);
            ServerCipher->SetKey(connectionKey);
            crypto::SecureWipe(moduleKey, sizeof moduleKey);
            crypto::SecureWipe(connectionKey, sizeof connectionKey);
        }
        crypto::SecureWipe(builtIn, sizeof builtIn);
        break;
    }
    case 2: {
        host_.WriteLog("--> KZVB_KT_REGIST");
        host_.RestartServerKeepAlive();
        BuildRegistAnswer(payload.data());
        const std::string user = host_.CfgUserText();
        // A user text longer than its field is cut; a shorter one is followed by the zeros already
        // in the payload.
        std::copy_n(user.begin(), std::min(user.size(), srv::kRegistUserLen),
                    payload.begin() + srv::kRegistAnswerLen);
        ServerWrite(srv::KZVB_KT_REGIST, std::span(payload.data(), srv::kRegistPayload));
        break;
    }
    case 3: {
        // Clamped while still signed: a negative length becomes 0, where a direct cast would give
        // a huge size. Length 0 sends an empty data message.
        const std::size_t n =
            static_cast<std::size_t>(std::clamp<int>(len, 0, static_cast<int>(FrameBuf.size())));
        ServerSendData(std::span<const std::uint8_t>(FrameBuf.data(), n));
        break;
    }
    case 4:
        host_.WriteLog("--> KZVB_KT_TRENN");
        ServerWrite(srv::KZVB_KT_TRENN, {});
        break;
    case 5:
    case 7: {
        // Both states send the device's identification; state 7 differs by its message type, a
        // longer payload and the extra byte at 16.
        const bool gma = host_.KZVState() == 7;
        host_.WriteLog(gma ? "--> KZVB_KT_CONGMA" : "--> KZVB_KT_CONN");
        std::copy_n(ServerDevId.begin(), std::min(ServerDevId.size(), srv::kDevIdLen), payload.begin());
        if (gma) payload[16] = 7;
        ServerWrite(gma ? srv::KZVB_KT_CONGMA : srv::KZVB_KT_CONN,
                    std::span(payload.data(), gma ? srv::kCongmaPayload : srv::kConnPayload));
        break;
    }
    default:
        // Any other state sends type 0 without a payload, which still uses up a sequence number.
        ServerWrite(0, {});
        break;
    }
    // The payload may hold the built-in key or the registration answer. The early returns above
    // happen before either is written into it.
    crypto::SecureWipe(payload.data(), payload.size());
}

// Writes the answer to the start of `frame`, which must have room for it. The challenge must have
// been stored by HandleServerMessage before. All three intermediate values are wiped, since each
// of them is secret or leads to one.
void Cfg_Daten_Fkt::BuildRegistAnswer(std::uint8_t* frame) {
    auto password = srv::RegistPassword(Password);
    std::array<std::uint8_t, srv::kChallengeLen> challenge{};
    bytes::TByteWriter words{std::span<std::uint8_t>(challenge)};
    // The six words go back to 24 bytes in the big-endian order they were read in, so 0x01020304
    // becomes 01 02 03 04 again and the answer is formed over the bytes the server sent.
    for (std::size_t i = 0; i < 6; ++i)
        words.Put32BEAt(4 * i, Challenge[i]);
    auto answer = srv::RegistAnswer(password, challenge);
    std::copy(answer.begin(), answer.end(), frame);
    crypto::SecureWipe(password.data(), password.size());
    crypto::SecureWipe(challenge.data(), challenge.size());
    crypto::SecureWipe(answer.data(), answer.size());
}

// ---- Receiving ------------------------------------------------------------------------------

void Cfg_Daten_Fkt::ServerFeed(std::span<const std::uint8_t> bytes) {
    // The result is not needed here: after a fault, the rest of the bytes is refused one by one by
    // the serverFailed_ test.
    for (std::uint8_t b : bytes)
        ServerReceiveByte(b);
}

// Gives the byte to the reader and acts once a message is complete. True means that the link can
// go on, which includes a message still being collected; false means a fault, an ended connection
// or a message that was not handled.
bool Cfg_Daten_Fkt::ServerReceiveByte(std::uint8_t b) {
    if (serverFailed_) return false;
    if (!serverRx_) InitServerCipher();
    const bool trace = host_.TraceLevel() == 9;
    const auto status = serverRx_->Push(b);
    if (status == srv::ServerFrameReader::Status::More) {
        // Holds for just one byte of each message, the one that completes the head, so the length
        // is logged once.
        if (trace && serverRx_->Collected() == srv::kHeadLen)
            host_.WriteLog("<-- KZV Kopf Länge:" + std::to_string(serverRx_->DeclaredLength()));
        return true;
    }
    if (status == srv::ServerFrameReader::Status::Error) {
        using Fault = srv::ServerFrameReader::Fault;
        switch (serverRx_->LastFault()) {
        case Fault::Overflow:
            ServerFault(host_.Text(devlink::kTextSection, "MsgKZVDataDropped"));
            break;
        case Fault::EncryptionMismatch:
            ServerFault(host_.Text(devlink::kTextSection, "MsgKZVCipherError"));
            break;
        case Fault::Tag:
            ServerFault(Texts[MsgKZVKennError]);
            break;
        case Fault::Sequence:
            ServerFault(host_.Text(devlink::kTextSection, "MsgKZVSeqError"));
            break;
        default:
            ServerFault(host_.Text(devlink::kTextSection, "MsgKZVLengthError"));
            break;
        }
        return false;
    }

    const srv::ServerMessage& m = serverRx_->Message();
    const std::vector<bool> bodyMask = BodyMask(m.plainBody, false, serverRxMasker_, trace);
    if (trace) {
        host_.WriteLog("Empfang Daten");
        // The flags belong to the plain body. The wire bytes can use them only when there is no
        // cipher, and then need the head's flags in front.
        const std::vector<bool> wireMask =
            ServerCipher ? std::vector<bool>(m.wire.size(), false) : WithHead(bodyMask);
        for (const std::string& line : devlink::HexDumpLines(m.wire, wireMask, "KZV_DATA "))
            host_.WriteLog(line);
        if (ServerCipher) {
            host_.WriteLog("Empfang Daten entschlüsselt");
            for (const std::string& line : devlink::HexDumpLines(m.plainBody, bodyMask, "KZV_Cod "))
                host_.WriteLog(line);
        }
    }
    // The reader's buffer takes the next message: a handler may run a nested loop meanwhile.
    const std::uint8_t type = m.type;
    std::vector<std::uint8_t> payload(m.payload.begin(), m.payload.end());
    const bool handled = HandleServerMessage(type, payload);
    // The copy may have held the challenge or a device login.
    crypto::SecureWipe(payload.data(), payload.size());
    // A handler can report success although the link failed while it ran, as it does when the
    // server ends the connection, so the flag is tested as well.
    return handled && !serverFailed_;
}

// Carries the registration forward: the challenge sets state 2 and sends the answer at once, and
// the first idle message in state 2 confirms it and sets state 6. Later idle messages only restart
// the keep-alive. False tells ServerReceiveByte that the message could not be used.
bool Cfg_Daten_Fkt::HandleServerMessage(std::uint8_t type, std::span<const std::uint8_t> payload) {
    switch (type) {
    case srv::KZVB_TK_IDLE:
        host_.WriteLog("<-- KZVB_TK_IDLE");
        host_.RestartServerKeepAlive();
        if (host_.KZVState() == 2) {
            // Registered before the forms hear of it: they may go on at once with a device.
            host_.SetKZVState(6);
            host_.ShowServerRegistered();
        }
        return true;
    case srv::KZVB_TK_MPASS: {
        host_.WriteLog("<-- KZVB_TK_MPASS");
        // Must come before the fixed offsets below are read.
        if (payload.size() < srv::kMpassMinPayload) {
            ServerFault(host_.Text(devlink::kTextSection, "MsgKZVLengthError"));
            return false;
        }
        if (payload[srv::kVersionRefusalAt] != 0) {
            ServerFault(Texts[MsgKZVVersionError]);
            return false;
        }
        const bytes::TByteCursor words(payload);
        for (std::size_t i = 0; i < 6; ++i)
            Challenge[i] = words.U32BEAt(srv::kChallengeAt + 4 * i);
        // Zero leaves the interval as it was.
        if (payload[srv::kKeepAliveAt] != 0) host_.SetServerKeepAliveInterval(payload[srv::kKeepAliveAt]);
        // The state must change before ServerSend, which would otherwise pick another message than
        // the registration answer.
        host_.SetKZVState(2);
        ServerSend(0);
        return true;
    }
    case srv::KZVB_TK_TRKZV:
        ProtokollDone = 0;
        host_.WriteLog("<-- KZVB_TK_TRKZV");
        serverFailed_ = true; // the server ended the whole connection
        ReportError();
        EndConnection(97);
        return true;
    case srv::KZVB_TK_CONN:
        host_.WriteLog("<-- KZVB_TK_CONN");
        ServerDevConnected = 1;
        host_.SetServerConn(this);
        host_.ShowServerDeviceConnected();
        return true;
    case srv::KZVB_TK_TRENN:
        // The reason is read from the first payload byte, so an empty message cannot be used.
        if (payload.empty()) {
            ServerFault(host_.Text(devlink::kTextSection, "MsgKZVLengthError"));
            return false;
        }
        ProtokollDone = 0;
        host_.WriteLog("<-- KZVB_TK_TRENN");
        ServerDevConnected = 0;
        host_.ShowServerDisconnectReason(payload[0]);
        return true;
    case srv::KZVB_TK_DATA:
        // Device traffic proves the connection alive just as an idle message does.
        host_.RestartServerKeepAlive();
        host_.WriteLog("<-- KZVB_TK_DATA Size:" + std::to_string(payload.size()));
        ServerDeviceData(payload);
        return true;
    default:
        InfoBox("Unbekanntes CMD");
        return false;
    }
}

// Takes one of two ways. In KZV_GMA the payload goes unchanged to the external software and never
// reaches the decoder. Otherwise each byte is offered to the decoder, and in the terminal modes
// the refused ones are shown.
void Cfg_Daten_Fkt::ServerDeviceData(std::span<const std::uint8_t> payload) {
    if (ConnMode == KZV_GMA) {
        if (host_.TraceLevel() == 9) {
            host_.WriteLog("KZV Daten Länge:" + std::to_string(payload.size()));
            for (const std::string& line : devlink::HexDumpLines(payload, "DokraWin "))
                host_.WriteLog(line);
        }
        if (TcpPort) {
            host_.WriteLog("--> Server GMA Send -> Ext SW");
            TcpPort->WriteExtSoftware(payload.data(), static_cast<std::uint32_t>(payload.size()));
        }
        return;
    }
    const bool terminal = TerminalMode(ConnMode);
    // A member rather than a local, because NotTaken sets it too when queued bytes come back while
    // this loop is running.
    termOutput_ = false;
    for (std::size_t i = 0; i < payload.size(); ++i) {
        if (!decoder_.ReceiveByte(payload[i])) {
            if (terminal) {
                // A byte that termEcho_ marks as secret is shown as an asterisk, so its position
                // stays visible but not its value.
                host_.TermReceiveChar(termEcho_.Masked(payload[i]) ? '*' : payload[i], i, payload.size());
                termOutput_ = true;
            }
        } else if (termOutput_) {
            // A taken byte after terminal output reports a zero at the payload's last index,
            // whatever i is: with 5 bytes, two of them shown, the third gives index 4 of 5.
            host_.TermReceiveChar(0, payload.size() - 1, payload.size());
        }
    }
    decoder_.Feed({}); // what a handler's nested loop queued meanwhile
}

// Bytes a handler's nested loop queued come back here when they are not taken: on the server
// way terminal output, as if it had not waited.
void Cfg_Daten_Fkt::NotTaken(std::uint8_t b, std::size_t index, std::size_t count) {
    // TermToHost comes first and applies to every link type; only the server way below also
    // records the output in termOutput_.
    if (TermToHost != 0) {
        host_.TermReceiveChar(termEcho_.Masked(b) ? '*' : b, index, count);
        return;
    }
    if (LinkType != 5 || !TerminalMode(ConnMode)) return;
    host_.TermReceiveChar(termEcho_.Masked(b) ? '*' : b, index, count);
    termOutput_ = true;
}
