#pragma once
// What a failed read of one HTTP request means for its connection. Beast's
// parse errors are told apart by their category object, never by its name.

#include <boost/system/error_code.hpp>

namespace hokm::server {

enum class HttpReadError {
    BodyTooLarge,     // answer 413
    HeadersTooLarge,  // answer 431
    Malformed,        // answer 400
    Closed,           // the peer went away, or the stream failed: close quietly
};

HttpReadError ClassifyHttpReadError(const boost::system::error_code& ec);

}  // namespace hokm::server
