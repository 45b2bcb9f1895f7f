#pragma once
// A failure that reaches the caller as a clear error: an HTTP status with a JSON
// body, or a realtime error envelope. Codes follow the usual gRPC numbering.

#include <stdexcept>
#include <string>

namespace hokm::server {

enum class ErrorCode {
    InvalidArgument = 3,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    ResourceExhausted = 8,
    FailedPrecondition = 9,
    Unimplemented = 12,
    Internal = 13,
    Unauthenticated = 16,
};

class ApiError : public std::runtime_error {
public:
    ApiError(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
    ErrorCode Code() const { return code_; }
    int HttpStatus() const;

private:
    ErrorCode code_;
};

inline int ApiError::HttpStatus() const {
    switch (code_) {
        case ErrorCode::InvalidArgument: return 400;
        case ErrorCode::NotFound: return 404;
        case ErrorCode::AlreadyExists: return 409;
        case ErrorCode::PermissionDenied: return 403;
        case ErrorCode::ResourceExhausted: return 429;
        case ErrorCode::FailedPrecondition: return 400;
        case ErrorCode::Unimplemented: return 501;
        case ErrorCode::Unauthenticated: return 401;
        case ErrorCode::Internal: break;
    }
    return 500;
}

}  // namespace hokm::server
