/*
 * Sorts the error of a failed Beast read into the answer the client still gets, or Closed when
 * there is nobody to answer.
 */
#include "gameserver/net/HttpReadError.h"

#include <boost/beast/http/error.hpp>

namespace hokm::server {

namespace http = boost::beast::http;

HttpReadError ClassifyHttpReadError(const boost::system::error_code& ec) {
    if (ec == http::error::body_limit) return HttpReadError::BodyTooLarge;
    if (ec == http::error::header_limit) return HttpReadError::HeadersTooLarge;
    static const boost::system::error_category& parser = http::make_error_code(http::error::bad_method).category();
    const bool parseError = ec.category() == parser;
    // These two codes share the parser's category but mean the peer hung up.
    if (parseError && ec != http::error::end_of_stream && ec != http::error::partial_message)
        return HttpReadError::Malformed;
    return HttpReadError::Closed;
}

}  // namespace hokm::server
