/*
 * Signs players in by custom id, gives them a bearer token and a refresh token, and reads, changes
 * and deletes accounts. AuthenticateCustom and Refresh both end in OpenSession, where the tokens
 * are made; Authorize later turns a bearer token back into claims and checks that the account
 * still exists. Sign-in and account updates do their lookups, policy calls and writes inside one
 * store transaction, so a name check and the write that depends on it stay together. Bad input and
 * missing accounts leave as ApiError.
 */
#include "gameserver/api/AccountService.h"

#include <algorithm>

#include "gameserver/api/ApiError.h"
#include "gameserver/api/TimeText.h"
#include "gameserver/api/Uuid.h"
#include "platform/Random.h"

namespace hokm::server {

namespace {

using Json = nlohmann::json;

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as below
// 0x20, so UTF-8 text such as "é" (0xC3 0xA9) would be refused.
bool HasControlCharacters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

void CheckCustomId(const std::string& id) {
    if (id.empty() || id.size() > 128 || HasControlCharacters(id))
        throw ApiError(ErrorCode::InvalidArgument, "Custom ID must be 1 to 128 bytes without control characters.");
}

void CheckUsername(const std::string& name) {
    if (name.empty() || name.size() > 128)
        throw ApiError(ErrorCode::InvalidArgument, "Username must be 1 to 128 bytes.");
    // Only the plain space needs its own test; tabs and line breaks are already control
    // characters.
    if (HasControlCharacters(name) || name.find(' ') != std::string::npos)
        throw ApiError(ErrorCode::InvalidArgument, "Username invalid, no spaces or control characters allowed.");
}

// Reads an optional text field of an update; absent or null leaves `out` as it was.
void ReadText(const Json& fields, const char* key, std::size_t maxBytes, std::string& out) {
    const auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_string()) throw ApiError(ErrorCode::InvalidArgument, std::string(key) + " must be a string.");
    std::string value = it->get<std::string>();
    if (value.size() > maxBytes)
        throw ApiError(ErrorCode::InvalidArgument,
                       std::string(key) + " must be at most " + std::to_string(maxBytes) + " bytes.");
    if (HasControlCharacters(value))
        throw ApiError(ErrorCode::InvalidArgument, std::string(key) + " must not contain control characters.");
    // Reached only when all checks have passed, so a rejected value leaves out untouched. An empty
    // string is a value and clears the field, unlike null. The limit is inclusive: with maxBytes
    // 18, 18 bytes pass and 19 throw.
    out = std::move(value);
}

}  // namespace

// The store, config, clock and directory are kept by reference and must outlive the service. The
// policy starts as null, so each use of it is guarded.
AccountService::AccountService(Store& store, const ServerConfig& config, const UtcClock& clock,
                               SessionDirectory& online)
    : store_(store),
      config_(config),
      clock_(clock),
      online_(online),
      tokens_(config.tokenSecret, config.tokenLifetimeMs, clock) {}

AuthResult AccountService::AuthenticateCustom(const std::string& customId, bool create, const std::string& username) {
    CheckCustomId(customId);
    if (!username.empty()) CheckUsername(username);
    std::optional<AccountRecord> account;
    bool created = false;
    // The order decides the result: an account that has this custom id wins, then one the policy
    // moves to it, and only then is a new one created. The given user name matters only for a new
    // account; an existing one keeps its name.
    store_.Transaction([&] {
        account = store_.FindAccountByCustomId(customId);
        if (!account && policy_) account = policy_->ClaimLogin(customId);
        if (account) return;
        if (!create) throw ApiError(ErrorCode::NotFound, "User account not found.");
        account = CreateAccount(customId, username);
        created = true;
    });
    // The account is set on every path that gets here: found, claimed or created. An unknown id
    // without create has already thrown NotFound.
    return OpenSession(*account, created);
}

// Must run inside the caller's transaction, so that the name tests and the insert belong together.
AccountRecord AccountService::CreateAccount(const std::string& customId, const std::string& username) {
    AccountRecord a;
    a.id = NewUuid();
    a.customId = customId;
    // The empty id tells the policy that the account is still being created. Generated names are
    // not shown to the policy.
    if (!username.empty() && policy_) policy_->CheckUsername("", username);
    if (username.empty()) {
        a.username = FreeGeneratedUsername();
    } else if (store_.UsernameTaken(username, "")) {
        throw ApiError(ErrorCode::AlreadyExists, "Username is already in use.");
    } else {
        a.username = username;
    }
    a.createTime = a.updateTime = clock_.NowMs();
    store_.InsertAccount(a);
    // The starting balance is booked as a wallet change with its own reason, after the insert
    // because it refers to the account's id. With both amounts at 0 nothing is booked.
    if (config_.initialCoins > 0 || config_.initialBors > 0) {
        WalletDelta start;
        start.coins = config_.initialCoins;
        start.bors = config_.initialBors;
        store_.ApplyWalletChange(a.id, start, "account_created", "", a.createTime);
    }
    return a;
}

// Draws 10-character names until one is free. The name is not reserved, so the result is good only
// within the transaction that inserts it.
std::string AccountService::FreeGeneratedUsername() {
    CryptoRandom random;
    for (;;) {
        std::string name = random.AlphaNumeric(10);
        if (!store_.UsernameTaken(name, "")) return name;
    }
}

AuthResult AccountService::OpenSession(const AccountRecord& account, bool created) {
    AuthResult result;
    result.created = created;
    result.account = account;
    result.token = tokens_.Issue(account.id, account.username);
    result.refreshToken = TokenService::NewRefreshToken();
    // The store gets only the hash and the expiry time; the plain refresh token exists just in the
    // result, so it cannot be read back later. Refresh has to hash what it receives in the same
    // way to find it.
    store_.StoreRefreshToken(TokenService::HashRefreshToken(result.refreshToken), account.id,
                             clock_.NowMs() + config_.refreshLifetimeMs);
    return result;
}

AuthResult AccountService::Refresh(const std::string& refreshToken) {
    if (refreshToken.empty()) throw ApiError(ErrorCode::InvalidArgument, "Refresh token is required.");
    const auto userId = store_.TakeRefreshToken(TokenService::HashRefreshToken(refreshToken), clock_.NowMs());
    if (!userId) throw ApiError(ErrorCode::Unauthenticated, "Refresh token is invalid or has expired.");
    const auto account = store_.FindAccount(*userId);
    // A missing account is reported as Unauthenticated (401) here, not NotFound (404), because the
    // session itself is no longer usable.
    if (!account) throw ApiError(ErrorCode::Unauthenticated, "User account not found.");
    // Opens a full new session, so the caller receives a new refresh token too and must keep that
    // one.
    return OpenSession(*account, false);
}

SessionClaims AccountService::Authorize(const std::string& token) const {
    if (token.empty()) throw ApiError(ErrorCode::Unauthenticated, "Auth token required.");
    TokenCheck check = tokens_.Check(token);
    if (check.status != TokenStatus::Valid)
        throw ApiError(ErrorCode::Unauthenticated, TokenService::Describe(check.status));
    // A token can outlive its account, so a valid token is not enough: after DeleteAccount this
    // lookup is what rejects it.
    const auto account = store_.FindAccount(check.claims.userId);
    if (!account) throw ApiError(ErrorCode::Unauthenticated, "User account not found.");
    // The token carries the name from the time it was issued. Taking it from the store gives the
    // current name after a rename, without a new token.
    check.claims.username = account->username;
    return check.claims;
}

// Leaves out the wallet and the custom id; AccountJson adds those for the own account. The custom
// id is what AuthenticateCustom accepts as a login, so it does not belong in a record other
// players read.
Json AccountService::UserJson(const AccountRecord& a) const {
    return {{"id", a.id},
            {"username", a.username},
            {"display_name", a.displayName},
            {"avatar_url", a.avatarUrl},
            {"lang_tag", a.langTag},
            {"location", a.location},
            {"timezone", a.timezone},
            {"online", online_.IsOnline(a.id)},
            {"create_time", IsoSeconds(a.createTime)},
            {"update_time", IsoSeconds(a.updateTime)}};
}

Json AccountService::AccountJson(const std::string& userId) const {
    const auto account = store_.FindAccount(userId);
    if (!account) throw ApiError(ErrorCode::NotFound, "User account not found.");
    const WalletRecord w = store_.GetWallet(userId);
    // The wallet is sent as a string holding JSON, not as a nested object, so the client parses it
    // a second time. With 5 coins, 1 bor and 0 xp the text is {"bors":1,"coins":5,"xp":0}.
    const Json wallet = {{"coins", w.coins}, {"bors", w.bors}, {"xp", w.xp}};
    return {{"user", UserJson(*account)}, {"wallet", wallet.dump()}, {"custom_id", account->customId}};
}

Json AccountService::UsersJson(const std::vector<std::string>& ids, const std::vector<std::string>& usernames) const {
    // Counts what was asked for, before duplicates are dropped: 60 ids and 41 names make 101 and
    // are refused, even if they mean the same players.
    if (ids.size() + usernames.size() > 100)
        throw ApiError(ErrorCode::InvalidArgument, "At most 100 users can be fetched at once.");
    Json users = Json::array();
    // A player asked for both by id and by name appears once, at the place of the first hit; ids
    // are added before names. With no input the answer is an empty users array.
    std::vector<std::string> seen;
    auto add = [&](const std::vector<AccountRecord>& found) {
        for (const auto& a : found) {
            if (std::find(seen.begin(), seen.end(), a.id) != seen.end()) continue;
            seen.push_back(a.id);
            users.push_back(UserJson(a));
        }
    };
    if (!ids.empty()) add(store_.FindAccounts(ids));
    if (!usernames.empty()) add(store_.FindAccountsByUsername(usernames));
    return {{"users", users}};
}

void AccountService::UpdateAccount(const std::string& userId, const Json& fields) {
    if (!fields.is_object()) throw ApiError(ErrorCode::InvalidArgument, "Account update must be a JSON object.");
    store_.Transaction([&] {
        auto account = store_.FindAccount(userId);
        if (!account) throw ApiError(ErrorCode::NotFound, "User account not found.");
        std::string username = account->username;
        // Read into a copy so it can be compared with the stored name. Sending the current name
        // again skips the name checks below, so it is not refused as taken.
        ReadText(fields, "username", 128, username);
        if (username != account->username) {
            CheckUsername(username);
            if (policy_) policy_->CheckUsername(userId, username);
            if (store_.UsernameTaken(username, userId))
                throw ApiError(ErrorCode::AlreadyExists, "Username is already in use.");
            account->username = username;
        }
        // These change only the local record, and the single write comes at the end. If the
        // timezone is too long, the throw comes before UpdateAccount and a display name read just
        // before is not stored either.
        ReadText(fields, "display_name", 255, account->displayName);
        ReadText(fields, "avatar_url", 512, account->avatarUrl);
        ReadText(fields, "lang_tag", 18, account->langTag);
        ReadText(fields, "location", 255, account->location);
        ReadText(fields, "timezone", 255, account->timezone);
        // Moves forward on every successful update, even when no field changed.
        account->updateTime = clock_.NowMs();
        store_.UpdateAccount(*account);
    });
}

void AccountService::DeleteAccount(const std::string& userId) {
    if (!store_.FindAccount(userId)) throw ApiError(ErrorCode::NotFound, "User account not found.");
    store_.DeleteAccount(userId);
    // Closed after the deletion, so a client that reconnects at once with its old token is refused
    // by Authorize.
    online_.CloseUser(userId, "account deleted");
}

}  // namespace hokm::server
