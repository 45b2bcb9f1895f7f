/*
 * Builds a session out of a server answer by reading two layers: the answer gives the tokens and
 * the creation flag, and the claims inside the token give the user and the times. A piece the
 * session cannot do without ends in a BadAnswer error, so FromAnswer returns no half-filled
 * session. Renew then moves such a fresh result into a session that others already hold.
 */
#include "client/platform/GameServerSession.h"

#include <QByteArray>
#include <QDateTime>

#include "client/platform/GameServerError.h"
#include "protocol/JsonFields.h"

namespace hokm::client {
namespace {

[[noreturn]] void Unreadable(const std::string& why) {
    throw GameServerError(GameServerError::Kind::BadAnswer, "unreadable session: " + why);
}

// The claims of a signed token (header.claims.signature, base64url).
nlohmann::json ClaimsOf(const std::string& token) {
    // For "aa.bbb.c" the dots are at 2 and 6, so the claims are the 3 characters from index 3.
    // With no dot at all, npos carries over to second, and one check covers both cases.
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos) Unreadable("the token has no claims");
    const QByteArray encoded = QByteArray::fromStdString(token.substr(first + 1, second - first - 1));
    // Without the abort flag Qt would skip invalid characters and hand back altered bytes.
    auto decoded = QByteArray::fromBase64Encoding(
        encoded, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) Unreadable("the token's claims are not base64url");
    nlohmann::json claims = nlohmann::json::parse(decoded.decoded.begin(), decoded.decoded.end(), nullptr, false);
    if (!claims.is_object()) Unreadable("the token's claims are not a JSON object");
    return claims;
}

// Gives 0 for a claim that is missing or not an integer; FromAnswer treats 0 as absent.
std::int64_t IntegerClaim(const nlohmann::json& claims, const char* key) {
    const nlohmann::json* v = protocol::FieldOf(claims, key);
    return v && v->is_number_integer() ? v->get<std::int64_t>() : 0;
}

}  // namespace

std::shared_ptr<GameServerSession> GameServerSession::FromAnswer(const nlohmann::json& answer, double localNow) {
    auto session = std::make_shared<GameServerSession>();
    protocol::ReadField(answer, "token", session->token_);
    protocol::ReadField(answer, "refresh_token", session->refreshToken_);
    protocol::ReadField(answer, "created", session->created_);
    if (session->token_.empty()) Unreadable("no token");
    const nlohmann::json claims = ClaimsOf(session->token_);
    protocol::ReadField(claims, "uid", session->userId_);
    protocol::ReadField(claims, "usn", session->username_);
    if (session->userId_.empty()) Unreadable("the token names no user");
    const std::int64_t expiresMs = IntegerClaim(claims, "exp_ms");
    // iat counts seconds and exp_ms milliseconds. With iat 1000 and exp_ms 4600000 the lifetime is
    // 3600 s, and an answer received at localNow 50 expires at 3650.
    const std::int64_t issuedMs = IntegerClaim(claims, "iat") * 1000;
    if (expiresMs <= 0) Unreadable("the token has no expiry");
    // The lifetime from the server's own two times, so the device clock's
    // offset from the server's does not matter.
    const std::int64_t lifetimeMs =
        issuedMs > 0 ? expiresMs - issuedMs : expiresMs - QDateTime::currentMSecsSinceEpoch();
    session->lifetime_ = static_cast<double>(std::max<std::int64_t>(lifetimeMs, 0)) / 1000.0;
    session->expiresAt_ = localNow + session->lifetime_;
    return session;
}

void GameServerSession::Renew(const GameServerSession& refreshed) {
    token_ = refreshed.token_;
    refreshToken_ = refreshed.refreshToken_;
    userId_ = refreshed.userId_;
    username_ = refreshed.username_;
    expiresAt_ = refreshed.expiresAt_;
    lifetime_ = refreshed.lifetime_;
}

}  // namespace hokm::client
